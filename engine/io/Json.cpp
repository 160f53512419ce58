/*
 * Moves JSON between files, text and checked integers, reporting failure through return values. On
 * the way in, ReadTextFile caps the bytes taken from disk, ParseJson checks size and nesting
 * before it parses, and JsonInteger range-checks single numbers. On the way out, DumpJson makes
 * the text and WriteFileAtomic puts it in place through a temporary file and a rename. The steps
 * of that write depend on their order: write, sync, close, rename, then sync the folder.
 */
#include "engine/io/Json.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace tess {
namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Deepest bracket nesting outside strings; stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // Closing brackets are not matched by kind and never take the depth below zero; malformed text
    // is left for the parser to reject. For example, [[1],"[["] gives 2, because the brackets
    // inside the string are skipped.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is consumed whatever it is, so an escaped quote does
            // not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return deepest;
            }
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

// Reads errno as the failing call left it, so it has to be called before any clean-up that could
// overwrite it.
std::string Errno(const char* what, const std::filesystem::path& file) {
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// write() may accept only part of the data, so the loop goes on from `done`: of 10 bytes, 4 may go
// first and 6 next. A call interrupted by a signal before writing anything is repeated.
bool WriteAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error, size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) {
        SetError(error, "JSON text of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                            std::to_string(maxBytes));
        return std::nullopt;
    }
    if (NestingDepth(text, maxDepth) > maxDepth) {
        SetError(error, "JSON nested deeper than " + std::to_string(maxDepth) + " levels");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        SetError(error, e.what());
    }
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    // Tested before `ec`, because a missing file may set `ec` as well and would then be logged as
    // an error.
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (ec || status.type() != std::filesystem::file_type::regular) {
        Log::Warning("cannot read " + file.string() + ": not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning(Errno("cannot open", file));
        return std::nullopt;
    }
    // Read in chunks up to one byte past the cap, so a file that grows while we read is still caught.
    std::string text;
    char chunk[16384];
    // The last read normally comes up short and sets the fail state, but gcount() still tells how
    // many bytes arrived, so they are appended before the loop ends. A file of exactly maxBytes is
    // accepted.
    while (in && text.size() <= maxBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Tests bad() and not fail(), since reaching the end of the file also sets the fail bit.
    if (in.bad()) {
        Log::Warning("cannot read " + file.string());
        return std::nullopt;
    }
    if (text.size() > maxBytes) {
        Log::Warning("ignoring " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data) {
    // The temporary file goes in the target's own folder because rename() cannot cross
    // filesystems.
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::string name(1, '.');
    name += file.filename().string();
    name += ".tmp-XXXXXX";
    std::string tmpl = (dir / name).string();
    // mkostemp replaces the six X characters in place, so `tmpl` then holds the real name, such as
    // .prefs.json.tmp- plus six characters. PrefStore::RemoveStaleTemporaries recognises leftovers
    // by this pattern; change both together.
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error(Errno("cannot create a temporary file for", file));
        return false;
    }
    const std::filesystem::path tmp = tmpl;
    // The message is built by the caller before this runs, so close() and unlink() cannot disturb
    // the errno it reports.
    auto fail = [&](const std::string& message) {
        Log::Error(message);
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!WriteAll(fd, data)) return fail(Errno("cannot write", tmp));
    // The data must be on disk before the rename, or a crash could leave the new name pointing at
    // incomplete contents.
    if (::fsync(fd) != 0) return fail(Errno("cannot sync", tmp));
    if (::close(fd) != 0) {
        // On Linux the descriptor is released even when close() fails, so `fail` must not close it
        // again.
        fd = -1;
        return fail(Errno("cannot close", tmp));
    }
    fd = -1;
    if (::rename(tmp.c_str(), file.c_str()) != 0) return fail(Errno("cannot replace", file));

    // The new name is only durable once the folder entry is on disk too. The data is already in place,
    // so a folder that cannot be synced is worth a warning, not a failure.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) Log::Warning(Errno("cannot sync folder", dir));
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

std::optional<std::int64_t> JsonInteger(const nlohmann::json& value, std::int64_t lo, std::int64_t hi,
                                        WholeFloats floats) {
    // Comes first because is_number_integer() is also true for unsigned values.
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.get<std::uint64_t>();
        // A negative `hi` must be caught before the cast: -1 would become the largest unsigned
        // value and let everything through.
        if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return std::nullopt;
        const auto v = static_cast<std::int64_t>(u);
        if (v < lo) return std::nullopt;
        return v;
    }
    if (value.is_number_integer()) {
        const std::int64_t v = value.get<std::int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return v;
    }
    if (value.is_number_float() && floats == WholeFloats::Accepted) {
        const double d = value.get<double>();
        // 5e3 passes as 5000, while 2.5 differs from its floor and is refused.
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        return CheckedFloatToInt<std::int64_t>(d, lo, hi);
    }
    return std::nullopt;
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tess
