#pragma once

#include <memory>
#include <vector>

#include "engine/base/any.h"
#include "engine/scene/component.h"

namespace engine {

class Director;

/// One strand of a timeline. In content data `class` names its kind.
class Track : public Record {
public:
    static void Describe(Schema<Track>&) {}

    /// When its last clip ends.
    virtual float EndTime() const = 0;
    /// Shows the director's present time, `seconds` after the last one.
    virtual void Evaluate(Director& director, float seconds) = 0;
    virtual void OnPause() {}
    /// The run is over: put back what was changed, and be ready for another.
    virtual void OnStop() {}
};

/// Plays its tracks from time 0 to its duration, and then stops. Disabling it stops it too.
class Director : public Component {
public:
    static void Describe(Schema<Director>& schema);

    /// The given `duration`, or else the end of the last clip.
    float Duration() const;
    float PlayTime() const { return time_; }
    /// Is seen at the next evaluation.
    void SetPlayTime(float seconds);
    /// Shows the present time now. Signals and sounds come only while it plays.
    void Evaluate() { EvaluateTracks(0); }

    /// Goes on from the present time.
    void Play();
    void Pause();
    /// Does nothing unless it is paused.
    void Resume();
    /// Restores what the tracks have changed, goes back to time 0 and reports.
    void Stop();
    bool IsPlaying() const { return state_ == State::Playing; }

    /// Goes on while the game is paused.
    bool unscaled = false;
    bool playOnStart = false;
    Signal<> onPlayed;
    /// Not raised when the director is being destroyed.
    Signal<> onStopped;

private:
    friend void AdvanceDirectors();

    enum class State { Stopped, Playing, Paused };

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDisabled() override { Stop(); }

    void Advance();
    void EvaluateTracks(float seconds);

    std::vector<std::shared_ptr<Track>> tracks_;
    float duration_ = 0;
    float time_ = 0;
    State state_ = State::Stopped;
    /// Whether the tracks have something to restore.
    bool evaluated_ = false;
};

/// Moves each director that is playing on by its frame, scaled or not; one that a track stops stays stopped. The engine
/// does this once a frame.
void AdvanceDirectors();

}  // namespace engine
