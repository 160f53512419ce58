#pragma once
// A key/value store kept as one JSON object file. The game keeps two of them in the data folder: the
// file-backed store ("prefs.json") and the system store ("system-prefs.json").
//
// A file that cannot be used is renamed aside (never overwritten) and the store starts empty, so the game
// comes up on defaults. A value of the wrong type reads as the default.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace tess {

class PrefStore {
public:
    explicit PrefStore(std::filesystem::path file);

    // Replaces the contents with the file's. A missing file is an empty store (true). A file that is
    // unreadable, not JSON or not a JSON object is set aside as "<name>.corrupt-YYYYMMDD-HHMMSS[-N]" and
    // the store starts empty (false). If it cannot be set aside, flushing stays off so it is not lost.
    bool Load();

    int GetInt(const std::string& key, int def = 0) const;  // a bool reads as 0/1
    void SetInt(const std::string& key, int value);
    bool GetBool(const std::string& key, bool def = false) const;  // an int reads as non-zero
    void SetBool(const std::string& key, bool value);
    float GetFloat(const std::string& key, float def = 0) const;  // any number
    void SetFloat(const std::string& key, float value);           // NaN and infinities are refused
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file atomically when something changed since the last Load or Flush.
    bool Flush();

    const nlohmann::json& Snapshot() const { return values_; }
    const std::filesystem::path& File() const { return file_; }

private:
    const nlohmann::json* Find(const std::string& key) const;
    void Put(const std::string& key, nlohmann::json value);
    bool SetAside();
    void RemoveStaleTemporaries() const;

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    bool flushBlocked_ = false;
};

}  // namespace tess
