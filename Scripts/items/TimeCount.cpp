/*
 * Runs the countdown of a timed game and draws it. SetActive starts a run, Resume schedules the
 * repeating StepTime, and Hold stops and restarts that tick as reasons come and go. Each change of
 * countTimeLeft goes through ShowTime, which redraws text and bar and lets Warn choose the
 * colours. Collected seconds arrive either with the rising labels of AddTime or directly from the
 * rules, and rulesCredit_ decides which of the two counts. BuildDefault has to run first for
 * anything to be seen.
 */
#include "Scripts/items/TimeCount.h"

#include <algorithm>
#include <cmath>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Cells.h"
#include "Scripts/board/Data.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/sound/SoundManager.h"
#include "Scripts/visual/Motion.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
std::string Whole(float seconds) { return std::to_string(static_cast<int>(std::lround(seconds))); }
}  // namespace

void TimeCount::Awake() {}

void TimeCount::BuildDefault(tess::Node& parent, tess::Vec3 localPosition) {
    tess::Scene& scene = GetNode().GetScene();
    tess::Engine& engine = GetEngine();
    tess::Node& f = scene.CreateNode("TimeFrame", &parent);
    f.localPosition = localPosition;
    // The frame's origin is the clock icon, where collected bonuses land, at the left end of a pill
    // centred on the screen; the bar and then the seconds follow it to the right.
    constexpr float PILL_WIDTH = 4.7f, PILL_HEIGHT = 0.44f;
    // Undoes the frame's own offset: with the frame at x = -2.1 the pill sits at local 2.1, which
    // is x = 0 in the parent.
    const float centre = -localPosition.x;
    tess::Node& pill = f.CreateChild("Pill");
    pill.localPosition = {centre, 0, 0.1f};
    auto& pillSpr = pill.AddComponent<tess::SpriteRenderer>();
    pillSpr.sprite = BoardSprites::Get(engine, "timer_frame");
    pillSpr.size = {PILL_WIDTH, PILL_HEIGHT};
    tess::Node& icon = f.CreateChild("Clock");
    icon.localPosition = {0, 0, -0.02f};
    icon.AddComponent<tess::SpriteRenderer>().sprite = BoardSprites::Get(engine, "time_bonus");
    icon.SetLocalScale(0.7f);
    barLeft = 0.42f;
    tess::Node& back = f.CreateChild("BarBack");
    back.localPosition = {barLeft + BAR_WIDTH / 2, 0, 0.05f};
    auto& backSpr = back.AddComponent<tess::SpriteRenderer>();
    backSpr.sprite = BoardSprites::Get(engine, "timer_track");
    backSpr.size = {BAR_WIDTH, BAR_HEIGHT};
    tess::Node& bar = f.CreateChild("Bar");
    auto& barSpr = bar.AddComponent<tess::SpriteRenderer>();
    // The order must follow the Warning enum, as Warn uses its value as the index.
    barSprites = {BoardSprites::Get(engine, "timer_bar"), BoardSprites::Get(engine, "timer_bar_warn"),
                  BoardSprites::Get(engine, "timer_bar_alarm")};
    barSpr.sprite = barSprites[0];
    tess::Node& txt = f.CreateChild("TxtTime");
    // Centred in the room between the bar's end and the pill's end.
    const float barEnd = barLeft + BAR_WIDTH, pillEnd = centre + PILL_WIDTH / 2;
    // With the frame at x = -2.1 the bar ends at 0.42 + 2.52 = 2.94 and the pill at 2.1 + 2.35 =
    // 4.45, so the digits are centred at about 3.7.
    txt.localPosition = {(barEnd + pillEnd) / 2, -0.01f, -0.05f};
    auto& text = txt.AddComponent<tess::TextMesh>();
    text.characterSize = 0.3f;
    text.fontSize = 24;
    frame = tess::Ref<tess::Node>(&f);
    txtTime = &text;
    sprRender = &barSpr;
    addTime = {"AddTime", [](tess::Node& n) {
                   auto& t = n.AddComponent<tess::TextMesh>();
                   t.characterSize = 0.3f;
                   t.fontSize = 24;
                   t.color = tess::Color::FromBytes(255, 236, 120, 255);
               }};
    f.SetActive(false);
}

void TimeCount::ShowTime() {
    if (txtTime) txtTime->text = Whole(countTimeLeft);
    if (sprRender) {
        // A sliced bar narrower than its height would fold its rounded ends: it shrinks to a dot.
        const float width = BAR_WIDTH * std::max(countTimeLeft, 0.0f) / maxTime;
        // With maxTime 120, 60 s give a width of 1.26, while 5 s give 0.105 and are drawn at the
        // minimum of 0.32.
        const float drawn = width > 0 ? std::max(width, BAR_HEIGHT) : 0;
        sprRender->size = {drawn, BAR_HEIGHT};
        tess::Node& bar = sprRender->GetNode();
        // The sprite is placed by its centre, so half the drawn width is added to keep the left
        // edge at barLeft.
        bar.localPosition = {barLeft + drawn / 2, 0, 0};
        // A zero-size sprite would draw at its own size.
        sprRender->enabled = width > 0;
    }
    Warn();
}

void TimeCount::Warn() {
    // The limits belong to the more urgent side: 11 s is Calm, 10 s Amber and 6 s Red.
    warning_ = countTimeLeft > AMBER_AT ? Warning::Calm : countTimeLeft > RED_AT ? Warning::Amber : Warning::Red;
    const size_t k = static_cast<size_t>(warning_);
    if (sprRender && k < barSprites.size()) sprRender->sprite = barSprites[k];
    static const tess::Color kDigits[] = {tess::Color::White(), tess::Color::FromBytes(255, 200, 74),
                                          tess::Color::FromBytes(255, 96, 96)};
    if (txtTime) txtTime->color = kDigits[k];
}

