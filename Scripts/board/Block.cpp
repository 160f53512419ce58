#include "Scripts/board/Block.h"

#include <algorithm>
#include <optional>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/PoolCrack.h"
#include "Scripts/board/PoolsCellShadow.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/model/Shapes.h"
#include "Scripts/model/Tutorial.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/io/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
constexpr double MOVE_TIME = 0.1;  // lift, return and drop animations
constexpr float DIMMED = 120.0f / 255.0f;
// Over a spot where it fits the held piece lets the ghost tiles under it show through; over one where
// it does not, it is dimmed and warmed.
const tess::Color kHeldFits(1, 1, 1, 0.72f);
const tess::Color kHeldNoFit(0.7f, 0.46f, 0.46f, 0.78f);
constexpr float GHOST_SCALE = 0.9f;  // the size of a placed tile
constexpr double TUTORIAL_NEXT_DELAY = 1.0;

void ClearOverlays(const GameParts& parts) {
    if (parts.shadows) parts.shadows->PoolObjectChild();
}
}  // namespace

void Block::Awake() {
    tess::Node& self = GetNode();
    // A template lists its tiles as its children, anchor first.
    if (trans.empty())
        for (const auto& child : self.Children()) trans.push_back(child.get());
    sprsBlockFront.clear();
    for (tess::Node* tile : trans)
        sprsBlockFront.push_back(tile ? tile->GetComponent<tess::SpriteRenderer>() : nullptr);
    // Templates are laid out at 0.85 per tile; the mode's cell pitch may differ.
    const float ratio = app_.layout.DISTANCE_BLOCK / Data::DISTANCE_BLOCK_ROOT;
    for (tess::Node* tile : trans)
        if (tile) tile->localPosition = tile->localPosition * ratio;
    mTranform = &self;
    posY = self.Position().y;
    bPointFirst = BPoint();
    bPointFirstCurent = BPoint();
    hasPreview = false;
    matrixLocal.assign(trans.size(), BPoint());
    DeriveShape();
}

void Block::DeriveShape() {
    if (trans.empty() || !trans[0]) return;
    float pitch = GetNode().localScale.x * app_.layout.DISTANCE_BLOCK;
    if (!(pitch > 0)) {
        // Before a mode is set up there is no pitch to divide by; the template's own lattice still
        // gives the right offsets.
        tess::Log::Warning("piece made before the mode was set up; shape read at the template pitch");
        pitch = app_.layout.DISTANCE_BLOCK > 0 ? app_.layout.DISTANCE_BLOCK : Data::DISTANCE_BLOCK_ROOT;
    }
    const tess::Vec3 anchor = trans[0]->Position();
    for (size_t k = 0; k < trans.size(); ++k) {
        if (!trans[k]) continue;
        const tess::Vec3 p = trans[k]->Position();
        const int col = tess::RoundHalfEven((p.x - anchor.x) / pitch);
        const int row = tess::RoundHalfEven((p.y - anchor.y) / pitch);
        matrixLocal[k] = BPoint(row, col, 1);
    }
}

void Block::Start() {
    isEffectMove = false;
    matrixWorld.assign(trans.size(), BPoint());
    ScaleChild(0.9f);
}

bool Block::CheckAbilitiInMatrixBlock(int i, int j) const {
    // The first three tutorial moves each accept one anchor cell, whatever the board holds.
    if (const std::optional<model::CellPos> only = model::TutorialAnchor(app_.countHelp))
        return *only == model::CellPos{i, j};
    const Cells* cells = parts.cells.get();
    const std::optional<model::ShapeId> shape = model::ShapeFromIndex(id);
    if (!cells || !shape) return false;
    return cells->Occupancy().Fits(model::ShapeOf(*shape), {i, j});
}

std::vector<BPoint> Block::GetMatrixWorld(int i, int j) const {
    std::vector<BPoint> out;
    out.reserve(matrixLocal.size());
    for (const BPoint& local : matrixLocal) out.emplace_back(i + local.x, j + local.y, 1);
    return out;
}

void Block::SetMove() {
    if (trans.empty() || !trans[0]) return;
    SetMove(trans[0]->Position());
}

