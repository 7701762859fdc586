#pragma once

#include "engine/scene/schema.h"

/// Keeps a display over an entity level and at its place above it while the entity turns to face its way, so that a
/// bar over a creature reads the same whichever way the creature looks. The node is level while this is enabled
/// (`Node::SetLevel`), so that nothing of it runs in each frame.
class CKeepUpright final : public engine::Component {
public:
    static void Describe(engine::Schema<CKeepUpright>& /*schema*/) {}

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void PlaceAtOffset();

    /// Where it stands from its parent, as the template placed it.
    engine::Vec3 m_v3Offset{};
};
