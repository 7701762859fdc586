#pragma once

#include <functional>
#include <string>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/tween/ease.h"

// A tween changes something over time:
//
//     tween::Kill(panel);
//     tween::Scale(panel, 1, 0.25f).With(Ease::OutBack).Unscaled().Then({this, &Shop::OnOpened});
//
// Its target is the first argument: the node for placements, else the component. It runs whether or not that is shown,
// and dies with it. It sets out from the value that it finds when its delay is over.

namespace engine {

class CanvasGroup;
class Image;
class Node;
class Slider;
class Text;
class Tintable;

/// Keep it as a Ref, which tests false once it has completed or been killed.
class Tween final : public Object {
public:
    /// A way that has been laid out from the value found at the start.
    struct Course {
        /// In the units that a speed counts.
        float length = 0;
        /// Takes the share of the way, which an ease may carry beyond 0..1.
        std::function<void(float)> show;
    };

    /// The general form; see the namespace `tween` for the usual ones.
    static Tween& Start(const Object& target, float seconds, std::function<Course()> layOut);

    /// The default is Ease::OutQuad.
    Tween& With(Ease ease);
    Tween& Linear() { return With(Ease::Linear); }
    /// Waits that long before it starts; a later call replaces the wait.
    Tween& After(float delaySeconds);
    /// Goes on while the game is paused.
    Tween& Unscaled(bool unscaled = true);
    /// What was given as its seconds is a speed: units, degrees or characters in a second.
    Tween& BySpeed();
    /// Adds a callback for after each change of the value, or for the completion.
    Tween& OnUpdate(Callback<> callback);
    /// Several completions run in the order they were added, on the frame it ends; not after `Kill`.
    Tween& Then(Callback<> callback);

    /// Ends it where it is, without the completion.
    void Kill();
    /// Jumps to the end and completes, even during the delay.
    void Complete();

private:
    friend class TweenList;

    Tween(const Object& target, float seconds, std::function<Course()> layOut);

    bool IsRunning() const { return IsAlive() && target_; }
    void Advance();
    void Begin();
    void Show(float time);

    Ref<const Object> target_;
    std::function<Course()> layOut_;
    Course course_;
    float seconds_;
    float delay_ = 0;
    double elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool bySpeed_ = false;
    bool completing_ = false;
    Signal<> onUpdate_;
    Signal<> onComplete_;
};

namespace tween {

/// Kill or complete the tweens of exactly this target; a node's do not include those of its components.
void Kill(const Object& target);
void Complete(const Object& target);
bool IsRunning(const Object& target);
/// Moves every tween on by one frame, in the order they were started; one that a callback starts waits for the next
/// frame. The engine does this once a frame.
void AdvanceAll();

Tween& Float(const Object& target, float from, float to, float seconds, std::function<void(float)> set);

/// In the world, in the parent's space, and by the anchored position.
Tween& Move(Node& node, Vec3 to, float seconds);
Tween& MoveLocal(Node& node, Vec3 to, float seconds);
Tween& MoveAnchored(Node& node, Vec2 to, float seconds);
/// To a local angle about z, the shorter way round.
Tween& Turn(Node& node, float degrees, float seconds);
Tween& Scale(Node& node, Vec3 to, float seconds);
Tween& Scale(Node& node, float to, float seconds);

Tween& Tint(Tintable& target, Color to, float seconds);
Tween& Fade(Tintable& target, float alpha, float seconds);
Tween& Fade(CanvasGroup& group, float alpha, float seconds);
Tween& Fill(Image& image, float amount, float seconds);
Tween& Slide(Slider& slider, float value, float seconds);
/// Shows more and more of the text, starting from none, or with `shownAtOnce` letters shown from the start; the whole
/// text takes as long either way. Tags stay whole and take no time.
Tween& Type(Text& label, std::string text, float seconds, std::size_t shownAtOnce = 0);
/// Sets the whole text at once and shows its letters one after another in their places, so that no word moves to the
/// next line as it grows. The same count of letters as `Type`.
Tween& Reveal(Text& label, std::string text, float seconds);

}  // namespace tween
}  // namespace engine
