#pragma once
// Tweens, sequences and delayed calls on the real-time animation clock.
//
// Every tween is advanced by TweenManager once per frame with the frame's real duration; only
// PauseAll holds them. A tween bound to a target (SetTarget) dies silently with it: no callback runs
// once the target has been freed. A tween created during a frame gets its first advance in the next
// frame, so "after d seconds" means the first frame whose clock is at least d past the creating frame.
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace tess {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& SetDelay(double seconds) {
        delay_ = seconds < 0 ? 0 : seconds;
        return *this;
    }
    // loops: total number of plays; -1 plays forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        loops_ = loops == 0 ? 1 : loops;
        loopType_ = type;
        return *this;
    }
    Tween& OnUpdate(std::function<void()> f) {
        onUpdate_ = std::move(f);
        return *this;
    }
    Tween& OnComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }
    // Binds the tween's lifetime to target; Kill(target) finds it by that key.
    Tween& SetTarget(const Object* target);

    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    bool IsActive() const;  // neither killed nor completed, and its target alive
    bool IsPlaying() const { return IsActive() && !paused_; }
    bool IsInfinite() const { return loops_ < 0; }
    double Duration() const { return BaseDuration(); }
    double TotalDuration() const;  // delay + every loop; infinite for endless loops
    double Elapsed() const { return elapsed_; }
    const void* TargetKey() const { return targetKey_; }
    Ease GetEase() const { return ease_; }

protected:
    virtual double BaseDuration() const = 0;
    // Called once, when the delay has passed: capture start values here.
    virtual void Startup() {}
    // Applies the state at `local` seconds into one play (0..BaseDuration); reversed for yoyo.
    virtual void Apply(double local) = 0;
    // A sequence restarts its children; plain tweens need nothing.
    virtual void OnLoopRestart() {}

    float EasedProgress(double local) const;

private:
    friend class TweenManager;
    friend class Sequence;

    // Moves the tween to absolute time t (delay included). Returns true when it completed now.
    bool GotoTime(double t, bool runCallbacks = true);
    void CompleteNow();
    bool TargetAlive() const;

    Ease ease_ = Ease::Default;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onUpdate_, onComplete_;

    bool hasTarget_ = false;
    const void* targetKey_ = nullptr;
    std::weak_ptr<const void> targetLife_;

    double elapsed_ = 0;
    int completedLoops_ = 0;
    bool started_ = false, completed_ = false, killed_ = false, paused_ = false;
    bool fresh_ = true;  // created this frame: skips the frame's advance
    bool nested_ = false;
};

// A value tween over getter/setter: the start value is read when the delay has passed.
template <class T>
class PropertyTween : public Tween {
public:
    PropertyTween(std::function<T()> get, std::function<void(const T&)> set, T to, double duration)
        : get_(std::move(get)), set_(std::move(set)), to_(to), duration_(duration < 0 ? 0 : duration) {}
    PropertyTween& From(T from) {
        from_ = from;
        hasFrom_ = true;
        return *this;
    }

protected:
    double BaseDuration() const override { return duration_; }
    void Startup() override {
        if (!hasFrom_) from_ = get_();
    }
    void Apply(double local) override { set_(Mix(from_, to_, EasedProgress(local))); }

private:
    static T Mix(const T& a, const T& b, float e) {
        if constexpr (std::is_same_v<T, int>) {
            return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(e)));
        } else {
            return Lerp(a, b, e);
        }
    }
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_{}, to_{};
    bool hasFrom_ = false;
    double duration_;
};

// A callback after a delay (a tween of no duration).
class DelayedCallTween : public Tween {
protected:
    double BaseDuration() const override { return 0; }
    void Apply(double) override {}
};

// Rotation shake about the depth axis: random swings that fade out and end where they began.
class ShakeTween : public Tween {
public:
    ShakeTween(std::function<float()> get, std::function<void(float)> set, double duration, float strength, int vibrato,
               float randomness, bool fadeOut, std::vector<float> randomUnits);

protected:
    double BaseDuration() const override { return duration_; }
    void Startup() override;
    void Apply(double local) override;

private:
    std::function<float()> get_;
    std::function<void(float)> set_;
    double duration_;
    float base_ = 0;
    std::vector<float> keys_;  // offsets at evenly spaced times, last one 0
};

class Sequence : public Tween {
public:
    Sequence& Append(std::shared_ptr<Tween> t);
    Sequence& Join(std::shared_ptr<Tween> t);  // starts with the previously appended one
    Sequence& Insert(double at, std::shared_ptr<Tween> t);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(double at, std::function<void()> f);
    Sequence& AppendInterval(double seconds);

protected:
    double BaseDuration() const override { return duration_; }
    void Apply(double local) override;
    void OnLoopRestart() override;

private:
    struct Entry {
        double at = 0;
        std::shared_ptr<Tween> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    void Add(double at, std::shared_ptr<Tween> t);
    std::vector<Entry> entries_;
    double duration_ = 0, lastAppendAt_ = 0, lastApplied_ = -1;
};

// Handle for callers that keep a tween (the guide hand's loop, a count-up): safe after it ended.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(const std::shared_ptr<Tween>& t) : t_(t) {}
    void Kill(bool complete = false) {
        if (auto t = t_.lock()) t->Kill(complete);
    }
    bool IsActive() const {
        auto t = t_.lock();
        return t && t->IsActive();
    }
    std::shared_ptr<Tween> Lock() const { return t_.lock(); }

private:
    std::weak_ptr<Tween> t_;
};

class TweenManager {
public:
    // Registers a tween built by the caller; returns it for chaining.
    template <class T>
    T& Add(std::shared_ptr<T> t) {
        T& ref = *t;
        Register(std::move(t));
        return ref;
    }
    Tween& DelayedCall(double delay, std::function<void()> f, const Object* target = nullptr);
    std::shared_ptr<Sequence> NewSequence();  // registered and returned

    // The engine calls this at the start of each frame: tweens made before this frame's Advance
    // skip that Advance, so their first step is the next frame's duration.
    void BeginFrame() { inFrame_ = true; }
    void Advance(double dt);

    int Kill(const void* targetKey, bool complete = false);
    void KillAll(bool complete = false);
    // Brings every tween and delayed call to its end (completion callbacks run) and stops them all;
    // anything started by those callbacks is stopped as well.
    void CompleteAll() { KillAll(true); }
    void PauseAll();
    void PlayAll();
    bool IsTweening(const void* targetKey) const;
    size_t ActiveCount() const;

private:
    void Register(std::shared_ptr<Tween> t);
    void Sweep();
    std::vector<std::shared_ptr<Tween>> list_;
    bool inFrame_ = false;
    int advancing_ = 0;
};

}  // namespace tess
