#include "ReplyJson.h"

#include <nlohmann/json.hpp>

namespace tess::scores {

namespace {

nlohmann::json PlayerList(const std::vector<RankedPlayer>& players) {
  auto list = nlohmann::json::array();
  for (const auto& p : players) {
    list.push_back({{"player_name", p.playerName},
                    {"score", p.score},
                    {"avt", p.avt},
                    {"rank", p.position},
                    {"current_position", p.position}});
  }
  return list;
}

// Stored names were checked on the way in; replacing keeps an odd row from failing the reply.
std::string Dump(const nlohmann::json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

std::string BoardReplyJson(const SubmitResult& result) {
  return Dump({{"score", result.score},
               {"current_position", result.position},
               {"avt", result.avt},
               {"pre_player", PlayerList(result.top)},
               {"around_player", PlayerList(result.around)}});
}

std::string ErrorJson(const std::string& message) { return Dump({{"error", message}}); }

}  // namespace tess::scores
