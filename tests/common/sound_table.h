#pragma once
// Every sound name the game plays and the volume it passes: the clips must exist under these names,
// and the generated clips are mixed for these volumes.
#include <vector>

struct SoundTableRow {
    const char* name;
    float volume;
};

inline const std::vector<SoundTableRow> kSoundTable = {
    {"move", 0.8f},        {"move_bad", 0.8f},      {"erase", 0.6f},         {"sound_good", 0.6f},
    {"sound_great", 0.6f}, {"sound_amazing", 0.6f}, {"sound_exilent", 0.6f}, {"btn", 0.6f},
    {"score", 0.8f},       {"newbest", 0.6f},       {"dialog", 0.6f},        {"over", 0.6f},
    {"Up", 0.6f},          {"Down", 0.7f},          {"boomActive", 1.0f},    {"boomBreak", 1.0f},
    {"boomEat", 1.0f},     {"appear", 1.0f},        {"RocketsFlight", 0.6f}, {"ReliveCountdown", 0.3f},
    {"Countdown", 0.3f},
};
