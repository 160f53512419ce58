/*
 * Compares each generated file with the one on disk, then either records the difference or
 * replaces the file. A put ends as unchanged, mismatched, failed or written, and total_ counts
 * them all.
 */
#include "asset_store.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace assetgen {
namespace {

// An empty file succeeds with no bytes; one that cannot be opened returns false, so put treats a
// missing file as changed.
bool readAll(const std::filesystem::path& p, std::vector<uint8_t>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

AssetStore::AssetStore(std::filesystem::path root, bool checkOnly) : root_(std::move(root)), checkOnly_(checkOnly) {}

void AssetStore::put(const std::string& relPath, const std::vector<uint8_t>& bytes) {
    ++total_;
    std::filesystem::path target = root_ / relPath;
    std::vector<uint8_t> old;
    bool same = readAll(target, old) && old == bytes;
    if (checkOnly_) {
        if (!same) mismatches_.push_back(relPath);
        return;
    }
    if (same) return;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // Write beside the target and rename, so a reader never sees half a file.
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename, so buffered bytes are flushed and
        // the file is released.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", tmp.string().c_str());
            ++failed_;
            return;
        }
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot replace %s (%s)\n", target.string().c_str(), ec.message().c_str());
        // This call overwrites ec, so the message has to be printed first.
        std::filesystem::remove(tmp, ec);
        ++failed_;
        return;
    }
    ++written_;
}

}  // namespace assetgen
