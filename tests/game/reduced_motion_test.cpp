// Reduced motion: each shake, flight, bounce and pop of the game screen, with the setting off and on.
// Off, what the player sees moves; on, nothing seen moves, and whatever the effect leads to (a cleared
// square, time on the clock, a closed panel, the end dialog) happens on the same frame, with the same
// draws from the random source. Then a whole game played the same way with the setting off and on
// ends the same.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Scripts/items/Bomb.h"
#include "Scripts/items/PoolAddTime.h"
#include "Scripts/items/PoolsBomb.h"
#include "Scripts/items/PoolsRocket.h"
#include "Scripts/items/Rocket.h"
#include "Scripts/items/RocketFly.h"
#include "Scripts/items/TimeAdd.h"
#include "Scripts/items/TimeCount.h"
#include "Scripts/screens/GameOver.h"
#include "Scripts/screens/Setting.h"
#include "Scripts/visual/ViewSettings.h"
#include "app/runner/AutoPlayer.h"
#include "engine/scene/ui/CanvasGroup.h"
#include "flow_fixture.h"

namespace {

using view::Motion;

struct Trace {
    int movingFrames = 0;    // frames in which something seen moved on from a move the frame before
    int doneAt = -1;         // the frame the effect's outcome happened
    float minAlpha = 1;      // the faintest the effect's sprite was
    uint32_t drawAfter = 0;  // the random source's next value after it
};

class EffectRun;

struct Effect {
    const char* name;
    int mode;
    double seconds;
    std::function<void(EffectRun&)> start;
    std::function<float(EffectRun&)> pose;   // what the player sees of it
    std::function<float(EffectRun&)> alpha;  // its opacity (null: not looked at)
    std::function<bool(EffectRun&)> done;    // what it leads to (null: nothing)
};

class EffectRun : public FlowFixture {
public:
    // For the table's steps.
    using FlowFixture::board;
    using FlowFixture::bot;
    using FlowFixture::cells;
    using FlowFixture::end;
    using FlowFixture::Fill;
    using FlowFixture::manager;
    using FlowFixture::SetTray;
    using GameTestFixture::app;
    using GameTestFixture::Find;
    using GameTestFixture::Step;

    void Play(int mode, Motion motion) {
        Build(mode);
        E().random.Seed(kSeed);  // after the first start's draw for the player's name
        Prefs().DeleteKey(app.KEY_GAME_DATA);
        view::SetMotion(Prefs(), motion);
        app.isTipTime = true;
        app.isTipBomb = true;
        LoadGame();
    }
    Trace Run(const Effect& e, Motion motion) {
        Play(e.mode, motion);
        e.start(*this);
        Trace t;
        float last = e.pose(*this);
        bool movedBefore = false;
        const int frames = static_cast<int>(e.seconds * 60);
        for (int f = 1; f <= frames; ++f) {
            Step(1);
            const float now = e.pose(*this);
            // A jump (shown, hidden, put in place) is one frame's change; motion goes on frame after frame.
            const bool moved = std::fabs(now - last) > 1e-4f;
            if (moved && movedBefore) ++t.movingFrames;
            movedBefore = moved;
            last = now;
            if (e.alpha) t.minAlpha = std::min(t.minAlpha, e.alpha(*this));
            if (e.done && t.doneAt < 0 && e.done(*this)) t.doneAt = f;
        }
        t.drawAfter = E().random.NextU32();
        return t;
    }
    // A visible sprite's pose: where it is, how big and how turned, in one number that changes when it
    // moves. A hidden sprite (alpha 0) counts as standing still.
    static float Pose(const tess::Node* n) {
        if (!n) return 0;
        const auto* r = n->GetComponent<tess::SpriteRenderer>();
        if (r && r->color.a <= 0.001f) return 0;
        const tess::Vec3 p = n->Position();
        return p.x * 3 + p.y * 5 + n->LossyScale().x * 7 + n->Rotation() * 0.1f;
    }
    static float Alpha(const tess::Node* n) {
        const auto* r = n ? n->GetComponent<tess::SpriteRenderer>() : nullptr;
        return r ? r->color.a : 1;
    }
    Bomb* FirstBomb() { return First(Find<PoolsBomb>()->Live()); }
    Rocket* FirstRocket() { return First(Find<PoolsRocket>()->Live()); }
    TimeAdd* FirstBonus() { return First(Find<PoolAddTime>()->Live()); }
    template <class T>
    static T* First(const std::vector<T*>& live) {
        return live.empty() ? nullptr : live[0];
    }
    // The flying rockets and the copies that fade where they stood.
    float FlightsPose() {
        float sum = 0;
        std::function<void(tess::Node&)> walk = [&](tess::Node& n) {
            if (n.GetComponent<RocketFly>() || n.name.find("Fading") != std::string::npos) sum += Pose(&n);
            for (const auto& child : n.Children()) walk(*child);
        };
        walk(World().Root());
        return sum;
    }
    tess::Node* Panel() { return World().Find("Setting"); }
    float PanelAlpha() {
        tess::Node* p = Panel();
        const auto* g = p ? p->GetComponent<tess::CanvasGroup>() : nullptr;
        return g ? g->alpha : 1;
    }
    float TrayPose() {
        float sum = 0;
        for (Block* b : Tray()) sum += Pose(b->trans[0]);
        return sum;
    }
    float TrayAlpha() {
        float a = 1;
        for (Block* b : Tray()) a = std::min(a, Alpha(b->trans[0]));
        return a;
    }
    float CellsTurn() {
        float sum = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) sum += std::fabs(cells->At(i, j)->GetNode().localRotation);
        return sum;
    }
};

}  // namespace

