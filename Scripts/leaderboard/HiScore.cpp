/*
 * Writes one leaderboard row's values into its text widgets, skipping a widget the row was built
 * without.
 */
#include "Scripts/leaderboard/HiScore.h"

#include "engine/scene/ui/Text.h"

void HiScore::setName(const std::string& playerName) {
    if (txtName) txtName->text = playerName;
}

void HiScore::setScore(int score) {
    if (txtScore) txtScore->text = std::to_string(score);
}

void HiScore::setStt(int stt) {
    if (txtStt) txtStt->text = "#" + std::to_string(stt);
}

void HiScore::setAvt(int /*idAvt*/) {}
