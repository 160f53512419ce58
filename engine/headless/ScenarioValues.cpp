/*
 * Turns loosely typed JSON into plain C++ values by testing the type first, then the range, and
 * converting last, so a cast does not meet a number it cannot hold. A failed test fills `error`,
 * often with Describe naming the type that was found, and returns an empty result; on success
 * `error` is left as it was. The functions share no state and do not change their input, so a
 * value can be checked early and read again later with the same result. Finite backs both seconds
 * and coordinates, and ReadInt also serves the preference value.
 */
#include "engine/headless/ScenarioValues.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/io/Json.h"

#include "engine/scene/InputActions.h"

namespace tess::scenario {
namespace {
using nlohmann::json;

// Integers and fractions both pass as double. NaN needs its own test because comparisons with it
// are false, so it would slip through the range checks of the callers.
std::optional<double> Finite(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}
}  // namespace

// The three number kinds share one wording, so 1.5 given to ReadInt reports "expected an integer,
// got a number".
std::string Describe(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "true/false";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        default: return "an unusable value";
    }
}

std::optional<double> ReadSeconds(const json& v, std::string& error) {
    const auto d = Finite(v);
    if (!d) {
        error = "expected a number of seconds, got " + Describe(v);
        return std::nullopt;
    }
    // Both ends are allowed: 0 and 3600 pass, while -0.5 gives "seconds must be between 0 and
    // 3600, got -0.5".
    if (*d < 0 || *d > kMaxWaitSeconds) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "seconds must be between 0 and %g, got %g", kMaxWaitSeconds, *d);
        error = buf;
        return std::nullopt;
    }
    return d;
}

std::optional<Vec2> ReadPoint(const json& v, std::string& error) {
    // The size is tested before v[0] and v[1] are read, since indexing a const array past its end
    // is undefined.
    if (!v.is_array() || v.size() != 2) {
        error = "expected [x, y] world coordinates, got " + Describe(v);
        return std::nullopt;
    }
    const auto x = Finite(v[0]), y = Finite(v[1]);
    if (!x || !y) {
        error = "expected [x, y] with two numbers";
        return std::nullopt;
    }
    // Must come before the narrowing below: a double such as 1e300 does not fit in a float, and
    // converting it would be undefined.
    if (std::abs(*x) > kMaxCoordinate || std::abs(*y) > kMaxCoordinate) {
        error = "coordinates out of range";
        return std::nullopt;
    }
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

std::optional<std::string> ReadKey(const json& v, std::string& error) {
    if (!v.is_string()) {
        error = "expected a key name, got " + Describe(v);
        return std::nullopt;
    }
    std::string k = v.get<std::string>();
    // Only one-character names are folded, so "A" becomes "a" but "Escape" is looked up as
    // written. The cast to unsigned char is needed because tolower is undefined for negative char
    // values.
    if (k.size() == 1) k[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(k[0])));
    if (IsKeyName(k)) return k;
    error = "unknown key \"" + v.get<std::string>() + "\" (" + KeyNameList() + ")";
    return std::nullopt;
}

std::optional<std::string> ReadPad(const json& v, std::string& error) {
    if (!v.is_string()) {
        error = "expected a controller button name, got " + Describe(v);
        return std::nullopt;
    }
    // Unlike ReadKey, the name is looked up exactly as written, with no change of case.
    const std::string b = v.get<std::string>();
    if (IsPadButtonName(b)) return b;
    error = "unknown controller button \"" + b + "\" (" + PadButtonNameList() + ")";
    return std::nullopt;
}

std::optional<bool> ReadBool(const json& v, std::string& error) {
    if (!v.is_boolean()) {
        error = "expected true or false, got " + Describe(v);
        return std::nullopt;
    }
    return v.get<bool>();
}

std::optional<std::string> ReadString(const json& v, std::string& error, bool allowEmpty) {
    if (!v.is_string()) {
        error = "expected a string, got " + Describe(v);
        return std::nullopt;
    }
    std::string s = v.get<std::string>();
    if (!allowEmpty && s.empty()) {
        error = "expected a non-empty string";
        return std::nullopt;
    }
    return s;
}

std::optional<int> ReadInt(const json& v, std::string& error) {
    // The type decides, not the value: 5.0 is stored as a float and is refused here, while
    // 3000000000 passes and then fails the int range below.
    if (!v.is_number_integer()) {
        error = "expected an integer, got " + Describe(v);
        return std::nullopt;
    }
    const auto i = JsonInt<int>(v);
    if (!i) error = "integer out of range";
    return i;
}

std::optional<PrefWrite> ReadPrefWrite(const json& v, std::string& error) {
    if (!v.is_object()) {
        error = "expected {\"store\": \"file\" or \"system\", \"key\": K, \"value\": V}, got " + Describe(v);
        return std::nullopt;
    }
    // Unknown members are refused first, so a misspelt "val" is named in the message instead of
    // being reported as a missing value.
    for (const auto& [name, _] : v.items()) {
        if (name != "store" && name != "key" && name != "value") {
            error = "unexpected member \"" + name + "\" (store, key, value)";
            return std::nullopt;
        }
    }
    PrefWrite w;
    const auto store = v.find("store");
    if (store == v.end() || !store->is_string() || (*store != "file" && *store != "system")) {
        error = "store must be \"file\" or \"system\"";
        return std::nullopt;
    }
    w.system = *store == "system";
    const auto key = v.find("key");
    if (key == v.end() || !key->is_string() || key->get<std::string>().empty()) {
        error = "key must be a non-empty string";
        return std::nullopt;
    }
    w.key = key->get<std::string>();
    const auto value = v.find("value");
    if (value == v.end()) {
        error = "value is missing";
        return std::nullopt;
    }
    // `kind` tells which of the three value fields was filled; the other two keep their defaults.
    // Fractions, null, arrays and objects fall through to the last branch.
    if (value->is_boolean()) {
        w.kind = PrefKind::Bool;
        w.boolValue = value->get<bool>();
    } else if (value->is_string()) {
        w.kind = PrefKind::String;
        w.stringValue = value->get<std::string>();
    } else if (value->is_number_integer()) {
        std::string e;
        // The inner message gets a prefix, giving "value: integer out of range".
        const auto i = ReadInt(*value, e);
        if (!i) {
            error = "value: " + e;
            return std::nullopt;
        }
        w.kind = PrefKind::Int;
        w.intValue = *i;
    } else {
        error = "value must be an integer, true/false or a string, got " + Describe(*value);
        return std::nullopt;
    }
    return w;
}

}  // namespace tess::scenario
