#pragma once

namespace tess::scores {

// The paths the server answers; the submit path is the game's protocol and never changes.
inline constexpr const char* kSubmitPath = "/qv3/qv3inapp/public/get_send_score";
inline constexpr const char* kHealthPath = "/healthz";
inline constexpr const char* kMetricsPath = "/metrics";

}  // namespace tess::scores