TEST_F(EffectRun, EachEffectStandsStillWithReducedMotionAndEndsOnTheSameFrame) {
    const Effect effects[] = {
        {"the bomb's warning shake", 11, 1.0,
         [](EffectRun& r) {
             r.Fill(2, 2);
             r.cells->CreateBomb(2, 2, 5);
             r.Step(1);
             r.FirstBomb()->Shake();
         },
         [](EffectRun& r) { return EffectRun::Pose(&r.FirstBomb()->GetNode()); }, nullptr, nullptr},
        {"the rocket's spin", 8, 1.0,
         [](EffectRun& r) {
             r.Fill(2, 2);
             r.cells->CreateRocket(2, 2);
             r.Step(40);  // it has grown in
             r.FirstRocket()->Shake();
         },
         [](EffectRun& r) { return EffectRun::Pose(&r.FirstRocket()->GetNode()); }, nullptr, nullptr},
        {"the time bonus's wobble", 9, 1.0,
         [](EffectRun& r) {
             r.Fill(2, 2);
             r.cells->CreateAddTime(2, 2, 10);
             r.Step(1);
             r.FirstBonus()->Shake();
         },
         [](EffectRun& r) { return EffectRun::Pose(&r.FirstBonus()->GetNode()); }, nullptr, nullptr},
        {"the continuation's shake", 8, 2.5,
         [](EffectRun& r) {
             for (int i = 0; i < 5; ++i)
                 for (int j = 0; j < 5; ++j) r.Fill(i, j);
             r.cells->EatCellsSaveMe(0, 0);
         },
         [](EffectRun& r) { return r.CellsTurn(); }, nullptr,
         [](EffectRun& r) { return !r.cells->IsActiveCell(2, 2); }},
        {"the tray flying in", 8, 1.0,
         [](EffectRun& r) {
             r.SetTray({0, 6, 13});
             r.manager->BlocksIn();
         },
         [](EffectRun& r) { return r.TrayPose(); }, [](EffectRun& r) { return r.TrayAlpha(); }, nullptr},
        {"the pause panel bouncing in and out", 8, 1.0,
         [](EffectRun& r) {
             r.Find<Setting>()->SetActive(true);
             r.Step(30);
             r.Find<Setting>()->SetActive(false);
         },
         [](EffectRun& r) {
             tess::Node* p = r.Panel();
             return p ? p->localScale.x : 0.0f;
         },
         [](EffectRun& r) { return r.PanelAlpha(); }, [](EffectRun& r) { return !r.Panel()->activeSelf(); }},
        {"the rockets' flight", 8, 1.5,
         [](EffectRun& r) {
             r.Fill(2, 2);
             r.Fill(2, 6);
             r.Fill(6, 2);
             r.cells->CreateRocket(2, 2);
             r.Step(40);
             r.Find<PoolsRocket>()->PoolObject(r.FirstRocket(), 0);
         },
         [](EffectRun& r) { return r.FlightsPose(); }, nullptr,
         [](EffectRun& r) {
             return !r.cells->IsActiveCell(2, 6) && !r.cells->IsActiveCell(6, 2) && !r.app.session.isHaveRocketFly;
         }},
        {"the time bonus flying to the clock", 9, 3.0,
         [](EffectRun& r) {
             r.manager->HoldCountdown(ClockHold::PausePanel, true);
             r.Fill(2, 2);
             r.cells->CreateAddTime(2, 2, 10);
             r.Step(1);
             r.FirstBonus()->Fly();
         },
         [](EffectRun& r) { return EffectRun::Pose(r.FirstBonus() ? &r.FirstBonus()->GetNode() : nullptr); }, nullptr,
         [](EffectRun& r) { return r.FirstBonus() == nullptr; }},  // it reached the clock
        {"the score and the praise popping up", 8, 1.5,
         [](EffectRun& r) {
             r.Find<ScoreAndEffect>()->SetActive(2, 0, {0, 0, -1}, 216);
         },
         [](EffectRun& r) {
             const ScoreAndEffect* shown = r.Find<ScoreAndEffect>();
             return EffectRun::Pose(shown->scores[0]) + EffectRun::Pose(shown->effect);
         },
         nullptr, nullptr},
        {"the end caption's pulse and the board sliding away", 8, 4.0,
         [](EffectRun& r) { r.manager->GameOverFunction(); },
         [](EffectRun& r) { return EffectRun::Pose(r.end) + EffectRun::Pose(r.board) + r.bot->Position().y; }, nullptr,
         [](EffectRun& r) { return r.app.idPopup == Popup::GameOver; }},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        const Trace full = Run(e, Motion::Full);
        const Trace reduced = Run(e, Motion::Reduced);
        EXPECT_GT(full.movingFrames, 3) << "with full motion it moves";
        EXPECT_EQ(reduced.movingFrames, 0) << "with reduced motion nothing seen moves";
        EXPECT_EQ(reduced.doneAt, full.doneAt) << "what it leads to happens on the same frame";
        if (e.done) {
            EXPECT_GT(full.doneAt, 0) << "it did lead somewhere";
        }
        if (e.alpha) {
            EXPECT_LT(reduced.minAlpha, 0.5f) << "it fades instead";
        }
        EXPECT_EQ(reduced.drawAfter, full.drawAfter) << "the same draws from the random source";
    }
}

