/*
 * Keeps preferences as one JSON object in memory, with a file behind it. Load replaces the whole
 * object, dropping changes not yet flushed; the getters read it through Find, and the setters go
 * through Put, which marks it dirty when something really changes. Flush writes the object out and
 * clears that mark. A file that cannot be used is moved aside by Load, and if even that fails,
 * Flush refuses to write so the old contents survive.
 */
#include "engine/io/PrefStore.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <stdio.h>

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace tess {
namespace {

// Resolution is one second, so two names made within the same second are equal; SetAside then adds
// a number.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// rename() that never replaces an existing file.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes mean that the kernel or filesystem lacks the flag; other errors are real
    // failures and go back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Filesystems without RENAME_NOREPLACE: check, then rename.
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) {
        // Set by hand so that SetAside sees the same "name taken" code from both ways of renaming.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {}

bool PrefStore::Load() {
    values_ = nlohmann::json::object();
    dirty_ = false;
    flushBlocked_ = false;
    RemoveStaleTemporaries();

    std::error_code ec;
    // A missing file is a normal first start and counts as success. If the check itself fails, the
    // code goes on and treats the file as unreadable.
    if (!std::filesystem::exists(file_, ec) && !ec) return true;

    std::string reason;
    if (auto text = ReadTextFile(file_)) {
        if (auto parsed = ParseJson(*text, &reason)) {
            if (parsed->is_object()) {
                values_ = std::move(*parsed);
                return true;
            }
            reason = "not a JSON object";
        }
    } else {
        reason = "unreadable";
    }
    // Once the bad file is out of the way, saving is allowed again; false only tells the caller
    // that defaults are in use.
    if (SetAside()) return false;
    Log::Error("preferences " + file_.string() + " (" + reason +
               ") could not be set aside; starting on defaults and not saving over it");
    flushBlocked_ = true;
    return false;
}

bool PrefStore::SetAside() {
    const std::string base = file_.string() + ".corrupt-" + Timestamp();
    // Tries the plain name, then the suffixes -1 to -999.
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path target = n == 0 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(file_, target)) {
            Log::Warning("preferences " + file_.string() + " could not be read; moved to " + target.string() +
                         ", starting on defaults");
            return true;
        }
        // Only a taken name is worth another try; a different error, such as a lack of permission,
        // would just repeat.
        if (errno != EEXIST) return false;
    }
    return false;
}

// A writer killed between creating its temporary file and renaming it leaves the temporary behind.
void PrefStore::RemoveStaleTemporaries() const {
    std::filesystem::path dir = file_.parent_path();
    if (dir.empty()) dir = ".";
    std::string prefix(1, '.');
    prefix += file_.filename().string();
    prefix += ".tmp-";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Exactly six characters must follow the prefix, as WriteFileAtomic's names have:
        // .prefs.json.tmp-ab12CD is removed, .prefs.json.tmp-old is kept.
        if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6) {
            // A separate error code, so that a file that cannot be removed does not end the scan.
            std::error_code rmEc;
            std::filesystem::remove(it->path(), rmEc);
        }
    }
}

// The pointer leads into values_, so use it before the next change to the store.
const nlohmann::json* PrefStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

// A non-negative integer parsed from the file is held as unsigned, while SetInt supplies a signed
// one. The extra integer test below treats them as the same kind, so setting an unchanged 1 after
// a reload does not cause a write.
void PrefStore::Put(const std::string& key, nlohmann::json value) {
    auto it = values_.find(key);
    // Equal values of the same kind leave the file alone (1 and 1.0 or 1 and true are different kinds).
    if (it != values_.end() && *it == value &&
        (it->type() == value.type() || (it->is_number_integer() && value.is_number_integer())))
        return;
    values_[key] = std::move(value);
    dirty_ = true;
}

int PrefStore::GetInt(const std::string& key, int def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    // A stored true reads as 1 and false as 0. Strings and fractional numbers, even 5.0, give the
    // default.
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    // Out of int range counts as the wrong type.
    return JsonInt<int>(*v).value_or(def);
}

void PrefStore::SetInt(const std::string& key, int value) { Put(key, value); }

bool PrefStore::GetBool(const std::string& key, bool def) const {
    const nlohmann::json* v = Find(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    // Integers count as true unless they are 0; floats and strings give the default.
    if (v->is_number_unsigned()) return v->get<std::uint64_t>() != 0;
    if (v->is_number_integer()) return v->get<std::int64_t>() != 0;
    return def;
}

void PrefStore::SetBool(const std::string& key, bool value) { Put(key, value); }

float PrefStore::GetFloat(const std::string& key, float def) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number()) return def;
    double d = v->get<double>();
    // Converting a double beyond the float range is undefined, so 1e39 gives the default.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return def;
    return static_cast<float>(d);
}

void PrefStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; storing one would come back as null.
    if (!std::isfinite(value)) {
        Log::Warning("preference " + key + ": refusing a non-finite number");
        return;
    }
    // The float is widened to a double, so 0.1f is written with extra digits but reads back as the
    // same float.
    Put(key, value);
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : def;
}

void PrefStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool PrefStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void PrefStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) dirty_ = true;
}

void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool PrefStore::Flush() {
    // With nothing to save this succeeds even while flushing is blocked.
    if (!dirty_) return true;
    if (flushBlocked_) {
        Log::Error("not saving preferences over " + file_.string() + ": it could not be set aside");
        return false;
    }
    // On failure dirty_ stays set, so a later Flush tries again.
    if (!WriteFileAtomic(file_, DumpJson(values_, 2) + "\n")) return false;
    dirty_ = false;
    return true;
}

}  // namespace tess
