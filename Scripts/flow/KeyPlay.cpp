#include "Scripts/flow/KeyPlay.h"

#include <algorithm>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cell.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/model/Board.h"
#include "Scripts/model/Shapes.h"
#include "Scripts/model/Spot.h"
#include "Scripts/model/Tutorial.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tweens.h"

namespace {

using tess::Action;
using tess::RepeatMode;

// What the cells show, as the rules see it.
model::Board BoardOf(const Cells& cells) {
    model::Board board(cells.Size());
    for (int i = 0; i < cells.Size(); ++i)
        for (int j = 0; j < cells.Size(); ++j)
            if (cells.IsActiveCell(i, j)) board.Set({i, j}, model::CellStatus::Jewel, 0);
    return board;
}

const model::Shape* ShapeOf(const Block& piece) {
    const auto id = model::ShapeFromIndex(piece.id);
    return id ? &model::ShapeOf(*id) : nullptr;
}

// Where the piece is first shown: the tutorial's one accepted spot, else the best spot nearest the
// middle, else (it fits nowhere) the middle.
model::CellPos StartSpot(const Block& piece, const Cells& cells, int countHelp) {
    const model::Shape* shape = ShapeOf(piece);
    const int side = cells.Size();
    if (!shape) return {side / 2, side / 2};
    if (const auto lesson = model::TutorialAnchor(countHelp)) return model::ClampAnchor(side, *shape, *lesson);
    if (const auto best = model::BestSpot(BoardOf(cells), *shape)) return *best;
    return model::CentredAnchor(side, *shape);
}

// The finger position that brings the anchor tile over `cell` once the piece is lifted to its held
// scale (it may still be growing).
tess::Vec2 FingerFor(const Block& piece, const Cells& cells, model::CellPos cell) {
    const tess::Node& self = piece.GetNode();
    const tess::Vec3 root = self.Position();
    const tess::Vec3 anchor = piece.trans[0]->Position();
    const float scale = self.localScale.x;
    const float grow = scale > 0 ? Data::SCALE_MOVE / scale : 1.0f;
    const tess::Vec3 at = cells.CellPosition(cell.row, cell.col);
    return {at.x - (anchor.x - root.x) * grow, at.y - (anchor.y - root.y) * grow - Block::LIFT};
}

bool Usable(const Block* piece) {
    return piece && !piece->GetNode().IsDestroyPending() && !piece->trans.empty() && piece->trans[0];
}

}  // namespace

Manager* KeyPlay::Controller() const { return GetNode().GetComponent<Manager>(); }

Cells* KeyPlay::Board() const {
    const Manager* manager = Controller();
    return manager ? manager->parts.cells.get() : nullptr;
}

Block* KeyPlay::InSlot(int slot) const {
    Manager* manager = Controller();
    if (!manager) return nullptr;
    for (const auto& ref : manager->blocks)
        if (Block* b = ref.get(); Usable(b) && b->idPosInBot == slot) return b;
    return nullptr;
}

Block* KeyPlay::Next(Direction direction) const {
    const int step = direction == Direction::Forward ? 1 : 2;  // two steps back is one round the other way
    const Block* held = held_.get();
    const int from = held ? held->idPosInBot : (direction == Direction::Forward ? 2 : 0);
    for (int k = 1; k <= 3; ++k) {
        const int slot = (from + step * k) % 3;
        Block* b = InSlot(slot);
        if (b && b != held) return b;
    }
    return nullptr;
}

