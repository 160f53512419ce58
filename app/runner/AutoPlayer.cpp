/*
 * Plays the board by synthetic touches, one piece per pass of the loop in Play. WaitForTurn runs
 * frames until the flow accepts a piece, ReachablePieces lists the tray, GreedyTarget or
 * SolverTarget picks a piece and an anchor cell, and DragTo carries it there and reports whether
 * it landed. Choose, Place and CountHoles work on plain grids handed to them and never touch the
 * game. Block pointers are gathered again on every pass, because running frames can destroy or
 * replace the pieces.
 */
#include "app/runner/AutoPlayer.h"

#include <cmath>

#include "Scripts/board/Block.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/hint/LivePosition.h"
#include "engine/core/Log.h"
#include "engine/headless/ScenarioRunner.h"
#include "engine/io/Json.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Physics2D.h"

namespace {

constexpr int kMaxTurns = 1000000;
constexpr int kLiftFrames = 10;            // the piece rises to the finger in 0.1 s
constexpr int kReadyWaitFrames = 60 * 20;  // the longest the flow keeps the player waiting (restarts, waves)
// Failures in a row, not in total: a turn without a target and a missed drop share one count, and
// a placed piece sets it back to 0.
constexpr int kMaxFailedDrops = 3;

// The range test must come first, as the slot indexes POS_BLOCK_BOT. Only x is compared, so the
// height of a piece does not matter here.
bool InSlot(const Block& b, const BoardLayout& layout) {
    const int slot = b.idPosInBot;
    if (slot < 0 || slot > 2) return false;
    return std::fabs(b.GetNode().localPosition.x - layout.POS_BLOCK_BOT[static_cast<size_t>(slot)]) < 0.05f;
}

// The tray pieces a finger can reach: resting in their slots, not moving.
std::vector<Block*> ReachablePieces(const Manager& manager, tess::Engine& engine, const BoardLayout& layout) {
    std::vector<Block*> out;
    for (const auto& ref : manager.blocks) {
        Block* b = ref.get();
        if (!b || b->GetNode().IsDestroyPending()) continue;
        // One moving piece empties the whole list, including pieces already collected, so
        // WaitForTurn goes on waiting until the entire tray is at rest.
        if (engine.tweens.IsTweening(&b->GetNode())) return {};  // the tray is still sliding in
        if (InSlot(*b, layout)) out.push_back(b);
    }
    return out;
}

enum class Ready { Go, Stop };

// Runs frames until a piece can be played, or says why not.
Ready WaitForTurn(tess::ScenarioRunner& runner, tess::Engine& engine, const AppContext& app) {
    // The state is tested before a frame is run, so a game that is ready costs no frame. Running
    // out of frames gives Stop, the same as a finished game.
    for (int frame = 0; frame < kReadyWaitFrames; ++frame) {
        if (app.session.isGameOver) return Ready::Stop;
        Manager* manager = app.game.get();
        Cells* cells = manager ? manager->parts.cells.get() : nullptr;
        if (manager && cells && cells->IsBuilt() && !ReachablePieces(*manager, engine, app.layout).empty()) {
            // Tested only once a piece is reachable, so a popup seen while the tray is empty or
            // sliding does not end play. Pause, effects and rockets are waited out instead.
            if (app.idPopup != Popup::None) return Ready::Stop;  // a dialog is in front
            if (!app.session.isPauseGame && !app.session.isPlayEffect && !app.session.isHaveRocketFly) return Ready::Go;
        }
        runner.RunFrames(1);
    }
    return Ready::Stop;
}

// World position to touch: the centre of the collider's bounds, or the node's own position when it
// has no box collider.
tess::Vec2 PressPoint(const Block& b) {
    if (auto* collider = b.GetNode().GetComponent<tess::BoxCollider2D>()) {
        const tess::Rect r = collider->WorldBounds();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    const tess::Vec3 p = b.GetNode().Position();
    return {p.x, p.y};
}

// Picks the piece up, brings its anchor tile over (row, col) and lets go. True when it was placed.
bool DragTo(tess::ScenarioRunner& runner, const BoardLayout& layout, Block& piece, int row, int col) {
    // The touches and frames below may destroy the piece, so it is read again through this Ref
    // after them and not through the parameter.
    tess::Ref<Block> ref(&piece);
    tess::Vec2 finger = PressPoint(piece);
    runner.TouchDown(finger);
    runner.RunFrames(kLiftFrames);
    const tess::Vec3 target = layout.MatrixToPos(row, col);
    // Each try shifts the finger by the distance the anchor tile still lacks: with the anchor at x
    // 1.0 and the target at 2.5, the finger moves 1.5 to the right. The tile need not follow the
    // finger exactly, so the rest is corrected up to twice more, until the preview shows the
    // wanted cell.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Block* held = ref.get();
        if (!held || held->trans.empty() || !held->trans[0]) break;
        const tess::Vec3 anchor = held->trans[0]->Position();
        finger = {finger.x + (target.x - anchor.x), finger.y + (target.y - anchor.y)};
        runner.TouchMove(finger);
        held = ref.get();
        if (held && held->hasPreview && held->bPointFirst.x == row && held->bPointFirst.y == col) break;
    }
    // Reached on every path, so the touch never stays down, even when the piece vanished or the
    // preview never matched.
    runner.TouchUp();
    Block* after = ref.get();
    // A landed piece is recognised by being gone or about to be destroyed; one that lives on
    // counts as a failed drop.
    return !after || after->GetNode().IsDestroyPending();
}

// A piece of the tray and the cell its anchor tile goes to.
struct Target {
    Block* piece = nullptr;
    int row = 0;
    int col = 0;
};

// Copies the board into a grid and asks the game about every empty cell as an anchor for each
// piece. The pieces are pushed in the order of reachable, so the index in the returned move fits
// both lists.
std::optional<Target> GreedyTarget(const Cells& cells, const std::vector<Block*>& reachable) {
    const int n = cells.Size();
    AutoPlayer::Grid grid(n, std::vector<bool>(n, false));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) grid[i][j] = cells.IsActiveCell(i, j);
    std::vector<AutoPlayer::Piece> pieces;
    for (Block* b : reachable) {
        AutoPlayer::Piece p{b->matrixLocal, AutoPlayer::Grid(n, std::vector<bool>(n, false))};
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) p.anchorsOk[i][j] = !grid[i][j] && b->CheckAbilityInMatrixBlock(i, j);
        pieces.push_back(std::move(p));
    }
    const std::optional<AutoPlayer::Move> move = AutoPlayer::Choose(grid, pieces);
    if (!move) return std::nullopt;
    return Target{reachable[move->piece], move->row, move->col};
}