void Block::SetMove(tess::Vec3 anchor) {
    bPointFirst = app_.layout.PosToMatrix(anchor);
    if (hasPreview && bPointFirst.x == bPointFirstCurent.x && bPointFirst.y == bPointFirstCurent.y) return;
    Cells* cells = parts.cells.get();
    // Before the first computation there is no previous preview to take down.
    if (cells && hasPreview) cells->ResetAbilitySpriteCells(matrixWorld);
    if (parts.shadows) parts.shadows->ResetSuggest();
    bPointFirstCurent = bPointFirst;
    hasPreview = true;
    const int n = app_.layout.MATRIX_N;
    const int last = std::max(n - 1, 0);
    bool overBoard = false;
    matrixWorld.resize(matrixLocal.size());
    for (size_t k = 0; k < matrixLocal.size(); ++k) {
        const int r = bPointFirst.x + matrixLocal[k].x;
        const int c = bPointFirst.y + matrixLocal[k].y;
        overBoard = overBoard || (r >= 0 && c >= 0 && r < n && c < n);
        matrixWorld[k] = BPoint(std::clamp(r, 0, last), std::clamp(c, 0, last), 1);
    }
    const bool fits = cells && CheckAbilitiInMatrixBlock(bPointFirst.x, bPointFirst.y);
    if (fits) {
        cells->SetSuggests(GHOST_SCALE, matrixWorld, idSprite);
        cells->CheckAbilitySpriteCells(matrixWorld, idSprite);
    }
    ShowHeld(fits ? HeldLook::Fits : overBoard ? HeldLook::NoFit : HeldLook::Away);
}

tess::Vec3 Block::LiftedAnchor() const {
    const tess::Node& self = GetNode();
    const tess::Vec3 pos = self.Position();
    const tess::Vec3 anchor = trans[0]->Position();
    const float s = self.localScale.x;
    const float grow = s > 0 ? Data::SCALE_MOVE / s : 1.0f;
    return {liftTo_.x + (anchor.x - pos.x) * grow, liftTo_.y + (anchor.y - pos.y) * grow, anchor.z};
}

void Block::ShowHeld(HeldLook look) {
    heldLook = look;
    if (look == HeldLook::Away) {
        SetColors(isVisible);  // as in the tray
        return;
    }
    const tess::Color c = look == HeldLook::Fits ? kHeldFits : kHeldNoFit;
    for (tess::SpriteRenderer* s : sprsBlockFront)
        if (s) s->color = c;
}

void Block::Down(tess::Vec2 touch) {
    isEffectMove = false;
    if (app_.session.isPauseGame) {
        SendHome();
        ClearOverlays(parts);
        return;
    }
    tess::Node& self = GetNode();
    tess::tw::KillTweens(self);
    tess::tw::Scale(self, Data::SCALE_MOVE, MOVE_TIME);
    liftFrom_ = self.Position();
    liftTo_ = {touch.x, touch.y + LIFT, liftFrom_.z};
    // The lift's target follows the pointer: each frame of it eases from the pick-up spot toward the
    // pointer's latest place, so no move made during the lift is lost.
    tess::Ref<Block> me(this);
    auto lift = std::make_shared<tess::PropertyTween<float>>([] { return 0.0f; },
                                                             [me](const float& e) {
                                                                 if (Block* b = me.get())
                                                                     b->GetNode().SetPosition(
                                                                         tess::Lerp(b->liftFrom_, b->liftTo_, e));
                                                             },
                                                             1.0f, MOVE_TIME);
    lift->SetTarget(&self);
    lift->OnComplete([me] {
        if (Block* b = me.get()) {
            b->GetNode().SetPosition(b->liftTo_);
            b->isEffectMove = true;
        }
    });
    GetEngine().tweens.Add(std::move(lift));
    SetMove();
    if (app_.countHelp <= 3 && parts.manager) parts.manager->SetGuideHand(false);
}

void Block::Drag(tess::Vec2 touch) {
    if (app_.session.isPauseGame) {
        SendHome();
        ClearOverlays(parts);
        return;
    }
    tess::Node& self = GetNode();
    if (!isEffectMove) {
        // During the lift the piece is on its way: the preview shows where it is going.
        liftTo_ = {touch.x, touch.y + LIFT, liftTo_.z};
        if (!trans.empty() && trans[0]) SetMove(LiftedAnchor());
        return;
    }
    self.SetPosition({touch.x, touch.y + LIFT, self.Position().z});
    SetMove();
}

void Block::SendHome() {
    SetColors(isVisible);
    const int slot = std::clamp(idPosInBot, 0, 2);
    const float s = app_.layout.SCALE_BOT;
    SetTransform(tess::Vec3{app_.layout.POS_BLOCK_BOT[static_cast<size_t>(slot)], posY, -2}, tess::Vec3{s, s, s});
}