void KeyPlay::HandleInput(tess::Input& input, Access access) {
    if (held_ && !Usable(held_.get())) held_ = {};
    // A finger, a pause or a dialog takes over from the keys.
    if (held_ && (access == Access::Closed || input.TouchBeganThisFrame() || input.ActionPressed(Action::Pause)))
        PutBack();
    if (access == Access::Closed || input.touchCount() > 0) return;
    Cells* cells = Board();
    if (!cells || !cells->IsBuilt()) return;

    if (held_ && input.BackKeyDown()) {
        input.ConsumeBackKey();
        PutBack();
        // As after a failed drop, the tutorial's hand shows the way again.
        if (app_.countHelp <= 2 && Controller()) Controller()->SetGuideHand(true);
        return;
    }

    const Action slots[] = {Action::PickSlot1, Action::PickSlot2, Action::PickSlot3};
    for (int slot = 0; slot < 3; ++slot) {
        if (!input.ActionPressed(slots[slot])) continue;
        input.ConsumeAction(slots[slot]);
        Block* piece = InSlot(slot);
        if (piece && piece != held_.get()) Pick(*piece);
    }
    const bool forward = input.ActionPressed(Action::TrayRight, RepeatMode::WithRepeats);
    const bool backward = input.ActionPressed(Action::TrayLeft, RepeatMode::WithRepeats);
    if (forward != backward) {
        input.ConsumeAction(forward ? Action::TrayRight : Action::TrayLeft);
        if (Block* piece = Next(forward ? Direction::Forward : Direction::Backward)) Pick(*piece);
    }

    if (!held_) {
        // Confirm, or a first press of a move, picks up the first piece of the tray.
        bool wake = input.ActionPressed(Action::Confirm);
        for (Action a : {Action::MoveLeft, Action::MoveRight, Action::MoveUp, Action::MoveDown})
            wake = wake || input.ActionPressed(a);
        if (!wake) return;
        input.ConsumeAction(Action::Confirm);
        if (Block* piece = Next(Direction::Forward)) Pick(*piece);
        return;
    }

    int rows = 0, cols = 0;
    if (input.ActionPressed(Action::MoveLeft, RepeatMode::WithRepeats)) --cols;
    if (input.ActionPressed(Action::MoveRight, RepeatMode::WithRepeats)) ++cols;
    if (input.ActionPressed(Action::MoveUp, RepeatMode::WithRepeats)) ++rows;
    if (input.ActionPressed(Action::MoveDown, RepeatMode::WithRepeats)) --rows;
    if (rows != 0 || cols != 0) Move(rows, cols);

    if (input.ActionPressed(Action::Confirm)) {
        input.ConsumeAction(Action::Confirm);
        Confirm();
        return;
    }
    Follow();
}

void KeyPlay::Pick(Block& piece) {
    Cells* cells = Board();
    if (!cells) return;
    if (held_) PutBack();
    held_ = tess::Ref<Block>(&piece);
    target_ = StartSpot(piece, *cells, app_.countHelp);
    piece.Down(FingerFor(piece, *cells, target_));
    Follow();
}

void KeyPlay::Move(int rows, int cols) {
    const Block* piece = held_.get();
    const Cells* cells = Board();
    if (!piece || !cells) return;
    const model::CellPos wanted{target_.row + rows, target_.col + cols};
    const model::Shape* shape = ShapeOf(*piece);
    target_ = shape ? model::ClampAnchor(cells->Size(), *shape, wanted) : wanted;
}

bool KeyPlay::Settled() const {
    const Block* piece = held_.get();
    return piece && piece->hasPreview && piece->bPointFirst.x == target_.row && piece->bPointFirst.y == target_.col;
}

void KeyPlay::Follow() {
    Block* piece = held_.get();
    Cells* cells = Board();
    // A drag to the same cell changes nothing, so only an unsettled piece is dragged (during its lift a
    // drag may not take yet: it is tried again next frame).
    if (!piece || !cells || Settled()) return;
    piece->Drag(FingerFor(*piece, *cells, target_));
}

void KeyPlay::Confirm() {
    Block* piece = held_.get();
    if (!piece) return;
    if (!Settled()) {
        // Still rising from the tray: the lift ends now, so the drop is judged where the keys put it.
        tess::tw::KillTweens(piece->GetNode(), true);
        Follow();
    }
    if (!piece->CheckAbilityInMatrixBlock(target_.row, target_.col)) {
        // It stays held where the player can see why it does not fit.
        app_.sound.PlaySound("move_bad", 0.8f);
        return;
    }
    held_ = {};
    piece->Up();
}

void KeyPlay::PutBack() {
    Block* piece = held_.get();
    held_ = {};
    if (piece) piece->PutBack();
}
