#pragma once
// Checks and reads the values of the runner's built-in steps. Each reader returns the value or sets
// `error` to one short sentence ("expected a number of seconds") and returns nullopt.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tess::scenario {

// Longest single wait: keeps a typo like 1e9 from running for hours.
constexpr double kMaxWaitSeconds = 3600;
// World coordinates beyond this are certainly a mistake (the board is a few units wide).
constexpr float kMaxCoordinate = 100000;

std::optional<double> ReadSeconds(const nlohmann::json& v, std::string& error);
std::optional<Vec2> ReadPoint(const nlohmann::json& v, std::string& error);
// Key names the input layer knows (IsKeyName; letters are taken in either case and reported in lower
// case) and controller button names (IsPadButtonName).
std::optional<std::string> ReadKey(const nlohmann::json& v, std::string& error);
std::optional<std::string> ReadPad(const nlohmann::json& v, std::string& error);
std::optional<bool> ReadBool(const nlohmann::json& v, std::string& error);
std::optional<std::string> ReadString(const nlohmann::json& v, std::string& error, bool allowEmpty);
std::optional<int> ReadInt(const nlohmann::json& v, std::string& error);

enum class PrefKind { Int, Bool, String };
struct PrefWrite {
    bool system = false;  // the system store, else the file-backed one
    std::string key;
    PrefKind kind = PrefKind::Int;
    int intValue = 0;
    bool boolValue = false;
    std::string stringValue;
};
std::optional<PrefWrite> ReadPrefWrite(const nlohmann::json& v, std::string& error);

// A short description of a JSON value's type for messages ("a string", "an array", ...).
std::string Describe(const nlohmann::json& v);

}  // namespace tess::scenario
