#pragma once

#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {

/// A tween of its own node that is set in data. Code may rewrite the fields and play it again.
///
///     TweenPlayer: {property: Alpha, value: 0, seconds: 2, start: Enabled, onComplete: [{hide: .}]}
class TweenPlayer final : public Component {
public:
    enum class Property {
        Color,     ///< To `color`.
        Alpha,     ///< To `value`; that of the node's CanvasGroup, if it has one.
        Fill,      ///< To `value`.
        Rotation,  ///< To `value`: local degrees about z.
        Scale,     ///< To `to`, as are the positions.
        Position,  ///< Local.
        AnchoredPosition,
    };
    /// When it plays by itself.
    enum class Start { Never, Created, Enabled };

    static void Describe(Schema<TweenPlayer>& schema);

    /// Stops the last play and sets out from the current value, with the fields as they are now.
    Tween& Play();
    /// Leaves the value where it is, and does not complete.
    void Stop();
    bool IsPlaying() const { return bool(running_); }

    void FindFaults(std::vector<std::string>& faults) const override;

    Property property = Property::Color;
    Color color;
    float value = 0;
    Vec2 to;
    float seconds = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    Start start = Start::Never;
    BoundCalls onComplete;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    bool HasSubject() const;
    Tween& Launch();

    Ref<Tween> running_;
};

}  // namespace engine
