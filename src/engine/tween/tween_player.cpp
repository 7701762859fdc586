/*
 * Turns fields set in data into one tween on the player's own node. The creation and enabling
 * hooks, or code, call Play, which stops the last run, has Launch choose the tween for the
 * property, and then puts ease, delay, clock and completion on it. The tween is kept in running_,
 * through which Stop and destruction end it.
 */
#include "engine/tween/tween_player.h"

#include "engine/canvas/image.h"
#include "engine/scene/schema.h"

namespace engine {

void TweenPlayer::Describe(Schema<TweenPlayer>& schema) {
    schema.Field("property", &TweenPlayer::property);
    schema.Field("color", &TweenPlayer::color);
    schema.Field("value", &TweenPlayer::value);
    schema.Field("to", &TweenPlayer::to);
    schema.Field("seconds", &TweenPlayer::seconds);
    schema.Field("delay", &TweenPlayer::delay);
    schema.Field("ease", &TweenPlayer::ease);
    schema.Field("unscaled", &TweenPlayer::unscaled);
    schema.Field("start", &TweenPlayer::start);
    schema.Field("onComplete", &TweenPlayer::onComplete);
    schema.Method("Play", &TweenPlayer::Play);
    schema.Method("Stop", &TweenPlayer::Stop);
}

Tween& TweenPlayer::Play() {
    Stop();
    running_ = &Launch();
    return running_->With(ease).After(delay).Unscaled(unscaled).Then({this, [this] { onComplete(); }});
}

void TweenPlayer::Stop() {
    // Play comes through here before a first tween exists, so an empty ref has to pass.
    if (running_) running_->Kill();
}

void TweenPlayer::FindFaults(std::vector<std::string>& faults) const {
    if (!HasSubject()) faults.push_back("nothing on the node has the property " + std::string(EnumName(property)));
}

void TweenPlayer::OnCreated() {
    // A play that code began before this hook is left to run, not restarted.
    if (start == Start::Created && !running_) Play();
}

void TweenPlayer::OnEnabled() {
    if (start == Start::Enabled) Play();
}

void TweenPlayer::OnDestroyed() {
    Stop();
}

bool TweenPlayer::HasSubject() const {
    const Node& node = GetNode();
    switch (property) {
        case Property::Color: return node.Get<Tintable>();
        case Property::Alpha: return node.Get<CanvasGroup>() || node.Get<Tintable>();
        case Property::Fill: return node.Get<Image>();
        default: return true;
    }
}

Tween& TweenPlayer::Launch() {
    Node& node = GetNode();
    // This check lets the cases below dereference what they look up, so a property that needs a
    // component must be listed in both switches.
    if (HasSubject()) {
        switch (property) {
            case Property::Color: return tween::Tint(*node.Get<Tintable>(), color, seconds);
            case Property::Alpha:
                if (auto* group = node.Get<CanvasGroup>()) return tween::Fade(*group, value, seconds);
                return tween::Fade(*node.Get<Tintable>(), value, seconds);
            case Property::Fill: return tween::Fill(*node.Get<Image>(), value, seconds);
            case Property::Rotation: return tween::Turn(node, value, seconds);
            // `to` has no z, so the node's own is kept: {2, 2} on a node scaled {1, 1, 1} ends at
            // {2, 2, 1}.
            case Property::Scale: return tween::Scale(node, ToVec3(to, node.LocalScale().z), seconds);
            case Property::Position: return tween::MoveLocal(node, ToVec3(to, node.LocalPosition().z), seconds);
            case Property::AnchoredPosition: return tween::MoveAnchored(node, to, seconds);
        }
    }
    // With nothing to change, it still takes its time and completes.
    return Tween::Start(*this, seconds, [] { return Tween::Course{}; });
}

}  // namespace engine
