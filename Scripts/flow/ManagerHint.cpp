#include "Scripts/flow/Manager.h"

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/hint/HintGhost.h"
#include "Scripts/hint/HintLimit.h"
#include "Scripts/hint/LivePosition.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

// Hints: the solver's best next placement shown on the board, limited per game by the player's setting.

namespace {
constexpr float GHOST_SCALE = 0.9f;  // the size of a placed tile, as the held piece's ghost tiles have

// Why a hint cannot be shown now; nothing when it can.
const char* HintRefusal(const Manager& m, const AppContext& app) {
    const GameSession& session = app.session;
    if (m.phase != Manager::GamePhase::Playing || m.EndDecided() || session.isGameOver) return "no game under way";
    if (session.isPauseGame || app.idPopup != Popup::None) return "the game is paused";
    if (m.IsPieceHeld()) return "a piece is held";
    // A rocket's flight is still clearing its lines: the board is not settled yet.
    if (session.isHaveRocketFly || session.isPlayEffect) return "the board is still moving";
    return nullptr;
}
}  // namespace

std::optional<int> Manager::HintsLeft() const { return hint::ReadHintLimit(GetEngine().prefs()).Left(hintsUsed); }

bool Manager::ShowHint() {
    HintGhost* ghost = parts.hint.get();
    Cells* cells = parts.cells.get();
    if (!ghost || !cells) return false;
    if (const char* why = HintRefusal(*this, app_)) {
        tess::Log::Info(std::string("hint: not now, ") + why);
        return false;
    }
    if (ghost->Current()) return false;  // one is on the board already
    if (const std::optional<int> left = HintsLeft(); left && *left <= 0) {
        tess::Log::Info("hint: none left in this game");
        return false;
    }
    const std::optional<hint::LivePosition> live = hint::ReadLivePosition(app_, *this, *cells);
    if (!live) return false;
    model::Solver solver(live->position.board.Side());
    const std::optional<hint::Placement> best = hint::BestPlacement(solver, *live);
    if (!best) {
        tess::Log::Info("hint: no piece of the tray fits");
        return false;
    }
    const Block* piece = nullptr;
    for (const auto& ref : blocks)
        if (const Block* b = ref.get(); b && b->idPosInBot == best->slot) piece = b;
    if (!piece) return false;
    std::vector<tess::Vec3> at;
    for (const BPoint& p : piece->GetMatrixWorld(best->anchor.row, best->anchor.col))
        at.push_back(cells->CellPosition(p.x, p.y));
    ghost->Show({best->slot, best->anchor.row, best->anchor.col}, at, piece->idSprite,
                GHOST_SCALE * app_.layout.scaleBlockTypeGame);
    ++hintsUsed;
    NoteHint();  // the game's record marks it hinted
    // The count is part of the game: a resumed game goes on with the hints it has left.
    SaveGameData();
    return true;
}

void Manager::HideHint() {
    if (HintGhost* ghost = parts.hint.get()) ghost->Hide();
}
