#pragma once
// One row of the leaderboard: position (optional), name and score.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tess {
class Text;
}

class HiScore : public tess::Component {
public:
    tess::Ref<tess::Text> txtStt;  // may be absent
    tess::Ref<tess::Text> txtName;
    tess::Ref<tess::Text> txtScore;

    void setName(const std::string& playerName);
    void setScore(int score);
    void setStt(int stt);
    // Avatars are not drawn.
    void setAvt(int idAvt);
};
