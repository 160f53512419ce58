/*
 * Shows the points of a clear as a label that pops up and vanishes, with a praise banner above it
 * from two lines on. BuildDefault makes one hidden label per jewel colour and a single banner
 * node, and must run before SetActive has anything to show. SetActive fills in the text and
 * sprite, places and scales up the nodes, and leaves it to HideLater to put them back to scale 0
 * and inactive for the next use.
 */
#include "Scripts/board/ScoreAndEffect.h"

#include <algorithm>
#include <string>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/GamePlayUI.h"
#include "Scripts/visual/Motion.h"
#include "engine/core/Ease.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
// Takes a handle, so a node destroyed before the delay is over is simply skipped. The scale goes
// back to 0 so that the next pop grows from nothing again.
void HideLater(tess::Node& n, double delay) {
    tess::Ref<tess::Node> ref(&n);
    tess::tw::DelayedCall(
        delay,
        [ref] {
            if (!ref) return;
            ref->SetLocalScale(0);
            ref->SetActive(false);
        },
        n);
}
}  // namespace

void ScoreAndEffect::Awake() {}

void ScoreAndEffect::BuildDefault() {
    static const tess::Color kColours[6] = {tess::Color::FromBytes(110, 215, 255),
                                            tess::Color::FromBytes(120, 235, 120),
                                            tess::Color::FromBytes(255, 140, 210),
                                            tess::Color::FromBytes(255, 100, 100),
                                            tess::Color::FromBytes(200, 140, 255),
                                            tess::Color::FromBytes(255, 180, 80)};
    // k picks the colour as well as the label, so JEWEL_COUNT may not exceed the six entries of
    // kColours.
    for (int k = 0; k < BoardSprites::JEWEL_COUNT; ++k) {
        tess::Node& label = GetNode().CreateChild("Score" + std::to_string(k));
        auto& text = label.AddComponent<tess::TextMesh>();
        text.fontSize = 40;
        text.characterSize = 0.4f;
        text.color = kColours[k];
        label.SetLocalScale(0);
        label.SetActive(false);
        scores.push_back(&label);
        txtScores.push_back(&text);
    }
    // The first sprite is the one for two lines, hence the index row - 2 in SetActive: five lines
    // use effects[3], which is praise_5.
    for (int lines = 2; lines <= 6; ++lines)
        effects.push_back(BoardSprites::Get(GetEngine(), "praise_" + std::to_string(lines)));
    effect = &GetNode().CreateChild("Effect");
    sprEffect = &effect->AddComponent<tess::SpriteRenderer>();
    effect->SetLocalScale(0);
    effect->SetActive(false);
}

float ScoreAndEffect::PosXLimit(int id, float PosX) {
    // id is the line count less two. The more lines, the nearer to the middle the pair is held: at
    // x = 2.45 two lines stay put, three move to 2.4 and four to 1.9.
    const float limit = id == 0 ? 2.52f : (id == 1 ? 2.4f : 1.9f);
    return std::clamp(PosX, -limit, limit);
}

void ScoreAndEffect::SetActive(int row, int typeBlockID, tess::Vec3 po, int score) {
    // An id without a label shows nothing at all, not even the banner.
    if (typeBlockID < 0 || typeBlockID >= static_cast<int>(scores.size()) || !scores[static_cast<size_t>(typeBlockID)])
        return;
    tess::Node& label = *scores[static_cast<size_t>(typeBlockID)];
    if (static_cast<size_t>(typeBlockID) < txtScores.size() && txtScores[static_cast<size_t>(typeBlockID)])
        txtScores[static_cast<size_t>(typeBlockID)]->text = std::to_string(score);
    // A single line gets the label alone, just above the clear and without the sideways limit.
    if (row < 2) {
        label.localPosition = {po.x, po.y + 0.1f, po.z};
        label.SetActive(true);
        motion::Scale(label, 1.0f, 1.0, tess::Ease::OutBounce);
        HideLater(label, 1.2);
        return;
    }
    const float x = PosXLimit(row - 2, po.x);
    if (effect && sprEffect && !effects.empty()) {
        // More lines than banners (not reachable with the shipped shapes) show the last banner.
        const size_t k = std::min(static_cast<size_t>(row - 2), effects.size() - 1);
        effect->localPosition = {x, po.y + BANNER_RISE, po.z};
        sprEffect->sprite = effects[k];
        effect->SetActive(true);
        motion::Scale(*effect, 1.0f, 1.0, tess::Ease::OutBounce);
        HideLater(*effect, 1.2);
    }
    // The label shares the banner's limited x and sits 0.3 below the clear, while the banner is
    // 0.78 above it: 1.08 between their centres.
    label.localPosition = {x, po.y - LABEL_DROP, po.z};
    label.SetActive(true);
    motion::Scale(label, 1.0f, 1.0, tess::Ease::OutBounce, POP_DELAY);
    // The score at the top counts up from the moment the points pop up here.
    if (parts.ui) parts.ui->DelayCount(POP_DELAY);
    // 1.6 is the 1.2 of the other case plus POP_DELAY, so the late label stays up as long after
    // its pop.
    HideLater(label, 1.6);
}
