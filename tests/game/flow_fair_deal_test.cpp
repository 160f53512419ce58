// The fair deal through the live game: a player who crowds the board (never clearing a line while it
// can avoid it) is dealt, tray after tray, pieces that all fit in some order, on boards where most
// trays of the usual deal would not. The daily challenge is dealt the day's trays whatever the setting.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/flow/GameRecord.h"
#include "Scripts/model/Daily.h"
#include "Scripts/model/Deal.h"
#include "Scripts/model/RulesStream.h"
#include "Scripts/model/Shapes.h"
#include "flow_fixture.h"

namespace {

// Each cell: empty, filled, or filled with a rocket (which clears its whole row and column when a line
// through it clears).
enum class Tile : uint8_t { Empty, Filled, Rocket };
using Grid = std::vector<std::vector<Tile>>;

struct Move {
    size_t piece = 0;  // index into the shapes searched
    int row = 0;
    int col = 0;
};

bool Free(const Grid& g, const model::Shape& s, int row, int col) {
    const int n = static_cast<int>(g.size());
    for (int t = 0; t < s.tileCount; ++t) {
        const int r = row + s.tiles[static_cast<size_t>(t)].row, c = col + s.tiles[static_cast<size_t>(t)].col;
        if (r < 0 || c < 0 || r >= n || c >= n || g[r][c] != Tile::Empty) return false;
    }
    return true;
}

// The board after the piece lands and its full rows and columns clear, with the rockets they reach;
// `cleared` says whether any did.
Grid Land(const Grid& g, const model::Shape& s, int row, int col, bool& cleared) {
    const int n = static_cast<int>(g.size());
    Grid out = g;
    for (int t = 0; t < s.tileCount; ++t)
        out[row + s.tiles[static_cast<size_t>(t)].row][col + s.tiles[static_cast<size_t>(t)].col] = Tile::Filled;
    std::vector<bool> clearRow(n, true), clearCol(n, true);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (out[i][j] == Tile::Empty) clearRow[i] = clearCol[j] = false;
    cleared = false;
    for (bool more = true; more;) {
        more = false;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if ((clearRow[i] || clearCol[j]) && out[i][j] == Tile::Rocket) {
                    out[i][j] = Tile::Filled;
                    more = more || !clearRow[i] || !clearCol[j];
                    clearRow[i] = clearCol[j] = true;
                }
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (clearRow[i] || clearCol[j]) {
                cleared = cleared || out[i][j] != Tile::Empty;
                out[i][j] = Tile::Empty;
            }
    return out;
}

// Free cells with no free neighbour: the holes a crowding player leaves.
int Holes(const Grid& g) {
    const int n = static_cast<int>(g.size());
    const auto free = [&](int r, int c) { return r >= 0 && c >= 0 && r < n && c < n && g[r][c] == Tile::Empty; };
    int holes = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (free(r, c) && !free(r - 1, c) && !free(r + 1, c) && !free(r, c - 1) && !free(r, c + 1)) ++holes;
    return holes;
}

// An order and places for every piece, trying first the placements that clear nothing and leave the
// most holes (so the board fills up and breaks up); nothing when the pieces fit in no order.
std::optional<std::vector<Move>> Plan(const Grid& g, const std::vector<model::ShapeId>& shapes,
                                      std::vector<bool>& used) {
    struct Candidate {
        Move move;
        Grid next;
        int rank = 0;  // lower first
    };
    const int n = static_cast<int>(g.size());
    std::vector<Candidate> candidates;
    bool left = false;
    for (size_t k = 0; k < shapes.size(); ++k) {
        if (used[k]) continue;
        left = true;
        const model::Shape& s = model::ShapeOf(shapes[k]);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                if (!Free(g, s, r, c)) continue;
                bool cleared = false;
                Grid next = Land(g, s, r, c, cleared);
                const int rank = cleared ? 1000 : -Holes(next);
                candidates.push_back({Move{k, r, c}, std::move(next), rank});
            }
    }
    if (!left) return std::vector<Move>{};
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rank < b.rank; });
    for (const Candidate& candidate : candidates) {
        used[candidate.move.piece] = true;
        std::optional<std::vector<Move>> rest = Plan(candidate.next, shapes, used);
        used[candidate.move.piece] = false;
        if (rest) {
            rest->insert(rest->begin(), candidate.move);
            return rest;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Move>> Plan(const Grid& g, const std::vector<model::ShapeId>& shapes) {
    std::vector<bool> used(shapes.size(), false);
    return Plan(g, shapes, used);
}

class FlowFairDeal : public FlowFixture {
protected:
    Grid Board() const {
        const int n = cells->Size();
        Grid g(n, std::vector<Tile>(n, Tile::Empty));
        for (const GameData::CellData& c : cells->GetCellsData())
            g[c.i][c.j] = c.status == static_cast<int>(model::CellStatus::Rocket) ? Tile::Rocket : Tile::Filled;
        return g;
    }
    // The tray by slot.
    std::vector<Block*> BySlot() const {
        std::vector<Block*> out(3, nullptr);
        for (Block* b : Tray())
            if (b->idPosInBot >= 0 && b->idPosInBot < 3) out[static_cast<size_t>(b->idPosInBot)] = b;
        return out;
    }
    // How many of `samples` trays of the usual deal at this score fit this board in some order.
    static int UsualTraysThatFit(const Grid& g, int score, int samples) {
        int fit = 0;
        for (int k = 0; k < samples; ++k) {
            model::RulesStream stream(static_cast<uint64_t>(1000 + k));
            std::vector<model::Piece> tray;
            model::DealInto(tray, score, 3, stream);
            std::vector<model::ShapeId> shapes;
            for (const model::Piece& p : tray) shapes.push_back(p.shape);
            fit += Plan(g, shapes) ? 1 : 0;
        }
        return fit;
    }

    struct Played {
        int trays = 0;    // trays dealt and checked
        int unfit = 0;    // of them, trays that fit in no order
        int crowded = 0;  // boards where most trays of the usual deal fit in no order
    };
    // Plays `trays` trays with the crowding player, checking each tray as it is dealt. Stops at a tray
    // that fits in no order.
    Played Play(int trays) {
        Played out;
        for (int t = 0; t < trays; ++t) {
            const std::vector<Block*> tray = BySlot();
            std::vector<model::ShapeId> shapes;
            for (Block* b : tray) {
                if (!b) return out;
                shapes.push_back(static_cast<model::ShapeId>(b->id));
            }
            ++out.trays;
            const Grid g = Board();
            if (UsualTraysThatFit(g, manager->score, 30) < 15) ++out.crowded;
            const std::optional<std::vector<Move>> plan = Plan(g, shapes);
            if (!plan) {
                ++out.unfit;
                return out;
            }
            for (const Move& s : *plan) {
                const int before = Filled();
                DragTo(*tray[s.piece], s.row, s.col);
                // The plan counts on the cells rockets clear: their flights must have passed.
                Seconds(0.5);
                for (int frame = 0; frame < 600 && app.session.isHaveRocketFly; ++frame) Step(1);
                EXPECT_NE(Filled(), before) << "tray " << t << ": the piece did not land at " << s.row << ", " << s.col;
            }
        }
        return out;
    }
};

TEST_F(FlowFairDeal, EveryTrayFitsInSomeOrderOnACrowdedBoard) {
    Prefs().SetBool(Data::KEY_FAIR_DEAL, true);
    Build(8);
    LoadGame();
    ASSERT_TRUE(manager->record && manager->record->Recorded());
    EXPECT_EQ(manager->record->Setup().deal, model::DealChoice::Fair);
    const Played played = Play(40);
    EXPECT_EQ(played.trays, 40);
    EXPECT_EQ(played.unfit, 0);
    // The deal had work to do: on many of these boards most trays of the usual deal would not fit.
    EXPECT_GE(played.crowded, 3) << "the player did not crowd the board enough to show the fair deal";
    EXPECT_FALSE(app.session.isGameOver);
    EXPECT_TRUE(manager->record->Trusted());
}

// The pause panel's switch: the game under way keeps the deal it started with, the next one is dealt
// fair, and switching it off again deals the one after as usual.
TEST_F(FlowFairDeal, ThePausePanelsSwitchDealsTheNextGameFair) {
    Build(8);
    LoadGame();
    auto press = [this](const std::string& name) {
        std::ostringstream errors;
        EXPECT_EQ(runner->Run(nlohmann::json{{"steps", {{{"press", name}}}}}.dump(), errors), 0) << errors.str();
    };
    for (const model::DealChoice next : {model::DealChoice::Fair, model::DealChoice::Standard}) {
        const model::DealChoice now = manager->record->Setup().deal;
        ASSERT_NE(now, next);
        ui->SettingClick();
        Seconds(0.5);
        ASSERT_EQ(app.idPopup, Popup::Setting);
        press("SettingFairDeal");
        EXPECT_EQ(Prefs().GetBool(Data::KEY_FAIR_DEAL, false), next == model::DealChoice::Fair);
        EXPECT_EQ(manager->record->Setup().deal, now) << "the game under way keeps its deal";
        press("SettingRestart");
        Seconds(3);
        ASSERT_TRUE(manager->record && manager->record->Recorded());
        EXPECT_EQ(manager->record->Setup().deal, next);
    }
}

TEST_F(FlowFairDeal, TheUsualDealSoonGivesTheSamePlayerATrayThatFitsNowhere) {
    Build(8);
    LoadGame();
    ASSERT_TRUE(manager->record && manager->record->Recorded());
    EXPECT_EQ(manager->record->Setup().deal, model::DealChoice::Standard);
    const Played played = Play(40);
    EXPECT_EQ(played.unfit, 1) << "after " << played.trays << " trays";
}

TEST_F(FlowFairDeal, TheDailyChallengeIsNeverDealtFair) {
    const model::DailyDate day = *model::ParseDailyDate("2026-12-20").date;
    Prefs().SetBool(Data::KEY_FAIR_DEAL, true);
    Build(8, 4, day);
    LoadGame();
    ASSERT_TRUE(manager->record && manager->record->Recorded());
    EXPECT_EQ(manager->record->Setup(), model::GameSetup::Daily(day));
    const Played played = Play(40);
    // The day's deal is blind to the board: the crowding player meets a tray that fits nowhere.
    EXPECT_EQ(played.unfit, 1) << "after " << played.trays << " trays";
}

}  // namespace
