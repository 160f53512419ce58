/*
 * Moves values along a timeline. The manager adds the frame's duration to each active tween's
 * elapsed time; GotoTime takes off the delay, folds the rest into loops and hands the position
 * within one play to the subclass's Apply. A sequence is itself a tween whose Apply drives its
 * children through the same GotoTime. Ended tweens stay listed until a sweep, which waits while an
 * advance is running.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <limits>

namespace tess {
namespace {
// Frame steps are sums of 1/60 s: compare times with a little slack so "after 0.5 s" lands on frame 30.
constexpr double kEps = 1e-6;
}  // namespace

Tween& Tween::SetTarget(const Object* target) {
    hasTarget_ = target != nullptr;
    targetKey_ = target;
    targetLife_ = target ? target->Life() : std::weak_ptr<const void>{};
    return *this;
}

bool Tween::TargetAlive() const { return !hasTarget_ || !targetLife_.expired(); }

bool Tween::IsActive() const { return !killed_ && !completed_ && TargetAlive(); }

double Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + BaseDuration() * loops_;
}

float Tween::EasedProgress(double local) const {
    const double base = BaseDuration();
    // A play of no length counts as finished, which also avoids dividing by zero.
    const float p = base <= kEps ? 1.0f : static_cast<float>(local / base);
    return Evaluate(ease_, p);
}

bool Tween::GotoTime(double t, bool runCallbacks) {
    if (completed_ || killed_) return false;
    elapsed_ = t;
    if (t + kEps < delay_) return false;
    if (!started_) {
        started_ = true;
        Startup();
    }
    const double base = BaseDuration();
    const double local = std::max(0.0, t - delay_);
    bool done = false;
    if (base <= kEps) {
        Apply(0);
        done = true;
    } else {
        // With base 0.5 and 3 loops, local 1.2 gives loop 2 at 0.2, while 1.5 gives loop 3, which
        // is pulled back to the end of loop 2 and marked done. The slack can make the remainder
        // slightly negative, hence the clamp below.
        int loop = static_cast<int>(std::floor((local + kEps) / base));
        double in = local - loop * base;
        if (loops_ > 0 && loop >= loops_) {
            loop = loops_ - 1;
            in = base;
            done = true;
        }
        in = std::clamp(in, 0.0, base);
        while (completedLoops_ < loop) {
            // Finish the play that just ended, then begin the next one.
            const bool wasReversed = loopType_ == LoopType::Yoyo && (completedLoops_ % 2 == 1);
            Apply(wasReversed ? 0 : base);
            ++completedLoops_;
            if (loopType_ == LoopType::Restart) OnLoopRestart();
            if (killed_) return false;
        }
        const bool reversed = loopType_ == LoopType::Yoyo && (loop % 2 == 1);
        Apply(reversed ? base - in : in);
    }
    if (runCallbacks && onUpdate_ && !killed_) onUpdate_();
    if (done && !killed_) {
        // Set before the callback, so a Kill(true) from inside it finds the tween inactive and
        // cannot complete it twice.
        completed_ = true;
        if (runCallbacks && onComplete_) onComplete_();
    }
    return done;
}

void Tween::CompleteNow() {
    if (!IsActive()) return;
    if (loops_ < 0) return;  // an endless loop has no end to jump to
    // One jump runs all that remains: Startup if still delayed, the outstanding plays, then the
    // callbacks.
    GotoTime(TotalDuration() + kEps);
}

void Tween::Kill(bool complete) {
    if (complete) CompleteNow();
    killed_ = true;
}

ShakeTween::ShakeTween(std::function<float()> get, std::function<void(float)> set, double duration, float strength,
                       int vibrato, float randomness, bool fadeOut, std::vector<float> randomUnits)
    : get_(std::move(get)), set_(std::move(set)), duration_(duration < 0 ? 0 : duration) {
    // Vibrato 10 over 0.5 s gives 5 segments and 6 keys, the last left at 0. With strength 10,
    // fade-out, randomness 90 and unit 0.5, key 1 is -10 * 0.8 * (1 - 0.5 * 0.5) = -6.
    const int segments = std::max(2, static_cast<int>(vibrato * duration));
    keys_.resize(segments + 1, 0.0f);
    const float variation = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    for (int k = 0; k < segments; ++k) {
        const float fade = fadeOut ? static_cast<float>(segments - k) / segments : 1.0f;
        const float unit = k < static_cast<int>(randomUnits.size()) ? randomUnits[k] : 0.5f;
        const float sign = (k % 2 == 0) ? 1.0f : -1.0f;
        keys_[k] = sign * strength * fade * (1.0f - variation * unit);
    }
    keys_[0] = 0;  // starts where it is, swings, ends where it began
}

void ShakeTween::Startup() { base_ = get_(); }

void ShakeTween::Apply(double local) {
    const int segments = static_cast<int>(keys_.size()) - 1;
    // At 0.25 s of 0.5 s with 5 segments p is 2.5, halfway between keys 2 and 3.
    const double p = duration_ <= kEps ? segments : local / duration_ * segments;
    const int k = std::clamp(static_cast<int>(std::floor(p)), 0, segments);
    if (k >= segments) {
        set_(base_ + keys_[segments]);
        return;
    }
    const float f = static_cast<float>(p - k);
    set_(base_ + Lerp(keys_[k], keys_[k + 1], f));
}

void Sequence::Add(double at, std::shared_ptr<Tween> t) {
    if (!t) return;
    t->nested_ = true;
    t->fresh_ = false;
    // An endless child counts for its delay and one play, since its total would be infinite. The
    // length is taken here, so later changes to the child's delay or loops do not alter it.
    duration_ = std::max(duration_, at + (t->IsInfinite() ? t->Duration() + t->delay_ : t->TotalDuration()));
    entries_.push_back(Entry{at, std::move(t), {}, false});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> t) {
    // Remembered before Add moves the end: after appending 0.5 s and then 0.3 s, a Join starts at
    // 0.5.
    lastAppendAt_ = duration_;
    Add(duration_, std::move(t));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> t) {
    Add(lastAppendAt_, std::move(t));
    return *this;
}

Sequence& Sequence::Insert(double at, std::shared_ptr<Tween> t) {
    Add(at, std::move(t));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) { return InsertCallback(duration_, std::move(f)); }

Sequence& Sequence::InsertCallback(double at, std::function<void()> f) {
    duration_ = std::max(duration_, at);
    entries_.push_back(Entry{at, nullptr, std::move(f), false});
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    duration_ += std::max(0.0, seconds);
    return *this;
}

// Entries run in the order they were added, not by time. Children get time relative to their own
// start, callbacks fire once per play, and a kill from inside an entry ends the pass.
void Sequence::Apply(double local) {
    lastApplied_ = local;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (local + kEps < e.at) continue;
        if (e.tween) {
            if (e.tween->TargetAlive()) e.tween->GotoTime(local - e.at);
        } else if (!e.fired) {
            e.fired = true;
            if (e.callback) e.callback();
        }
        if (killed_) return;
    }
}

void Sequence::OnLoopRestart() {
    // Rewind later children first, so the earliest start values win, as a fresh play would show them.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        it->fired = false;
        if (!it->tween) continue;
        Tween& t = *it->tween;
        // Apply is called directly because GotoTime refuses completed tweens. started_ stays set,
        // so the start values of the first play are reused: for children moving one value 0 to 1
        // and then 1 to 2, the rewind sets 1, then 0.
        if (t.started_ && t.TargetAlive()) t.Apply(0);
        t.completed_ = false;
        t.completedLoops_ = 0;
        t.elapsed_ = 0;
    }
}

void TweenManager::Register(std::shared_ptr<Tween> t) {
    // True between BeginFrame and Advance, so such a tween skips the coming Advance; one made
    // later in the frame needs no skip, as its first Advance is already the next frame's.
    t->fresh_ = inFrame_;
    list_.push_back(std::move(t));
}

Tween& TweenManager::DelayedCall(double delay, std::function<void()> f, const Object* target) {
    auto t = std::make_shared<DelayedCallTween>();
    t->SetDelay(delay).OnComplete(std::move(f));
    if (target) t->SetTarget(target);
    return Add(std::move(t));
}

std::shared_ptr<Sequence> TweenManager::NewSequence() {
    auto s = std::make_shared<Sequence>();
    Register(s);
    return s;
}

void TweenManager::Advance(double dt) {
    inFrame_ = false;
    // The list keeps every tween alive while it advances: sweeping waits until the pass is over.
    ++advancing_;
    // Callbacks may register tweens during the pass; the fixed count leaves those for the next
    // one. The raw pointer survives growth of list_ because the tweens themselves do not move.
    const size_t n = list_.size();
    for (size_t i = 0; i < n && i < list_.size(); ++i) {
        Tween* t = list_[i].get();
        if (!t->IsActive()) continue;
        if (t->fresh_) {
            t->fresh_ = false;
            continue;
        }
        if (t->paused_) continue;
        t->GotoTime(t->elapsed_ + dt);
    }
    --advancing_;
    Sweep();
}

void TweenManager::Sweep() {
    if (advancing_ > 0) return;
    list_.erase(std::remove_if(list_.begin(), list_.end(),
                               [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); }),
                list_.end());
}

int TweenManager::Kill(const void* targetKey, bool complete) {
    // Tweens without a target have a null key, so without this check null would end all of them.
    if (!targetKey) return 0;
    int killed = 0;
    // Completion callbacks may register tweens and grow list_, so the loop walks a copy. IsActive
    // is checked at each turn because an earlier callback may have ended a later tween.
    const auto snapshot = list_;
    for (const auto& t : snapshot) {
        if (t->targetKey_ == targetKey && t->IsActive()) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const auto snapshot = list_;
    for (const auto& t : snapshot) {
        if (t->IsActive()) t->Kill(complete);
    }
    // Whatever the completion callbacks started belongs to what was just ended.
    for (const auto& t : list_) t->killed_ = true;
    Sweep();
}

void TweenManager::PauseAll() {
    for (const auto& t : list_)
        if (t->IsActive()) t->paused_ = true;
}

void TweenManager::PlayAll() {
    // Also resumes tweens that were paused one by one through Pause.
    for (const auto& t : list_) t->paused_ = false;
}

bool TweenManager::IsTweening(const void* targetKey) const {
    return std::any_of(list_.begin(), list_.end(),
                       [&](const std::shared_ptr<Tween>& t) { return t->targetKey_ == targetKey && t->IsActive(); });
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(list_.begin(), list_.end(), [](const std::shared_ptr<Tween>& t) { return t->IsActive(); }));
}

}  // namespace tess
