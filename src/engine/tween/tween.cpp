/*
 * Runs tweens from start to completion. Start gives a new one to the global TweenList, which holds
 * it under its target's identity and ticks it in starting order. Advance counts the time, and once
 * the delay is over calls Begin, which lays out the course a single time, and then Show, or
 * Complete at the end. Leaving the list ends a tween, and callbacks may cause that at many points,
 * hence the checks of IsRunning.
 */
#include "engine/tween/tween.h"

#include <map>

#include "engine/base/globals.h"
#include "engine/scene/clock.h"
#include "engine/scene/guarded.h"
#include "engine/scene/time.h"

namespace engine {

/// Owns the tweens, and runs them in the order in which they were started.
class TweenList {
public:
    Tween& Add(Owned<Tween> tween) {
        Tween& added = *tween;
        order_.push_back(&added);
        byTarget_.emplace(added.target_.Identity(), std::move(tween));
        return added;
    }

    void Remove(const Tween& tween) {
        // The identity has to be available even when the target is gone, since Advance kills such
        // tweens through here. A tween that is no longer held is passed over.
        const auto [first, last] = byTarget_.equal_range(tween.target_.Identity());
        const auto held = std::find_if(first, last, [&](const auto& entry) { return entry.second == &tween; });
        if (held != last) byTarget_.erase(held);
    }

    // Returns a separate list, so that callers can kill tweens while they go through it.
    std::vector<Tween*> Of(const Object& target) const {
        std::vector<Tween*> found;
        const auto [first, last] = byTarget_.equal_range(target.Identity());
        for (auto held = first; held != last; ++held) found.push_back(held->second.Get());
        return found;
    }

    /// What a callback starts waits for the next tick.
    void Tick() {
        std::erase(order_, nullptr);
        // Copied because callbacks may add to order_. The handles are tested one by one, as an
        // earlier tween may have killed a later one.
        for (const Ref<Tween>& handle : std::vector(order_)) {
            if (Tween* tween = handle.Get()) Guarded(nullptr, [tween] { tween->Advance(); });
        }
    }

private:
    std::multimap<ObjectId, Owned<Tween>> byTarget_;
    // Does not own. Entries of ended tweens stay until the next Tick clears them.
    std::vector<Ref<Tween>> order_;
};

Tween::Tween(const Object& target, float seconds, std::function<Course()> layOut)
    : target_(&target), layOut_(std::move(layOut)), seconds_(seconds) {}

Tween& Tween::Start(const Object& target, float seconds, std::function<Course()> layOut) {
    return Global<TweenList>().Add(Owned<Tween>(new Tween(target, seconds, std::move(layOut))));
}

Tween& Tween::With(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::After(float delaySeconds) {
    delay_ = delaySeconds;
    return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::BySpeed() {
    bySpeed_ = true;
    return *this;
}

Tween& Tween::OnUpdate(Callback<> callback) {
    onUpdate_.Add(std::move(callback));
    return *this;
}

Tween& Tween::Then(Callback<> callback) {
    onComplete_.Add(std::move(callback));
    return *this;
}

void Tween::Kill() {
    if (TweenList* list = FindGlobal<TweenList>()) list->Remove(*this);
}

void Tween::Complete() {
    // The flag turns away a second call from within an update callback.
    if (!IsRunning() || std::exchange(completing_, true)) return;
    Guarded(nullptr, [this] {
        // Needed when this is called during the delay, before there is a course.
        Begin();
        Show(1);
    });
    // The last update may have killed it or its target.
    const bool completes = IsRunning();
    // Comes before the completion callbacks, so that they no longer find this tween among those of
    // its target.
    Kill();
    if (completes) Guarded(nullptr, [this] { onComplete_(); });
}

void Tween::Advance() {
    if (!target_) return Kill();
    const float delta = unscaled_ ? Time::UnscaledDelta() : Time::Delta();
    if (delta <= 0) return;
    elapsed_ += delta;
    if (!HasCome(delay_, elapsed_)) return;

    Begin();
    // Tested after Begin, which may change seconds_. With a delay of 0.5 and 1 second, 0.75 shows
    // a quarter of the time and 1.5 completes. Zero seconds end here, before the division.
    if (HasCome(delay_ + seconds_, elapsed_)) return Complete();
    Show(float(elapsed_ - delay_) / seconds_);
}

void Tween::Begin() {
    if (!layOut_) return;
    // Emptied before the call, so that the course is laid out once.
    course_ = std::exchange(layOut_, nullptr)();
    // A length of 10 at speed 5 takes 2 seconds; a speed of 0 or less completes at once.
    if (bySpeed_) seconds_ = seconds_ > 0 ? course_.length / seconds_ : 0;
}

void Tween::Show(float time) {
    if (course_.show) course_.show(Eased(ease_, time));
    if (IsRunning()) onUpdate_();
}

void tween::Kill(const Object& target) {
    const TweenList* list = FindGlobal<TweenList>();
    if (!list) return;
    for (Tween* running : list->Of(target)) running->Kill();
}

void tween::Complete(const Object& target) {
    for (Tween* running : Global<TweenList>().Of(target)) running->Complete();
}

bool tween::IsRunning(const Object& target) {
    return !Global<TweenList>().Of(target).empty();
}

void tween::AdvanceAll() {
    Global<TweenList>().Tick();
}

}  // namespace engine
