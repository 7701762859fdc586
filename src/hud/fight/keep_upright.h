#pragma once

#include "engine/scene/schema.h"

/// Keeps a display over an entity level and at its place above it while the entity turns to face its way, so that a
/// bar over a creature reads the same whichever way the creature looks.
class CKeepUpright final : public engine::Component {
public:
    static void Describe(engine::Schema<CKeepUpright>& /*schema*/) {}

private:
    void OnCreated() override;
    void OnLateFrame() override;

    /// Where it stands from its parent, as the template placed it.
    engine::Vec3 m_v3Offset{};
};
