#pragma once

#include <memory>

#include "engine/base/signal.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"

namespace engine {
class Template;
}

/// Makes the noises of its object: attacks, tool strikes and footsteps. Each noise flashes a ring on the small map and
/// reaches every enabled listener within its radius.
class CNoiseSource final : public engine::Component {
public:
    static void Describe(engine::Schema<CNoiseSource>& schema);

    /// Every noise of every source, with the source's object and the radius in world units. One list for the whole
    /// game, so that a listener need not know the sources.
    static engine::Signal<engine::Node*, float>& onNoisePlay();

    /// One noise of this radius at the source's position.
    void PlayOneShot(float fRadius);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    /// The small map's ring; null when the template was not found.
    std::shared_ptr<engine::Template> m_pAsset;
};

/// Lets a creature hear noises: while enabled, it tells its receivers of every noise whose radius reaches it.
class CNoiseListener final : public engine::Component {
public:
    static void Describe(engine::Schema<CNoiseListener>& schema);

    /// Set in data; runs before the code receivers.
    engine::BoundCalls onReceiveEvent;
    /// The creature's machine and its listening transitions, with the noise's source object.
    engine::Signal<engine::Node*> onReceiveNoise;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnNoisePlay(engine::Node* pSource, float fRadius);

    engine::Subscriptions m_subscriptions;
};
