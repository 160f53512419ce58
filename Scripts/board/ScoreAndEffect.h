#pragma once
// Where lines were cleared: a floating score label in the piece's colour and, for two or more lines, a
// praise banner above it.
#include <vector>

#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace tess {
class SpriteRenderer;
class TextMesh;
}  // namespace tess

class ScoreAndEffect : public tess::Component {
public:
    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    // With a banner (two or more lines) the label pops POP_DELAY after it; the two stand apart, the
    // banner's ribbon above the label's line.
    static constexpr double POP_DELAY = 0.4;
    static constexpr float BANNER_RISE = 0.78f;   // banner centre over the clear
    static constexpr float LABEL_DROP = 0.3f;     // label centre under it
    static constexpr float BANNER_HEIGHT = 1.2f;  // the praise art's height in world units

    std::vector<tess::Node*> scores;    // one label per jewel colour
    std::vector<tess::Sprite> effects;  // entry k for k + 2 lines
    tess::SpriteRenderer* sprEffect = nullptr;
    std::vector<tess::TextMesh*> txtScores;
    tess::Node* effect = nullptr;

    void Awake() override;

    // Builds the six labels and the banner under this node with the shipped art.
    void BuildDefault();
    void SetActive(int row, int typeBlockID, tess::Vec3 po, int score);
    static float PosXLimit(int id, float PosX);
};
