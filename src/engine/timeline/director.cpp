/*
 * Moves timelines on by the frame. A director joins a global list on creation, and
 * AdvanceDirectors goes over that list: one that plays adds the frame's seconds to its time, has
 * its tracks show it, and stops on reaching its duration. A track may call Stop in the middle of
 * this, so evaluated_ is both the mark that there is something to restore and the sign to leave
 * the remaining tracks alone.
 */
#include "engine/timeline/director.h"

#include "engine/base/globals.h"
#include "engine/scene/registry.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

struct Directors {
    std::vector<Ref<Director>> list;
};

}  // namespace

void Director::Describe(Schema<Director>& schema) {
    schema.Field("duration", &Director::duration_);
    schema.Field("unscaled", &Director::unscaled);
    schema.Field("playOnStart", &Director::playOnStart);
    schema.Field("tracks", &Director::tracks_);
    schema.Method("Play", &Director::Play);
    schema.Method("Pause", &Director::Pause);
    schema.Method("Resume", &Director::Resume);
    schema.Method("Stop", &Director::Stop);
}

void Director::OnCreated() {
    Global<Directors>().list.push_back(this);
}

void Director::OnFirstFrame() {
    if (playOnStart) Play();
}

float Director::Duration() const {
    if (duration_ > 0) return duration_;
    float end = 0;
    for (const auto& track : tracks_) end = std::max(end, track->EndTime());
    return end;
}

void Director::SetPlayTime(float seconds) {
    // A step past the end lands on it: with a duration of 5, 4.99 + 0.02 becomes 5, which the
    // tracks still see before Advance stops.
    time_ = std::clamp(seconds, 0.0f, Duration());
}

void Director::Play() {
    // From a pause this goes on without onPlayed.
    if (std::exchange(state_, State::Playing) == State::Stopped) onPlayed();
}

void Director::Pause() {
    if (!IsPlaying()) return;
    state_ = State::Paused;
    for (const auto& track : tracks_) track->OnPause();
}

void Director::Resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void Director::Stop() {
    const bool wasRunning = std::exchange(state_, State::Stopped) != State::Stopped;
    time_ = 0;
    // True after an Evaluate while stopped too, so that is restored without onStopped. Cleared
    // first, so that a nested Stop restores nothing twice.
    if (std::exchange(evaluated_, false)) {
        for (const auto& track : tracks_) track->OnStop();
    }
    if (wasRunning && !GetNode().IsDoomed()) onStopped();
}

void Director::Advance() {
    const float seconds = unscaled ? Time::UnscaledDelta() : Time::Delta();
    SetPlayTime(time_ + seconds);
    EvaluateTracks(seconds);
    if (IsPlaying() && time_ >= Duration()) Stop();
}

void Director::EvaluateTracks(float seconds) {
    evaluated_ = true;
    // A track may stop the director, and then the others must stay restored.
    for (const auto& track : tracks_) {
        if (evaluated_) track->Evaluate(*this, seconds);
    }
}

void AdvanceDirectors() {
    auto& directors = Global<Directors>().list;
    std::erase(directors, nullptr);
    // A copy, because a director created during the loop is appended to the list.
    for (const Ref<Director>& director : std::vector(directors)) {
        if (!director || !director->IsActiveAndEnabled() || !director->IsPlaying()) continue;
        Guarded(director.Get(), [&] { director->Advance(); });
    }
}

}  // namespace engine
