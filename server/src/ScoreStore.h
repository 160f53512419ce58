#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Submission.h"

namespace tess::scores {

// One row of a board, with its 1-based position.
struct RankedPlayer {
  std::string playerName;
  std::int64_t score = 0;
  int avt = 0;
  std::int64_t position = 0;
};

struct SubmitResult {
  bool ok = false;
  std::string error;  // for the log only, never sent to clients
  std::int64_t score = 0;     // the device's best after the report
  std::int64_t position = 0;  // 1-based
  int avt = 0;
  std::vector<RankedPlayer> top;
  std::vector<RankedPlayer> around;  // the device's own row in the middle
};

inline constexpr int kTopCount = 20;

// Where bests live. Ranking: score descending, ties by who reached that score first.
// Implementations must be safe to call from many threads at once.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // Keeps the device's best for the game and mode (a lower score never lowers it), stores the
  // device's name and avatar, and returns the board around the device.
  virtual SubmitResult Submit(const Submission& submission) = 0;

  // The device's best for the game and mode, if it has one.
  virtual std::optional<std::int64_t> Best(const std::string& ime, const std::string& nameGame,
                                           const std::string& modeGame) = 0;
};

}  // namespace tess::scores