namespace {

// The whole of a game's state that the rules decide, as text.
std::string Outcome(const Manager& manager, const Cells& cells, const GameSession& session, tess::Random random) {
    std::string out = "score " + std::to_string(manager.score) + " over " + std::to_string(session.isGameOver) + "\n";
    for (int i = cells.Size() - 1; i >= 0; --i) {
        for (int j = 0; j < cells.Size(); ++j)
            out += cells.IsActiveCell(i, j) ? std::to_string(static_cast<int>(cells.At(i, j)->Status())) : ".";
        out += "\n";
    }
    for (const auto& ref : manager.blocks)
        if (const Block* b = ref.get())
            out += "piece " + std::to_string(b->id) + " in " + std::to_string(b->idPosInBot) + "\n";
    if (const TimeCount* timer = manager.parts.timer.get())
        out += "clock " + std::to_string(timer->countTimeLeft) + "\n";
    if (const PoolsBomb* bombs = manager.parts.bombs.get())
        for (const Bomb* b : bombs->Live()) out += "bomb " + std::to_string(b->Count) + "\n";
    return out + "next draw " + std::to_string(random.NextU32()) + "\n";
}

}  // namespace

// A saved game whose first moves clear the mode's item: the bottom row lacks one cell and carries the
// item, the row above a rocket; then the built-in player plays on to the end.
GameData ItemsAtWork(int mode) {
    GameData g;
    g.score = 300;
    g.countTimeLeft = 60;
    for (int j = 0; j < 7; ++j) {
        const int status = j != 3 ? 1 : mode == 11 ? 3 : mode == 9 ? 5 : 1;
        g.cells.push_back({0, j, j % 6, status, status == 3 ? 9 : 0, status == 5 ? 8 : 0});
    }
    for (int j = 1; j < 8; ++j) g.cells.push_back({1, j, j % 6, j == 4 ? 4 : 1, 0, 0});
    g.blocks = {{0, 0, 3}, {0, 1, 2}, {6, 2, 1}};
    return g;
}

TEST_F(EffectRun, AGameEndsTheSameWithReducedMotionOnOrOff) {
    for (int mode : {9, 11, 10}) {
        SCOPED_TRACE(mode);
        std::string ends[2];
        for (Motion motion : {Motion::Full, Motion::Reduced}) {
            Build(mode);
            E().random.Seed(kSeed);
            view::SetMotion(Prefs(), motion);
            app.isTipTime = true;
            app.isTipBomb = true;
            Prefs().SetString(app.KEY_GAME_DATA, ItemsAtWork(mode).ToJson());
            LoadGame();
            ASSERT_EQ(manager->score, 300) << "the saved game is played";
            AutoPlayer::Play(*runner, E(), app, 400, AutoPlayer::Player::Greedy);
            Seconds(3);  // what the last move set going plays out
            ends[motion == Motion::Reduced] = Outcome(*manager, *cells, app.session, E().random);
        }
        EXPECT_EQ(ends[1], ends[0]);
        EXPECT_NE(ends[0].find("score"), std::string::npos);
    }
}
