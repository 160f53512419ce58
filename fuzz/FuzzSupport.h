#pragma once
// What every fuzz target shares (include it once per target): quiet logs, a scratch folder for targets that need files,
// and a check that stops the run (and keeps the input) when a property that must hold does not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace tess::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

// One scratch folder per process (in memory when /dev/shm exists), removed at exit.
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "tess-fuzz-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code rmEc;
            std::filesystem::remove_all(ScratchDir(), rmEc);
        });
        return std::filesystem::path(tmpl);
    }();
    return dir;
}

// Empties the scratch folder between inputs.
inline void ClearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDir(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace tess::fuzz

// Each target includes this once: log lines would flood the output at thousands of inputs a second.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tess::Log::SetQuiet(true);
    return 0;
}
