#include "Scripts/items/TimeCount.h"

#include <algorithm>
#include <cmath>

#include "Scripts/board/BoardSprites.h"
#include "Scripts/board/Data.h"
#include "Scripts/board/Cells.h"
#include "Scripts/context/AppContext.h"
#include "Scripts/flow/Manager.h"
#include "Scripts/sound/SoundManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Tweens.h"

namespace {
std::string Whole(float seconds) { return std::to_string(static_cast<int>(std::lround(seconds))); }
}  // namespace

void TimeCount::Awake() {
    if (instance && instance != this) {
        GetNode().GetScene().Destroy(&GetNode());
        return;
    }
    instance = this;
}

void TimeCount::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TimeCount::BuildDefault(tess::Node& parent, tess::Vec3 localPosition) {
    tess::Scene& scene = GetNode().GetScene();
    tess::Node& f = scene.CreateNode("TimeFrame", &parent);
    f.localPosition = localPosition;
    // The clock icon sits on the centre, where collected bonuses land.
    tess::Node& icon = f.CreateChild("Clock");
    icon.AddComponent<tess::SpriteRenderer>().sprite = BoardSprites::Get("time_bonus");
    icon.SetLocalScale(0.6f);
    tess::Node& back = f.CreateChild("BarBack");
    back.localPosition = {0.45f + BAR_WIDTH / 2, 0, 0.05f};
    auto& backSpr = back.AddComponent<tess::SpriteRenderer>();
    backSpr.sprite = BoardSprites::Get("white");
    backSpr.color = tess::Color(0, 0, 0, 0.35f);
    backSpr.size = {BAR_WIDTH, BAR_HEIGHT};
    tess::Node& bar = f.CreateChild("Bar");
    auto& barSpr = bar.AddComponent<tess::SpriteRenderer>();
    barSpr.sprite = BoardSprites::Get("white");
    barSpr.color = tess::Color::FromBytes(80, 220, 140, 255);
    tess::Node& txt = f.CreateChild("TxtTime");
    txt.localPosition = {0.45f + BAR_WIDTH / 2, 0, -0.05f};
    auto& text = txt.AddComponent<tess::TextMesh>();
    text.characterSize = 0.14f;
    text.fontSize = 24;
    frame = tess::Ref<tess::Node>(&f);
    txtTime = &text;
    sprRender = &barSpr;
    barLeft = 0.45f;
    addTime = {"AddTime", [](tess::Node& n) {
                   auto& t = n.AddComponent<tess::TextMesh>();
                   t.characterSize = 0.14f;
                   t.fontSize = 24;
                   t.color = tess::Color::FromBytes(255, 236, 120, 255);
               }};
    f.SetActive(false);
}

void TimeCount::ShowTime() {
    if (txtTime) txtTime->text = Whole(countTimeLeft);
    if (sprRender) {
        const float width = BAR_WIDTH * std::max(countTimeLeft, 0.0f) / maxTime;
        sprRender->size = {width, BAR_HEIGHT};
        tess::Node& bar = sprRender->GetNode();
        bar.localPosition = {barLeft + width / 2, 0, 0};
        // A zero-size sprite would draw at its own size.
        sprRender->enabled = width > 0;
    }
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
    ++run_;
    CancelInvoke(TICK_NAME);
    for (auto& ref : labels_)
        if (tess::Node* n = ref.get()) n->GetScene().Destroy(n);
    labels_.clear();
    countTimeLeft = seconds;
    ShowTime();
    holds_ &= ~static_cast<unsigned>(ClockHold::GameEnded);
    running_ = isActive;
    untilTick_ = FIRST_TICK;
    Resume();
}

void TimeCount::Hold(ClockHold reason, bool held) {
    const bool wasHeld = IsHeld();
    const auto bit = static_cast<unsigned>(reason);
    holds_ = held ? holds_ | bit : holds_ & ~bit;
    if (!wasHeld && IsHeld()) {
        if (const auto due = InvokeDueIn(TICK_NAME)) untilTick_ = std::clamp(*due, 0.0, FIRST_TICK);
        CancelInvoke(TICK_NAME);
    } else if (wasHeld && !IsHeld()) {
        Resume();
    }
}

void TimeCount::StepTime() {
    if (countTimeLeft > 0) {
        countTimeLeft -= 1;
        ShowTime();
        if (countTimeLeft > 10) {
            app_.sound.PlaySound("ReliveCountdown", 0.3f);
        } else if (countTimeLeft == 10) {
            app_.sound.PlaySound("Countdown", 0.3f);
            countPlaySound = 0;
        } else if (++countPlaySound >= 4) {
            app_.sound.PlaySound("Countdown", 0.3f);
            countPlaySound = 0;
        }
        if (Cells::instance) Cells::instance->CheckAddTime();
        return;
    }
    CancelInvoke(TICK_NAME);
    running_ = false;
    if (Manager::instance) {
        Manager::instance->DecideEnd();
        Manager::instance->SetTxtEnd(true, false);
    }
    Data::isPauseGame = true;
    tess::Ref<TimeCount> self(this);
    const unsigned run = run_;
    tess::tw::DelayedCall(1.0, [self, run] {
        // A new game started in the meantime has its own clock.
        if (self && self->run_ == run && Manager::instance) Manager::instance->GameOverFunction();
    }, this);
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
    tess::tw::LocalMoveY(label, 0.52f, 0.5).SetEase(tess::Ease::OutBounce).OnComplete([self, made, n] {
        if (self && !Data::isGameOver) {
            self->countTimeLeft = std::min(self->countTimeLeft + static_cast<float>(n), self->maxTime);
            self->ShowTime();
        }
        if (tess::Node* l = made.get()) l->GetScene().Destroy(l);
    });
}

int TimeCount::PendingLabels() const {
    int k = 0;
    for (auto& ref : labels_)
        if (ref && !ref->IsDestroyPending()) ++k;
    return k;
}
