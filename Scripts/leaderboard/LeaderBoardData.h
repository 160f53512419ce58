#pragma once
// The score server's reply: the player's best and position as the server holds them, and the rows of
// the board. Member names are the wire names.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LeaderBoardData {
public:
    class Player {
    public:
        Player() = default;
        Player(std::string player_name, int score, int avt, int rank, int current_position);

        std::string player_name;
        int score = 0;
        int avt = 0;
        int rank = 0;
        int current_position = 0;
    };

    // Replies are small; anything bigger or deeper is not one of ours.
    static constexpr size_t kMaxReplyBytes = 256 * 1024;
    static constexpr int kMaxReplyDepth = 8;

    int score = 0;
    int current_position = 0;
    int avt = 0;
    std::vector<Player> pre_player;
    std::vector<Player> around_player;

    // Missing members keep their defaults and unknown ones are ignored; a reply that is not a JSON
    // object, is too large or too deep, or has a known member of the wrong type gives nullopt (and *error
    // says why).
    static std::optional<LeaderBoardData> Parse(std::string_view text, std::string* error = nullptr);
};
