#include "SubmissionParser.h"

#include <string_view>

#include "Utf8.h"

namespace tess::scores {

namespace {

// Plain decimal digits only: no sign, no spaces, no '+'. Leading zeros are harmless.
std::optional<std::int64_t> ParseBoundedDecimal(std::string_view text, std::int64_t maximum) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > maximum) return std::nullopt;
    }
    return value;
}

}  // namespace

bool IsDeviceId(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

namespace {

bool IsPrintableText(std::string_view text, std::size_t maxCodePoints) {
    const auto count = CountPrintableCodePoints(text);
    return count && *count >= 1 && *count <= maxCodePoints;
}

class Reader {
public:
    explicit Reader(const QueryParams& params) : params_(params) {}

    // The single value of `key`, or nullopt (and an error noted) when absent or repeated.
    std::optional<std::string> Take(const char* key) {
        if (!error_.empty()) return std::nullopt;
        const auto count = params_.count(key);
        if (count == 0) return Fail(std::string("missing parameter ") + key);
        if (count > 1) return Fail(std::string("repeated parameter ") + key);
        return params_.find(key)->second;
    }

    std::nullopt_t Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return std::nullopt;
    }

    const std::string& Error() const { return error_; }

private:
    const QueryParams& params_;
    std::string error_;
};

}  // namespace

ParsedSubmission ParseSubmission(const QueryParams& params) {
    Reader reader(params);
    Submission s;

    if (auto v = reader.Take("ime")) {
        if (IsDeviceId(*v))
            s.ime = std::move(*v);
        else
            reader.Fail("invalid ime");
    }
    if (auto v = reader.Take("name_game")) {
        if (IsPrintableText(*v, 64))
            s.nameGame = std::move(*v);
        else
            reader.Fail("invalid name_game");
    }
    if (auto v = reader.Take("mode_game")) {
        if (IsPrintableText(*v, 64))
            s.modeGame = std::move(*v);
        else
            reader.Fail("invalid mode_game");
    }
    if (auto v = reader.Take("score")) {
        if (auto n = ParseBoundedDecimal(*v, kMaxScore))
            s.score = *n;
        else
            reader.Fail("invalid score");
    }
    if (auto v = reader.Take("player_name")) {
        if (IsPrintableText(*v, 24))
            s.playerName = std::move(*v);
        else
            reader.Fail("invalid player_name");
    }
    if (auto v = reader.Take("avt")) {
        if (auto n = ParseBoundedDecimal(*v, kMaxAvt))
            s.avt = static_cast<int>(*n);
        else
            reader.Fail("invalid avt");
    }
    if (auto v = reader.Take("around")) {
        if (auto n = ParseBoundedDecimal(*v, kMaxAround))
            s.around = static_cast<int>(*n);
        else
            reader.Fail("invalid around");
    }

    if (!reader.Error().empty()) return {std::nullopt, reader.Error()};
    return {std::move(s), {}};
}

ParsedSubmission ParseSubmissionQuery(std::string_view query) {
    const auto params = http::ParseQuery(query);
    if (!params) return {std::nullopt, "malformed query"};
    return ParseSubmission(*params);
}

}  // namespace tess::scores
