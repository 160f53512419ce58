#pragma once
// Layered settings: the shipped Resources/settings.json, then settings.json in the data folder, then a
// --settings file; later layers replace earlier ones key by key at the top level.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tess {

class Settings {
public:
    // A missing file is skipped silently; one that cannot be read, is not JSON or is not an object is
    // logged and skipped.
    void LoadLayers(const std::vector<std::filesystem::path>& files);

    // A present key of the wrong type logs once and gives the default.
    std::string GetString(const std::string& key, const std::string& def = "") const;
    int GetInt(const std::string& key, int def = 0) const;
    double GetDouble(const std::string& key, double def = 0) const;  // any number
    bool GetBool(const std::string& key, bool def = false) const;

    const nlohmann::json* Raw(const std::string& key) const;  // nullptr when absent
    void Set(const std::string& key, nlohmann::json value);

    const nlohmann::json& All() const { return values_; }

private:
    void WarnType(const std::string& key, const char* wanted) const;

    nlohmann::json values_ = nlohmann::json::object();
    mutable std::set<std::string> warned_;
};

}  // namespace tess
