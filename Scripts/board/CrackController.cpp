/*
 * Plays a looping four-frame flipbook. SetTransform places the node, picks the colour and restarts
 * at frame 0; Update then advances by unscaled time, so the time scale does not affect it. Until a
 * colour is picked, Update does nothing.
 */
#include "Scripts/board/CrackController.h"

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/BoardLayout.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteRenderer.h"

tess::Prefab CrackController::Prefab(const BoardLayout& layout) {
    // The layout is captured by reference, so it must outlive the prefab and the cracks made from
    // it.
    return {"Crack", [&layout](tess::Node& n) {
                auto& spr = n.AddComponent<tess::SpriteRenderer>();
                n.AddComponent<CrackController>(layout).spr = &spr;
            }};
}

void CrackController::SetTransform(float scale, tess::Vec3 position, int idSprite) {
    GetNode().SetLocalScale(scale * layout_.scaleBlockTypeGame);
    GetNode().SetPosition({position.x, position.y, position.z - 0.2f});
    current_ = mStatus[static_cast<size_t>(BoardSprites::ClampJewel(idSprite))];
    frame_ = 0;
    clock_ = 0;
    ShowFrame();
}

void CrackController::Update() {
    if (current_.empty()) return;
    clock_ += GetEngine().time.unscaledDeltaTime();
    // Catches up after a slow frame: 0.2 s gives two steps, and the remaining 0.03 s or so stays
    // in clock_.
    while (clock_ >= FRAME_TIME) {
        clock_ -= FRAME_TIME;
        frame_ = (frame_ + 1) % FRAME_COUNT;
        ShowFrame();
    }
}

void CrackController::ShowFrame() {
    if (spr) spr->sprite = BoardSprites::Get(GetEngine(), "crack_" + current_ + "_" + std::to_string(frame_));
}
