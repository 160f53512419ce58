#pragma once
// Typed access to the system preference store of the running engine. Nothing here saves the store;
// without a running engine reads give the default and writes are dropped.
#include <cstdint>
#include <string>

class PlayerPrefsHelper {
public:
    static void clear();
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static void SetInt(const std::string& key, int32_t value);
    // Stored as the integer 1 or 0.
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static void SetString(const std::string& key, const std::string& value);
};
