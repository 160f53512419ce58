#pragma once
// A piece: a polyomino of jewel tiles waiting in a tray slot, picked up by a touch, previewing where
// it would land, and either placed on the board or sent back to its slot.
#include <vector>

#include "Scripts/board/BPoint.h"
#include "Scripts/flow/GameData.h"
#include "Scripts/flow/GameParts.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace tess {
class SpriteRenderer;
}
class Cells;

class AppContext;

class Block : public tess::Component {
public:
    explicit Block(AppContext& app) : app_(app) {}

    static constexpr float LIFT = 2.6f;  // the held piece is drawn this far above the finger

    GameParts parts;  // the parts of the game screen it talks to, handed over by whoever made it

    int id = 0;
    std::vector<tess::Node*> trans;  // the tiles, anchor first; taken from the children when left empty
    float posY = 0;
    std::vector<tess::SpriteRenderer*> sprsBlockFront;
    BPoint bPointFirstCurent;
    bool hasPreview = false;  // bPointFirstCurent holds a cell (a preview was computed)
    BPoint bPointFirst;
    std::vector<BPoint> matrixLocal;
    std::vector<BPoint> matrixWorld;
    bool isVisible = true;
    int idPosInBot = 0;
    int idSprite = 0;
    tess::Node* mTranform = nullptr;
    bool isEffectMove = false;

    void Awake() override;
    void Start() override;

    void Down(tess::Vec2 touch);
    void Drag(tess::Vec2 touch);
    void Up();
    // Held without a finger (by the keys) and put down again: the preview goes and the piece flies
    // back to its slot, with no sound.
    void PutBack();

    bool CheckAbilityInMatrixBlock(int i, int j) const;
    std::vector<BPoint> GetMatrixWorld(int i, int j) const;
    // Moves to world pos at scale (animated over 0.1 s unless isEffectMove).
    void SetTransform(tess::Vec3 pos, tess::Vec3 scale);
    // Places the piece in the tray at local (posX, 0, -2) with uniform scale, at once.
    void SetTransform(float posX, float scale);
    void SetColors(bool isVisible);
    void SetSprites();
    void ScaleChild(float scale);
    // id, slot and colour, as saved.
    GameData::BlockData GetBlockData() const;

    // How the held piece is drawn: over a spot where it fits (see-through, so the ghost tiles under
    // it show), over the board where it does not fit, or away from the board.
    enum class HeldLook { Fits, NoFit, Away };
    HeldLook heldLook = HeldLook::Away;

private:
    // Previews the drop with the anchor tile at `anchor` (world).
    void SetMove(tess::Vec3 anchor);
    void SetMove();
    // Where the anchor tile will be once the lift has ended, with the piece at liftTo_.
    tess::Vec3 LiftedAnchor() const;
    void ShowHeld(HeldLook look);
    void SendHome();
    void DeriveShape();
    void Place(Cells& cells);  // the successful drop, in its fixed order

    // The lift eases from where the piece was picked up toward where the pointer is now.
    tess::Vec3 liftFrom_, liftTo_;
    AppContext& app_;
};
