#pragma once
// A board with a tray: pieces made from the real templates under a tray node at the tray's height,
// listed in the controller's tray, and helpers that hold one over a cell as a finger would.
#include "Scripts/board/Block.h"
#include "Scripts/board/BlockTemplates.h"
#include "board_fixture.h"
#include "engine/scene/Scene.h"

class BlockFixture : public BoardFixture {
protected:
    void SetUpTray(int mode) {
        SetUpBoard(mode);
        manager->objectPrefabs = BlockTemplates::All(app);
        bot = &engine.World().CreateNode("Bot");
        bot->localPosition = {0, BlockTemplates::TRAY_Y, 0};
        manager->bot = tess::Ref<tess::Node>(bot);
    }
    Block& Make(int id, int slot = 1, int jewel = 2) {
        tess::Node& n = engine.World().Instantiate(BlockTemplates::Template(id, app), bot);
        Block* b = n.GetComponent<Block>();
        b->id = id;
        b->idPosInBot = slot;
        b->idSprite = jewel;
        b->parts = parts;
        b->SetTransform(app.layout.POS_BLOCK_BOT[static_cast<size_t>(slot)], app.layout.SCALE_BOT);
        b->SetSprites();
        manager->blocks.emplace_back(b);
        Step();  // Start
        return *b;
    }
    static tess::Vec2 Where(const Block& b) {
        const tess::Vec3 p = b.GetNode().Position();
        return {p.x, p.y};
    }
    // Touch on the piece and wait out the lift.
    void Lift(Block& b) {
        b.Down(Where(b));
        Run(0.12);
    }
    // The finger position that puts the held piece's anchor tile over cell (i, j).
    tess::Vec2 FingerFor(const Block& b, int i, int j) const {
        const tess::Vec3 pos = b.GetNode().Position();
        const tess::Vec3 anchor = b.trans[0]->Position();
        const tess::Vec3 cell = app.layout.MatrixToPos(i, j);
        return {cell.x - (anchor.x - pos.x), cell.y - (anchor.y - pos.y) - 2.6f};
    }
    void HoldOver(Block& b, int i, int j) { b.Drag(FingerFor(b, i, j)); }
    bool IsHome(const Block& b) const {
        const tess::Vec3 p = b.GetNode().Position();
        return std::abs(p.x - app.layout.POS_BLOCK_BOT[static_cast<size_t>(b.idPosInBot)]) < 1e-4f &&
               std::abs(p.y - b.posY) < 1e-4f && std::abs(b.GetNode().localScale.x - app.layout.SCALE_BOT) < 1e-5f;
    }

    tess::Node* bot = nullptr;
};
