#pragma once
// The tray played without a pointer. 1, 2 and 3 pick up the piece in that slot; Tab, Shift+Tab and the
// shoulder buttons go round the tray (the piece passed by goes back to its slot); Return, Space or
// the controller's A pick up the first piece when none is held. A piece picked up is shown over the
// spot where it fits best, nearest the middle of the board; the arrows, W A S D, the d-pad and the left
// stick move it a cell at a time without letting any tile leave the board; Confirm places it where it
// fits, else it stays held and the failed drop's sound plays; Back puts it back.
//
// The piece is driven through its own drag protocol (Down, Drag, Up at the positions of cells), so the
// ghost tiles, the line preview and the tutorial's rules are the drag's own.
#include <optional>

#include "Scripts/model/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/InputActions.h"

namespace tess {
class Input;
}
class AppContext;
class Block;
class Cells;
class Manager;

class KeyPlay : public tess::Component {
public:
    explicit KeyPlay(AppContext& app) : app_(app) {}

    // Whether a piece may be held now: the game is in play with nothing in front of the board and no
    // finger on a piece.
    enum class Access { Open, Closed };

    // One frame of keys and controller buttons; the controller runs it before its back key, so Back
    // with a piece held puts the piece back and goes no further.
    void HandleInput(tess::Input& input, Access access);

    // The piece held by the keys, or null.
    Block* Held() const { return held_.get(); }
    // The cell its anchor tile is over (meaningful while a piece is held).
    model::CellPos Target() const { return target_; }
    // The held piece goes back to its slot, quietly.
    void PutBack();

private:
    enum class Direction { Forward, Backward };
    Manager* Controller() const;
    // The board, as the controller's parts name it (null once it is gone).
    Cells* Board() const;
    // The tray piece in `slot` that can be picked up, or null.
    Block* InSlot(int slot) const;
    // The next piece round the tray from the held one (or from before the first slot).
    Block* Next(Direction direction) const;
    void Pick(Block& piece);
    void Move(int rows, int cols);
    void Confirm();
    // Keeps the held piece over the target cell: a drag to it until its preview is there.
    void Follow();
    bool Settled() const;

    AppContext& app_;
    tess::Ref<Block> held_;
    model::CellPos target_;
};
