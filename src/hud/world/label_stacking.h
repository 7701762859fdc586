#pragma once

#include <span>

#include "engine/base/math.h"
#include "engine/scene/schema.h"

/// How far a label must rise, in world units, to stand clear of every label before it that it would cover: each later
/// label climbs above the earlier ones in its way, which keep their places, with that gap between. Speech bubbles and
/// the labels over creatures stand apart by this one rule.
float LiftClearOfEarlier(const engine::Rect& box, std::span<const engine::Rect> listEarlier, float fGap);

/// A name label in the world that climbs above the stacked labels shown before it that it would cover, so that the
/// names of creatures who stand together can all be read, and above the player's character where it would sit on her;
/// it settles back once they are gone.
class CStackedWorldLabel : public engine::Component {
public:
    static void Describe(engine::Schema<CStackedWorldLabel>& /*schema*/) {}

    /// What the label and its plate cover now, in world units.
    engine::Rect Box() const;
    /// How far it stands above its own place now, in world units.
    float lift() const { return m_fLift; }

private:
    void OnCreated() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    void SetLift(float fLift);

    /// Where it stands over its owner when nothing is in its way, in its parent's units.
    engine::Vec3 m_v3Place{};
    float m_fLift = 0;
};
