// The rules model against today's game, side by side on the same seeds: the real game scene plays a
// move and the model plays the same move, each drawing from its own copy of the game's rules stream, and
// after every turn the boards, scores, trays, items, clocks and the streams themselves must agree.
// Moves go in through the piece's release with its anchor set (the model has no hover preview).
#include <sstream>
#include <string>

#include "Scripts/board/BlockTemplates.h"
#include "Scripts/flow/GameRecord.h"
#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/model/Game.h"
#include "Scripts/model/RulesStream.h"
#include "Scripts/model/Solver.h"
#include "engine/core/Random.h"
#include "flow_fixture.h"

namespace {

// The best piece and place for this move alone (long games at little cost), or the first fit (a board
// that fills up fast).
enum class Player { OneMove, FirstFit };

// What a case is there to reach (bits).
enum Reach : unsigned { kRockets = 1, kSeconds = 2, kDefused = 4, kExpired = 8, kExploded = 16, kJammed = 32 };

struct Case {
    const char* name;
    int mode;
    uint64_t seed;
    Player player;
    int turns;
    int continueAt;  // the turn after which a continuation is played (0: none)
    unsigned reach;
};

// What the view shows of the rules, written the same way for both sides.
// At the end of a game the view takes its item markers away; the model keeps the last position.
std::string Describe(int score, const std::vector<std::string>& cells, const std::string& tray,
                     const std::string& items, const std::string& extra, bool over) {
    std::ostringstream out;
    out << "score " << score << "\n";
    for (const std::string& row : cells) out << row << "\n";
    out << "tray " << tray << "\nitems " << (over ? "(game over)" : items) << "\n" << extra;
    return out.str();
}

class ModelEquivalenceTest : public FlowFixture, public ::testing::WithParamInterface<Case> {
protected:
    void Start(const Case& c) {
        Build(c.mode);
        app.isTipTime = true;  // no tip dialog: it would hold the game
        app.isTipBomb = true;
        E().random.Seed(c.seed);
        n = app.layout.MATRIX_N;
        game = model::Game(*model::ModeFromId(c.mode));
        // The tray is dealt by the delayed load from the game's own rules stream, seeded with its seed.
        Seconds(1.5 + (n - 1) * 0.1 - 2 * kFrame);
        ASSERT_TRUE(manager->blocks.empty());
        Seconds(0.7);
        ASSERT_TRUE(manager->record);
        stream = model::RulesStream(manager->record->Setup().seed);
        game.DealTray(stream);
        // Ticks are played by hand, between turns, on both sides at once.
        manager->HoldCountdown(ClockHold::PausePanel, true);
        Compare("after the first deal");
    }

    std::string ViewState() const {
        std::vector<std::string> rows;
        for (int i = n - 1; i >= 0; --i) {
            std::string row;
            for (int j = 0; j < n; ++j) {
                const Cell* cell = cells->At(i, j);
                row += std::to_string(static_cast<int>(cell->Status()));
                row += cell->Filled() ? static_cast<char>('a' + cell->IdSprite) : '.';
            }
            rows.push_back(row);
        }
        std::ostringstream tray, items, extra;
        for (const auto& ref : manager->blocks)
            if (const Block* b = ref.get()) tray << b->id << "/" << b->idSprite << "/" << b->idPosInBot << " ";
        for (const Bomb* b : Find<PoolsBomb>()->Live()) items << "B" << b->IBomb << b->JBomb << ":" << b->Count << " ";
        for (const TimeAdd* t : Find<PoolAddTime>()->Live())
            items << "T" << t->IAddTime << t->JAddTime << ":" << t->Count << " ";
        for (const Rocket* r : Find<PoolsRocket>()->Live()) items << "R" << r->IRocket << r->JRocket << " ";
        const bool over = app.session.isGameOver || app.session.isPauseGame;
        extra << "countStep " << manager->countStep << " clock "
              << (app.idTypeGame == model::Mode::Timed ? static_cast<int>(Find<TimeCount>()->countTimeLeft) : 0)
              << " over " << over;
        return Describe(manager->score, rows, tray.str(), items.str(), extra.str(), over);
    }

