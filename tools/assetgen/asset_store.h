#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// One output file produced away from the store, so generation can run beside other work.
struct GeneratedFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

// Writes generated files under one folder, touching a file only when its bytes changed; in check mode it
// writes nothing and records every file that differs from (or is missing in) the folder.
class AssetStore {
public:
    AssetStore(std::filesystem::path root, bool checkOnly);

    // relPath is one of the generator's own fixed names, such as "Sprites/jewel_0.png".
    void put(const std::string& relPath, const std::vector<uint8_t>& bytes);

    int total() const { return total_; }
    int written() const { return written_; }
    int failed() const { return failed_; }
    const std::vector<std::string>& mismatches() const { return mismatches_; }

private:
    std::filesystem::path root_;
    bool checkOnly_;
    int total_ = 0;
    int written_ = 0;
    int failed_ = 0;
    std::vector<std::string> mismatches_;
};

}  // namespace assetgen
