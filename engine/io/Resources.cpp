/*
 * Turns resource names into files by trying each root folder in order. Find returns the first
 * match, LoadText reads what Find returns, and List merges the names found under all roots into
 * one sorted set. Both lookups pass the name through CheckName before touching the disk, since a
 * name may come from a data file.
 */
#include "engine/io/Resources.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace tess {
namespace {

std::string WithDot(std::string_view ext) {
    if (ext.empty() || ext.front() == '.') return std::string(ext);
    std::string out(1, '.');
    out += ext;
    return out;
}

bool CheckName(std::string_view path) {
    if (IsSafeResourceName(path)) return true;
    Log::Warning("refusing resource name \"" + std::string(path) + "\"");
    return false;
}

}  // namespace

// Checks the name part by part between slashes, so only a part that is exactly ".." is refused:
// "a/../b" fails, while "a..b" passes. An empty name passes too, which lets List take "" for the
// root folder itself; Find turns an empty name away on its own.
bool IsSafeResourceName(std::string_view path) {
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    if (!path.empty() && path.front() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

Resources::Resources(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) const {
    if (path.empty() || !CheckName(path)) return std::nullopt;
    std::vector<std::string> exts;
    for (auto e : extensions) exts.push_back(WithDot(e));
    // One empty suffix makes the loop below try the path exactly as given.
    if (exts.empty()) exts.emplace_back();
    // Roots are the outer loop, so an earlier root wins even with a later extension: with {".wav",
    // ".ogg"}, x.ogg in the first root beats x.wav in the second.
    for (const auto& root : roots_) {
        for (const auto& ext : exts) {
            std::filesystem::path candidate = root / (std::string(path) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Find(path, {"", ".json", ".txt"});
    if (!file) return std::nullopt;
    return ReadTextFile(*file);
}

std::vector<std::string> Resources::List(std::string_view folder,
                                         std::initializer_list<std::string_view> extensions) const {
    if (!CheckName(folder)) return {};
    std::vector<std::string> exts;
    for (auto e : extensions) exts.push_back(WithDot(e));
    std::set<std::string> names;
    for (const auto& root : roots_) {
        const std::filesystem::path dir = root / std::string(folder);
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // The error_code forms end the walk on a failure instead of throwing; names gathered
        // before it are kept and the failure is logged below.
        for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeEc;
            if (!it->is_regular_file(typeEc)) continue;
            std::string rel = it->path().lexically_relative(dir).generic_string();
            if (exts.empty()) {
                std::filesystem::path p(rel);
                // Only the last extension goes: "a/b.tar.gz" is listed as "a/b.tar".
                names.insert((p.parent_path() / p.stem()).generic_string());
                continue;
            }
            for (const auto& ext : exts) {
                // The size test keeps a file called just ".wav" from giving an empty name. An
                // empty extension matches nothing here, unlike in Find.
                if (!ext.empty() && rel.size() > ext.size() && rel.ends_with(ext)) {
                    names.insert(rel.substr(0, rel.size() - ext.size()));
                    break;
                }
            }
        }
        if (ec) Log::Warning("cannot list " + dir.string() + ": " + ec.message());
    }
    return {names.begin(), names.end()};
}

}  // namespace tess
