#pragma once

#include "engine/scene/schema.h"

/// Keeps a display over an entity level and at its place above it while the entity turns to face its way, so that a
/// bar over a creature reads the same whichever way the creature looks.
class CKeepUpright final : public engine::Component {
public:
    static void Describe(engine::Schema<CKeepUpright>& /*schema*/) {}

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnParentChanged() override;
    void OnTransformChanged() override;
    void OnLateFrame() override;

    /// Where it stands from its parent, as the template placed it.
    engine::Vec3 m_v3Offset{};
    /// Its own placing moves it too, which is no reason to place it again.
    bool m_bPlacing = false;
};
