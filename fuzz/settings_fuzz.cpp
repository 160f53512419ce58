// Settings layers: two files (the input split at its first NUL byte), each read or skipped, and every
// getter copes with whatever value a key holds.
#include <fstream>

#include "engine/io/Settings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tess::fuzz::Require;
    tess::fuzz::ClearScratch();
    const std::string_view bytes = tess::fuzz::Bytes(data, size);
    const size_t cut = bytes.find('\0');
    const auto first = tess::fuzz::ScratchDir() / "settings.json";
    const auto second = tess::fuzz::ScratchDir() / "override.json";
    std::ofstream(first, std::ios::binary) << bytes.substr(0, cut);
    if (cut != std::string_view::npos) std::ofstream(second, std::ios::binary) << bytes.substr(cut + 1);

    tess::Settings settings;
    settings.LoadLayers({first, second});
    Require(settings.All().is_object(), "settings are an object");
    for (const auto& [key, value] : settings.All().items()) {
        (void)settings.GetString(key, "d");
        (void)settings.GetInt(key, 3);
        (void)settings.GetDouble(key, 0.25);
        (void)settings.GetBool(key, true);
    }
    return 0;
}
