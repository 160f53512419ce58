#pragma once
// Strict reading of JSON records from outside (replay files, the statistics record): each read names
// where it looked ("end.score", "moves[12][3]") and the first thing that does not fit becomes the one
// reason the whole record is refused for. Later reads after a failure return defaults and change
// nothing, so a reader is written straight through and checks Ok() once.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace progress {

class JsonFields {
public:
    // `where` names the object for messages ("" for the top level).
    JsonFields(const nlohmann::json& object, std::string where);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(const std::string& reason);

    // The member, or nullptr (and the error "X is missing" when it is required).
    const nlohmann::json* Member(const char* key);
    const nlohmann::json* OptionalMember(const char* key);
    // Where a member is, for messages and for readers of its inside.
    std::string Path(const std::string& key) const;

    int64_t Whole(const char* key, int64_t min, int64_t max);
    bool Bool(const char* key);
    std::string Text(const char* key, size_t maxBytes);
    // An array member, of at most maxSize elements; nullptr when it is not one.
    const nlohmann::json* Array(const char* key, size_t maxSize);

    // A whole number read from a value found elsewhere, its place named by `path`.
    int64_t WholeAt(const nlohmann::json& value, const std::string& path, int64_t min, int64_t max);

private:
    const nlohmann::json* object_ = nullptr;
    std::string where_;
    std::string error_;
};

// The JSON type of a value, as a message says it ("a string", "a whole number", ...).
std::string TypeText(const nlohmann::json& value);

}  // namespace progress
