/*
 * Reads typed values out of one JSON object and keeps the first failure as the reason to refuse
 * the record. The typed reads by key fetch their value through Member, check its type and limits,
 * and report to Fail with the value's path. Once error_ is set, Member returns nullptr and the
 * reads fall back to their defaults. The object is held by pointer, so the parsed JSON must
 * outlive its reader.
 */
#include "Scripts/progress/JsonFields.h"

namespace progress {

std::string TypeText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        default: return "something else";
    }
}

JsonFields::JsonFields(const nlohmann::json& object, std::string where) : where_(std::move(where)) {
    // For anything but an object, object_ stays null and the error is set, so later reads by key
    // return defaults without touching it.
    if (object.is_object())
        object_ = &object;
    else
        Fail((where_.empty() ? std::string("the record") : where_) + ": expected an object, got " + TypeText(object));
}

void JsonFields::Fail(const std::string& reason) {
    // Ok() tests this same text, so an empty reason would not register as a failure.
    if (error_.empty()) error_ = reason;
}

std::string JsonFields::Path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

const nlohmann::json* JsonFields::OptionalMember(const char* key) {
    if (!Ok() || !object_) return nullptr;
    const auto it = object_->find(key);
    // A key whose value is null gives a pointer, not nullptr. ParseReplay relies on this to tell a
    // null "continuation" from a missing one.
    return it == object_->end() ? nullptr : &*it;
}

const nlohmann::json* JsonFields::Member(const char* key) {
    if (!Ok()) return nullptr;
    const nlohmann::json* value = OptionalMember(key);
    if (!value) Fail(Path(key) + " is missing");
    return value;
}

int64_t JsonFields::WholeAt(const nlohmann::json& value, const std::string& path, int64_t min, int64_t max) {
    // The default is `min`, so even after a failure the caller holds a number within its range and
    // can cast it.
    if (!Ok()) return min;
    const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // True for signed and unsigned whole numbers alike; 3.0 is stored as a fraction and refused.
    if (!value.is_number_integer()) {
        Fail(path + ": expected " + range + ", got " + TypeText(value));
        return min;
    }
    // Compared as unsigned before the conversion: 18446744073709551615 would become -1 as int64_t
    // and pass wherever `min` is negative.
    const bool tooBig = value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(max);
    const int64_t v = tooBig ? max : value.get<int64_t>();
    if (tooBig || v < min || v > max) {
        Fail(path + ": expected " + range + ", got " + value.dump());
        return min;
    }
    return v;
}

int64_t JsonFields::Whole(const char* key, int64_t min, int64_t max) {
    const nlohmann::json* value = Member(key);
    return value ? WholeAt(*value, Path(key), min, max) : min;
}

bool JsonFields::Bool(const char* key) {
    const nlohmann::json* value = Member(key);
    if (!value) return false;
    if (!value->is_boolean()) {
        Fail(Path(key) + ": expected true or false, got " + TypeText(*value));
        return false;
    }
    return value->get<bool>();
}

std::string JsonFields::Text(const char* key, size_t maxBytes) {
    const nlohmann::json* value = Member(key);
    if (!value) return {};
    if (!value->is_string()) {
        Fail(Path(key) + ": expected a string, got " + TypeText(*value));
        return {};
    }
    const std::string& text = value->get_ref<const std::string&>();
    // Counts bytes, not characters, so accented letters use up more than one; a text of exactly
    // maxBytes passes.
    if (text.size() > maxBytes) {
        Fail(Path(key) + ": longer than " + std::to_string(maxBytes) + " bytes");
        return {};
    }
    return text;
}

const nlohmann::json* JsonFields::Array(const char* key, size_t maxSize) {
    const nlohmann::json* value = Member(key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Fail(Path(key) + ": expected an array, got " + TypeText(*value));
        return nullptr;
    }
    // Checked here so that callers can reserve room and loop over the array without a limit of
    // their own.
    if (value->size() > maxSize) {
        Fail(Path(key) + ": more than " + std::to_string(maxSize) + " entries");
        return nullptr;
    }
    return value;
}

}  // namespace progress
