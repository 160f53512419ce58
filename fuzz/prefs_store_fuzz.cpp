// Preference stores: any file loads (or is set aside), every getter copes with every value, and what is
// flushed loads back the same.
#include <fstream>

#include "engine/io/PrefStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tess::fuzz::Require;
    tess::fuzz::ClearScratch();
    const auto file = tess::fuzz::ScratchDir() / "prefs.json";
    std::ofstream(file, std::ios::binary) << tess::fuzz::Bytes(data, size);

    tess::PrefStore store(file);
    store.Load();
    Require(store.Snapshot().is_object(), "a store is an object");
    for (const auto& [key, value] : store.Snapshot().items()) {
        (void)store.GetInt(key, -1);
        (void)store.GetBool(key, true);
        (void)store.GetFloat(key, 0.5f);
        (void)store.GetString(key, "x");
    }
    store.SetInt("fuzz.int", 7);
    store.SetString("fuzz.text", "value");
    Require(store.Flush(), "a loaded store flushes");

    tess::PrefStore reread(file);
    Require(reread.Load(), "a flushed store loads");
    Require(reread.Snapshot() == store.Snapshot(), "a flushed store loads back the same");
    Require(reread.GetInt("fuzz.int", 0) == 7, "a written int reads back");
    return 0;
}