// The caller owns the solver, which is rebuilt only when the board's side changes. Nothing is
// returned when no position can be read, no placement is found, or the chosen slot holds no
// reachable piece.
std::optional<Target> SolverTarget(std::optional<model::Solver>& solver, const AppContext& app, const Manager& manager,
                                   const Cells& cells, const std::vector<Block*>& reachable) {
    const std::optional<hint::LivePosition> live = hint::ReadLivePosition(app, manager, cells);
    if (!live) return std::nullopt;
    const int side = live->position.board.Side();
    if (!solver || solver->Side() != side) solver.emplace(side);
    const std::optional<hint::Placement> best = hint::BestPlacement(*solver, *live);
    if (!best) return std::nullopt;
    for (Block* b : reachable)
        if (b->idPosInBot == best->slot) return Target{b, best->anchor.row, best->anchor.col};
    return std::nullopt;
}

}  // namespace

// The board's edge counts as filled. In a full 3x3 grid with only (0, 0) empty the result is 1;
// with (0, 1) empty as well, each cell has an open neighbour and it is 0.
int AutoPlayer::CountHoles(const Grid& grid) {
    const int n = static_cast<int>(grid.size());
    int holes = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (grid[i][j]) continue;
            const bool open = (i > 0 && !grid[i - 1][j]) || (i + 1 < n && !grid[i + 1][j]) ||
                              (j > 0 && !grid[i][j - 1]) || (j + 1 < n && !grid[i][j + 1]);
            if (!open) ++holes;
        }
    return holes;
}