    std::string ModelState() const {
        const model::Board& board = game.GetBoard();
        std::vector<std::string> rows;
        for (int i = n - 1; i >= 0; --i) {
            std::string row;
            for (int j = 0; j < n; ++j) {
                row += std::to_string(static_cast<int>(board.Status({i, j})));
                row += board.Filled({i, j}) ? static_cast<char>('a' + board.Colour({i, j})) : '.';
            }
            rows.push_back(row);
        }
        std::ostringstream tray, items, extra;
        for (const model::Piece& p : game.Tray())
            tray << model::Index(p.shape) << "/" << p.colour << "/" << p.slot << " ";
        const model::Items& it = game.GetPosition().items;
        for (const model::Bomb& b : it.bombs) items << "B" << b.cell.row << b.cell.col << ":" << b.count << " ";
        for (const model::TimeBonus& t : it.timeBonuses)
            items << "T" << t.cell.row << t.cell.col << ":" << t.seconds << " ";
        for (const model::Rocket& r : it.rockets) items << "R" << r.cell.row << r.cell.col << " ";
        const bool over = game.GetPhase() != model::Phase::Playing;
        extra << "countStep " << game.CountStep() << " clock "
              << (app.idTypeGame == model::Mode::Timed ? game.Clock().SecondsLeft() : 0) << " over " << over;
        return Describe(game.Score(), rows, tray.str(), items.str(), extra.str(), over);
    }

    void Compare(const std::string& when) {
        ASSERT_EQ(ViewState(), ModelState()) << when;
        if (game.GetPhase() == model::Phase::Over) return;  // the end's board effect draws fade times
        ASSERT_EQ(manager->Rules().State(), stream.State()) << "the streams part " << when;
    }

    // Frames until the view's turn is over: the wave, the rockets' flights, the collected bonuses.
    void Settle() {
        for (int frame = 0; frame < 60 * 8; ++frame) {
            Step(1);
            bool busy = app.session.isHaveRocketFly || cells->IsWaveRunning() ||
                        Find<PoolsRocket>()->FlightsInAir() > 0 ||
                        (Find<TimeCount>() && Find<TimeCount>()->PendingLabels() > 0);
            for (const Bomb* b : Find<PoolsBomb>()->Live()) busy = busy || b->IsEat;
            for (const TimeAdd* t : Find<PoolAddTime>()->Live()) busy = busy || t->IsEat;
            if (!busy && frame > 90) return;
        }
    }

    model::SolverMove Choose(Player player) {
        if (player == Player::OneMove) {
            model::Plan best;
            for (size_t k = 0; k < game.Tray().size(); ++k) {
                const model::Plan one = solver.Best(game.GetPosition(), std::span(game.Tray()).subspan(k, 1));
                if (one.length == 1 && (best.length == 0 || one.value > best.value)) {
                    best = one;
                    best.moves[0].trayIndex = k;
                }
            }
            return best.moves[0];
        }
        for (size_t k = 0; k < game.Tray().size(); ++k)
            if (auto at = model::FirstFit(game.GetBoard(), model::ShapeOf(game.Tray()[k].shape)))
                return {k, game.Tray()[k].shape, *at};
        return {};
    }

    void Play(size_t index, model::CellPos at) {
        Block* piece = manager->blocks[index].get();
        ASSERT_NE(piece, nullptr);
        piece->bPointFirst = BPoint(at.row, at.col, 1);
        piece->hasPreview = true;
        piece->matrixWorld = piece->GetMatrixWorld(at.row, at.col);
        piece->Up();
        const size_t bombsBefore = game.GetPosition().items.bombs.size();
        const model::TurnResult turn = game.Place(index, at, stream);
        ASSERT_TRUE(turn.placed);
        seen.rocketsLaunched += static_cast<int>(turn.rockets.launched.size());
        seen.secondsCollected += turn.placement.secondsCollected;
        seen.exploded = seen.exploded || turn.exploded.has_value();
        seen.bombsDefused +=
            static_cast<int>(bombsBefore + (turn.bombAdded ? 1 : 0) - game.GetPosition().items.bombs.size());
        seen.jammed = seen.jammed || (!turn.exploded && turn.check.fitting == 0);
        if (!turn.exploded && turn.check.fitting == 0) game.Jam(model::RewardVideo::NotReady);
        Settle();
    }

    // The continuation as if its video had been watched: the offer, the square's corner, the cells'
    // shakes (the view draws fifteen shake steps and a delay for each filled cell), the clearing.
    void Continue() {
        manager->isSaveMe = true;
        app.session.isGameOver = true;
        manager->SaveMeEat();
        ASSERT_EQ(game.Jam(model::RewardVideo::Ready), model::JamResponse::OfferContinuation);
        // The cells' shakes draw from the effects' source, not the rules'.
        const model::CellPos corner = model::DrawContinuationCorner(n, stream);
        const model::ContinueResult result = game.Continue(corner);
        if (result.check.fitting == 0) game.Jam(model::RewardVideo::NotReady);
        Settle();
        Settle();
    }

    void Tick() {
        if (app.idTypeGame != model::Mode::Timed) return;
        Find<TimeCount>()->StepTime();
        seen.bonusesExpired += static_cast<int>(game.Tick().expired.size());
        Settle();
    }