void Block::Up() {
    if (app_.session.isPauseGame) {
        isEffectMove = false;
        SendHome();
        ClearOverlays(parts);
        return;
    }
    if (parts.cracks) parts.cracks->PoolObject(true);
    Cells* cells = parts.cells.get();
    // A release without a computed anchor (no Down since the piece was dealt) is a failed drop.
    if (cells && hasPreview && CheckAbilitiInMatrixBlock(bPointFirst.x, bPointFirst.y)) {
        Place(*cells);
        return;
    }
    isEffectMove = false;
    if (app_.countHelp <= 2 && parts.manager) parts.manager->SetGuideHand(true);
    app_.sound.PlaySound("move_bad", 0.8f);
    SendHome();
}

void Block::PutBack() {
    if (parts.cracks) parts.cracks->PoolObject(true);
    Cells* cells = parts.cells.get();
    if (cells && hasPreview) cells->ResetAbilitySpriteCells(matrixWorld);
    if (parts.shadows) parts.shadows->ResetSuggest();
    hasPreview = false;
    isEffectMove = false;
    SendHome();
    SetColors(isVisible);
}

void Block::Place(Cells& cells) {
    Manager* manager = parts.manager.get();
    // The rules play the same move first; the items this move brings are drawn where they drew.
    if (app_.countHelp > 3 && manager) manager->RecordPlacement(*this);
    app_.sound.PlaySound("move", 0.8f);
    if (parts.shadows) parts.shadows->ResetSuggest();
    cells.ResetUnique();
    if (app_.countHelp > 3 && manager) manager->SetScore(static_cast<int>(trans.size()));
    cells.SetActiveCells(true, idSprite, matrixWorld);
    if (cells.CheckFullCells(matrixWorld, idSprite) > 0) {
        cells.EatCells(matrixWorld, idSprite);
    } else if (!app_.session.isGameOver && manager) {
        manager->CreateBomb();
        manager->CreateRocket();
        manager->CreateAddTime();
    }
    // The item steps may have ended the scene's controller; look it up again.
    manager = parts.manager.get();
    if (manager) manager->CheckBomb();
    manager = parts.manager.get();
    if (app_.countHelp < 4) {
        ++app_.countHelp;
        if (manager) {
            // The piece is gone by then: the call belongs to the controller and carries the piece only
            // as the key the tray list is searched by.
            // The piece is gone by then: the tray forgets dead pieces, so nothing points at freed memory.
            tess::Ref<Manager> owner(manager);
            tess::Ref<Block> piece(this);
            // A lesson restarted meanwhile is at another step: this move's next board is not its own.
            const int step = app_.countHelp;
            AppContext& app = app_;
            tess::tw::DelayedCall(
                TUTORIAL_NEXT_DELAY,
                [owner, piece, step, &app] {
                    Manager* m = owner.get();
                    if (m && app.countHelp == step) m->CheckAndCreateBlocks(piece.get(), 3);
                },
                *manager);
        }
        if (app_.countHelp == 4) {
            if (manager) manager->SetGuideHand(false);
            tess::PrefStore& prefs = GetEngine().prefs();
            prefs.SetInt(Data::KEY_HELP, 4);
            prefs.Flush();
        }
    } else if (manager) {
        manager->CheckAndCreateBlocks(this, 3);
    }
    tess::Node& self = GetNode();
    tess::tw::KillTweens(self);
    self.GetScene().Destroy(&self);
}

void Block::SetTransform(tess::Vec3 pos, tess::Vec3 scale) {
    tess::Node& self = GetNode();
    if (isEffectMove) {
        self.SetPosition(pos);
        self.localScale = scale;
        return;
    }
    // A new move replaces one still running (a release during the lift).
    tess::tw::KillTweens(self);
    tess::Ref<Block> me(this);
    tess::tw::Move(self, pos, MOVE_TIME).OnComplete([me] {
        if (Block* b = me.get()) b->isEffectMove = true;
    });
    tess::tw::Scale(self, scale, MOVE_TIME);
}

void Block::SetTransform(float posX, float scale) {
    tess::Node& self = GetNode();
    self.localPosition = {posX, 0, -2};
    self.SetLocalScale(scale);
}

void Block::SetColors(bool visible) {
    isVisible = visible;
    const float v = visible ? 1.0f : DIMMED;
    for (tess::SpriteRenderer* s : sprsBlockFront)
        if (s) s->color = tess::Color(v, v, v, 1);
}

void Block::SetSprites() {
    for (tess::SpriteRenderer* s : sprsBlockFront)
        if (s) s->sprite = BoardSprites::Jewel(GetEngine(), idSprite);
}

void Block::ScaleChild(float scale) {
    for (tess::Node* tile : trans)
        if (tile) tile->SetLocalScale(scale * app_.layout.scaleBlockTypeGame);
}

GameData::BlockData Block::GetBlockData() const { return {id, idPosInBot, idSprite}; }
