/*
 * Merges JSON settings files into one object and reads typed values out of it. LoadLayers applies
 * files in the order given, so callers must pass the lowest layer first. The getters look a key up
 * through Raw and return the default when it is absent; a value of the wrong type also goes
 * through WarnType, which remembers the keys it has already reported.
 */
#include "engine/io/Settings.h"

#include "engine/core/Log.h"
#include "engine/io/Json.h"

namespace tess {

void Settings::LoadLayers(const std::vector<std::filesystem::path>& files) {
    for (const auto& file : files) {
        std::error_code ec;
        // Only a file known to be missing is skipped silently. If the check itself fails, the read
        // below is still tried, so the problem gets logged.
        if (!std::filesystem::exists(file, ec) && !ec) continue;
        auto text = ReadTextFile(file);
        if (!text) {
            Log::Warning("settings " + file.string() + " skipped: cannot be read");
            continue;
        }
        std::string error;
        auto parsed = ParseJson(*text, &error);
        if (!parsed) {
            Log::Warning("settings " + file.string() + " skipped: " + error);
            continue;
        }
        if (!parsed->is_object()) {
            Log::Warning("settings " + file.string() + " skipped: not a JSON object");
            continue;
        }
        // Nested objects are replaced whole, not merged: {"a":{"x":1}} followed by {"a":{"y":2}}
        // leaves only y under "a".
        for (auto& [key, value] : parsed->items()) values_[key] = value;
    }
}

void Settings::WarnType(const std::string& key, const char* wanted) const {
    if (warned_.insert(key).second) Log::Warning("setting " + key + " is not " + wanted + "; using the default");
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
    const nlohmann::json* v = Raw(key);
    if (!v) return def;
    if (v->is_string()) return v->get<std::string>();
    WarnType(key, "a string");
    return def;
}

int Settings::GetInt(const std::string& key, int def) const {
    const nlohmann::json* v = Raw(key);
    if (!v) return def;
    if (auto i = JsonInt<int>(*v)) return *i;
    WarnType(key, "an integer in range");
    return def;
}

double Settings::GetDouble(const std::string& key, double def) const {
    const nlohmann::json* v = Raw(key);
    if (!v) return def;
    if (v->is_number()) return v->get<double>();
    WarnType(key, "a number");
    return def;
}

bool Settings::GetBool(const std::string& key, bool def) const {
    const nlohmann::json* v = Raw(key);
    if (!v) return def;
    if (v->is_boolean()) return v->get<bool>();
    WarnType(key, "true or false");
    return def;
}

const nlohmann::json* Settings::Raw(const std::string& key) const {
    auto it = values_.find(key);
    // The pointer refers into values_, so a later Set or LoadLayers can change what it points to.
    return it == values_.end() ? nullptr : &*it;
}

void Settings::Set(const std::string& key, nlohmann::json value) {
    values_[key] = std::move(value);
    // Forgetting the earlier warning lets a new value of the wrong type be logged again.
    warned_.erase(key);
}

}  // namespace tess