    // What the game went through, so a case shows it reached what it is there for.
    struct Seen {
        int rocketsLaunched = 0;
        int secondsCollected = 0;
        int bombsDefused = 0;
        int bonusesExpired = 0;
        bool exploded = false;
        bool jammed = false;
    } seen;
    int n = 8;
    model::Game game{model::Mode::Classic};
    model::Solver solver{10};
    model::RulesStream stream;
};

TEST_P(ModelEquivalenceTest, SameGameTurnByTurn) {
    const Case& c = GetParam();
    Start(c);
    solver = model::Solver(n);
    int turn = 0;
    for (; turn < c.turns && game.GetPhase() == model::Phase::Playing; ++turn) {
        const model::SolverMove move = Choose(c.player);
        Play(move.trayIndex, move.anchor);
        Compare("after turn " + std::to_string(turn + 1));
        if (turn % 4 == 3 && game.GetPhase() == model::Phase::Playing) {
            Tick();
            Compare("after the tick of turn " + std::to_string(turn + 1));
        }
        if (turn + 1 == c.continueAt && game.GetPhase() == model::Phase::Playing) {
            Continue();
            Compare("after the continuation");
        }
    }
    EXPECT_GT(turn, 3);
    EXPECT_TRUE(!(c.reach & kRockets) || seen.rocketsLaunched > 0) << "no rocket flew";
    EXPECT_TRUE(!(c.reach & kSeconds) || seen.secondsCollected > 0) << "no time was collected";
    EXPECT_TRUE(!(c.reach & kDefused) || seen.bombsDefused > 0) << "no bomb was defused";
    EXPECT_TRUE(!(c.reach & kExpired) || seen.bonusesExpired > 0) << "no time bonus ran out";
    EXPECT_TRUE(!(c.reach & kExploded) || seen.exploded) << "no bomb went off";
    EXPECT_TRUE(!(c.reach & kJammed) || seen.jammed) << "the game did not jam";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelEquivalenceTest,
                         ::testing::Values(Case{"classic", 8, 101, Player::OneMove, 90, 40, kRockets},
                                           Case{"big", 10, 102, Player::OneMove, 50, 20, kRockets},
                                           Case{"timed", 9, 110, Player::OneMove, 90, 30, kRockets | kSeconds},
                                           Case{"bomb", 11, 110, Player::OneMove, 90, 30, kRockets | kDefused},
                                           Case{"classicJam", 8, 105, Player::FirstFit, 400, 0, kRockets | kJammed},
                                           Case{"timedJam", 9, 106, Player::FirstFit, 400, 10,
                                                kSeconds | kExpired | kJammed},
                                           Case{"bombBlast", 11, 107, Player::FirstFit, 400, 0, kExploded},
                                           Case{"bigJam", 10, 108, Player::FirstFit, 400, 0, kJammed}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ModelShapesTest, SameShapesAsThePieceTemplates) {
    for (int id = 0; id < BlockTemplates::COUNT; ++id) {
        const model::Shape& shape = model::ShapeOf(static_cast<model::ShapeId>(id));
        const auto& tiles = BlockTemplates::Shape(id);
        ASSERT_EQ(static_cast<int>(tiles.size()), shape.tileCount) << id;
        for (size_t k = 0; k < tiles.size(); ++k)
            EXPECT_EQ((model::CellPos{tiles[k].first, tiles[k].second}), shape.tiles[k]) << id << " tile " << k;
    }
}

class ModelJamTest : public FlowFixture {};

TEST_F(ModelJamTest, AJamAtScoreZeroEndsTheGameOnBothSides) {
    Build(8);
    E().random.Seed(77);
    Seconds(1.5 + 7 * 0.1 - 2 * kFrame);
    Seconds(0.7);
    ASSERT_TRUE(manager->record);
    model::RulesStream stream(manager->record->Setup().seed);
    model::Game game(model::Mode::Classic);
    game.DealTray(stream);
    FillAllBut({});
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            game.RestoreCell({i, j}, model::CellStatus::Jewel, 0, 0, 0, model::BoardSource::SavedGame);
    manager->CheckAbilityContinue();
    ASSERT_EQ(game.Check().fitting, 0);
    EXPECT_EQ(game.Jam(model::RewardVideo::NotReady), model::JamResponse::GameOver);
    EXPECT_TRUE(app.session.isGameOver);
    ASSERT_EQ(manager->blocks.size(), game.Tray().size());
    for (size_t k = 0; k < game.Tray().size(); ++k) {
        EXPECT_EQ(manager->blocks[k]->id, model::Index(game.Tray()[k].shape));
        EXPECT_EQ(manager->blocks[k]->idSprite, game.Tray()[k].colour);
        EXPECT_EQ(manager->blocks[k]->idPosInBot, game.Tray()[k].slot);
    }
    // (No stream comparison here: the game-over board effect draws its fade times from the game's.)
}

}  // namespace