// Does no bounds checks: every tile of the shape must lie inside the grid, which Choose tests
// before calling.
AutoPlayer::Grid AutoPlayer::Place(const Grid& grid, const std::vector<BPoint>& shape, int row, int col, int& lines) {
    const int n = static_cast<int>(grid.size());
    Grid g = grid;
    for (const BPoint& p : shape) g[row + p.x][col + p.y] = true;
    // All full lines are found before any is cleared, so crossing lines both count. On a 3x3 grid
    // with row 0 and column 0 full, lines is 2 and five cells are emptied.
    std::vector<bool> fullRow(n, true), fullCol(n, true);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (!g[i][j]) fullRow[i] = fullCol[j] = false;
    lines = 0;
    for (int k = 0; k < n; ++k) lines += (fullRow[k] ? 1 : 0) + (fullCol[k] ? 1 : 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (fullRow[i] || fullCol[j]) g[i][j] = false;
    return g;
}

std::optional<AutoPlayer::Move> AutoPlayer::Choose(const Grid& grid, const std::vector<Piece>& pieces) {
    const int n = static_cast<int>(grid.size());
    std::optional<Move> best;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& piece = pieces[k];
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // An anchorsOk smaller than the grid is allowed; the cells it lacks count as
                // refused.
                if (i >= static_cast<int>(piece.anchorsOk.size()) || j >= static_cast<int>(piece.anchorsOk[i].size()) ||
                    !piece.anchorsOk[i][j])
                    continue;
                bool inside = true;
                for (const BPoint& p : piece.shape) {
                    const int r = i + p.x, c = j + p.y;
                    // The range tests come before grid[r][c], so a tile off the board is never
                    // looked up.
                    if (r < 0 || c < 0 || r >= n || c >= n || grid[r][c]) inside = false;
                }
                if (!inside) continue;
                Move m{k, i, j, 0, 0};
                // Place writes m.lines through its reference, and the holes are counted after the
                // full lines are gone.
                m.holes = CountHoles(Place(grid, piece.shape, i, j, m.lines));
                // Strict comparisons keep the earlier move on a tie. Against a best of 1 line and
                // 2 holes, 1 line with 1 hole wins, 2 lines with 9 holes win, and 1 line with 2
                // holes does not.
                if (!best || m.lines > best->lines || (m.lines == best->lines && m.holes < best->holes)) best = m;
            }
    }
    return best;
}

int AutoPlayer::Play(tess::ScenarioRunner& runner, tess::Engine& engine, const AppContext& app, int turns,
                     Player player) {
    int placed = 0;
    int failed = 0;
    std::optional<model::Solver> solver;  // its tables are made once for the board's size
    while (placed < turns) {
        if (WaitForTurn(runner, engine, app) == Ready::Stop) break;
        // Both dereferences rely on Go, which WaitForTurn returns only after finding the manager
        // and its cells; no frame runs in between.
        const Manager& manager = *app.game;
        const Cells& cells = *manager.parts.cells;
        const std::vector<Block*> reachable = ReachablePieces(manager, engine, app.layout);
        // The tutorial accepts only the anchor it teaches, which the greedy rule looks up in the game.
        const bool greedy = player == Player::Greedy || manager.phase == Manager::GamePhase::Tutorial;
        const std::optional<Target> target =
            greedy ? GreedyTarget(cells, reachable) : SolverTarget(solver, app, manager, cells, reachable);
        if (!target) {
            // The continue check ends the game or deals more pieces; let it.
            runner.RunSeconds(1.0);
            if (++failed >= kMaxFailedDrops) break;
            continue;
        }
        if (DragTo(runner, app.layout, *target->piece, target->row, target->col)) {
            ++placed;
            failed = 0;
        } else if (++failed >= kMaxFailedDrops) {
            tess::Log::Warning("autoplay: the piece did not land at (" + std::to_string(target->row) + ", " +
                               std::to_string(target->col) + "); stopping");
            break;
        }
    }
    return placed;
}

// Only a malformed value gives an error text. A game that ends before all turns are played is
// still a success, with the count in the log.
std::optional<std::string> AutoPlayer::RunStep(tess::ScenarioRunner& runner, tess::Engine& engine,
                                               const AppContext& app, const nlohmann::json& value) {
    if (!value.is_object()) return "expected an object like {\"turns\": 20}";
    auto it = value.find("turns");
    if (it == value.end() || !it->is_number_integer()) return "expected \"turns\": a whole number";
    const auto turns = tess::JsonInt<int>(*it, 0, kMaxTurns);
    if (!turns) return "\"turns\" must be 0 to " + std::to_string(kMaxTurns);
    Player player = Player::Solver;
    if (auto p = value.find("player"); p != value.end()) {
        if (*p == "greedy") {
            player = Player::Greedy;
        } else if (*p != "solver") {
            return "\"player\" must be \"solver\" or \"greedy\"";
        }
    }
    const int placed = Play(runner, engine, app, *turns, player);
    tess::Log::Info("autoplay: " + std::to_string(placed) + " pieces placed");
    return std::nullopt;
}