void TimeCount::PulseDigits() {
    if (!txtTime) return;
    tess::Node& n = txtTime->GetNode();
    // A pulse still running is cut off and the scale put back to 1, or the new pulse would start
    // from, and return to, an enlarged size.
    tess::tw::KillTweens(n);
    n.SetLocalScale(1.0f);
    tess::tw::Scale(n, 1.3f, 0.12).SetLoops(2, tess::LoopType::Yoyo);
}

// One repeating tick at most, and only while the clock runs and nothing holds it.
void TimeCount::Resume() {
    if (!running_ || IsHeld() || IsTicking()) return;
    tess::Ref<TimeCount> self(this);
    InvokeRepeating(TICK_NAME, untilTick_, TICK, [self] {
        if (self) self->StepTime();
    });
}

void TimeCount::SetActive(bool isActive, float seconds) {
    if (tess::Node* f = frame.get()) f->SetActive(isActive);
    // Makes the delayed game over of an earlier run see a different number and do nothing.
    ++run_;
    CancelInvoke(TICK_NAME);
    for (auto& ref : labels_)
        if (tess::Node* n = ref.get()) n->GetScene().Destroy(n);
    labels_.clear();
    countTimeLeft = seconds;
    rulesCredit_ = false;
    ShowTime();
    // Only this reason is dropped. A clock started under another hold, such as a panel, stays
    // still until that hold is released.
    holds_ &= ~static_cast<unsigned>(ClockHold::GameEnded);
    running_ = isActive;
    untilTick_ = FIRST_TICK;
    Resume();
}

void TimeCount::Hold(ClockHold reason, bool held) {
    const bool wasHeld = IsHeld();
    const auto bit = static_cast<unsigned>(reason);
    holds_ = held ? holds_ | bit : holds_ & ~bit;
    // Only the first hold stops the tick and only the last release restarts it; holds in between
    // leave the saved remainder alone.
    if (!wasHeld && IsHeld()) {
        // Has to be read before the cancel, which removes the pending tick. If the next tick was
        // due in 0.4 s, it comes 0.4 s after the release. The upper limit is FIRST_TICK because a
        // new run may still be in its longer first wait.
        if (const auto due = InvokeDueIn(TICK_NAME)) untilTick_ = std::clamp(*due, 0.0, FIRST_TICK);
        CancelInvoke(TICK_NAME);
    } else if (wasHeld && !IsHeld()) {
        Resume();
    }
}

// The tick that brings the clock to 0 still takes the counting branch; the next one finds 0 and
// ends the game. The display therefore shows 0 for one more tick, and a bonus that lands in that
// time keeps the game going.
void TimeCount::StepTime() {
    if (parts.manager) parts.manager->NoteClockSecond();
    if (countTimeLeft > 0) {
        countTimeLeft -= 1;
        ShowTime();
        if (countTimeLeft > 10) {
            app_.sound.PlaySound("ReliveCountdown", 0.3f);
        } else if (countTimeLeft == 10) {
            app_.sound.PlaySound("Countdown", 0.3f);
            PulseDigits();
            countPlaySound = 0;
        } else if (++countPlaySound >= 4) {
            app_.sound.PlaySound("Countdown", 0.3f);
            PulseDigits();
            countPlaySound = 0;
        }
        if (parts.cells) parts.cells->CheckAddTime();
        return;
    }
    CancelInvoke(TICK_NAME);
    running_ = false;
    if (parts.manager) {
        parts.manager->DecideEnd();
        parts.manager->SetTxtEnd(true, false);
    }
    // The pause flag is set at once, while the game over call follows a second later.
    app_.session.isPauseGame = true;
    tess::Ref<TimeCount> self(this);
    const unsigned run = run_;
    tess::tw::DelayedCall(
        1.0,
        [self, run] {
            // A new game started in the meantime has its own clock.
            if (self && self->run_ == run && self->parts.manager) self->parts.manager->GameOverFunction();
        },
        *this);
}

void TimeCount::AddTime(int n) {
    tess::Node* f = frame.get();
    if (!f) return;
    tess::Node& label = GetNode().GetScene().Instantiate(addTime, f);
    label.localPosition = {1.35f, 0.05f, -0.2f};
    label.SetActive(true);
    if (auto* t = label.GetComponent<tess::TextMesh>()) t->text = std::to_string(n);
    labels_.emplace_back(&label);
    tess::Ref<TimeCount> self(this);
    tess::Ref<tess::Node> made(&label);
    motion::LocalMoveY(label, 0.52f, 0.5, tess::Ease::OutBounce).OnComplete([self, made, n] {
        // The seconds count only when the label has risen, and not if the rules have already
        // credited them. The label is removed in either case.
        if (self && !self->app_.session.isGameOver && !self->rulesCredit_) {
            // Capped at maxTime: 115 s plus a bonus of 10 gives 120.
            self->countTimeLeft = std::min(self->countTimeLeft + static_cast<float>(n), self->maxTime);
            self->ShowTime();
        }
        if (tess::Node* l = made.get()) l->GetScene().Destroy(l);
    });
}

void TimeCount::TakeSecondsFromRules(int secondsLeft) {
    // Set before the comparison, so that labels stop adding seconds even when the clock already
    // agrees.
    rulesCredit_ = true;
    if (static_cast<float>(secondsLeft) == countTimeLeft) return;
    countTimeLeft = static_cast<float>(secondsLeft);
    ShowTime();
}

int TimeCount::PendingLabels() const {
    int k = 0;
    // Entries stay in the list until the next SetActive, so labels that are gone or about to go
    // are left out here.
    for (auto& ref : labels_)
        if (ref && !ref->IsDestroyPending()) ++k;
    return k;
}
