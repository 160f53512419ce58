#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Submission.h"
#include "http/Url.h"

namespace tess::scores {

using QueryParams = http::QueryParams;

struct ParsedSubmission {
    std::optional<Submission> submission;
    std::string error;  // why it was refused, safe to send back
};

inline constexpr std::int64_t kMaxScore = 1'000'000'000;
inline constexpr int kMaxAvt = 99;
inline constexpr int kMaxAround = 20;

// 1-64 characters of A-Z, a-z, 0-9 and '-'.
bool IsDeviceId(std::string_view text);

// Checks every parameter of a score report. Unknown keys are ignored; a missing, repeated or
// out-of-range key refuses the whole report.
ParsedSubmission ParseSubmission(const QueryParams& params);

// The same from the raw query of the request target ("ime=...&score=..."), percent-encoded as sent; a
// broken escape refuses the report.
ParsedSubmission ParseSubmissionQuery(std::string_view query);

}  // namespace tess::scores
