#pragma once

#include <cstdint>
#include <string>

namespace tess::scores {

// One validated score report from a device.
struct Submission {
    std::string ime;
    std::string nameGame;
    std::string modeGame;
    std::int64_t score = 0;
    std::string playerName;
    int avt = 0;
    int around = 0;
};

}  // namespace tess::scores
