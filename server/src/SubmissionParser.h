#pragma once

#include <map>
#include <optional>
#include <string>

#include "Submission.h"

namespace tess::scores {

// Decoded query parameters; a key may repeat.
using QueryParams = std::multimap<std::string, std::string>;

struct ParsedSubmission {
  std::optional<Submission> submission;
  std::string error;  // why it was refused, safe to send back
};

inline constexpr std::int64_t kMaxScore = 1'000'000'000;
inline constexpr int kMaxAvt = 99;
inline constexpr int kMaxAround = 20;

// Checks every parameter of a score report. Unknown keys are ignored; a missing, repeated or
// out-of-range key refuses the whole report.
ParsedSubmission ParseSubmission(const QueryParams& params);

}  // namespace tess::scores
