#pragma once

#include <vector>

#include "engine/scene/schema.h"

namespace engine {
class Node;
}

/// Keeps a display over an entity level and at its place above it while the entity turns to face its way, so that a
/// bar over a creature reads the same whichever way the creature looks. The node is level while this is enabled
/// (`Node::SetLevel`), so that nothing of it runs in each frame.
class CKeepUpright final : public engine::Component {
public:
    static void Describe(engine::Schema<CKeepUpright>& /*schema*/) {}

    /// Stands it at that place from its parent from now on, in place of the template's.
    void SetOffset(engine::Vec3 v3Offset);

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void PlaceAtOffset();

    /// Where it stands from its parent, as the template placed it.
    engine::Vec3 m_v3Offset{};
};

/// The corners of what the body of an entity draws, in the entity's own space as the template turns it: its pieces on
/// the bodies' layer that are shown, leaving out what lies on the ground under it at the layer's order 0 (a shadow, a
/// hole, a splash), what a piece holds or wears (drawn from a node under another piece: a spear, a face) and every
/// display over it. Empty when the entity shows no body.
std::vector<engine::Vec2> DrawnBodyCorners(const engine::Node& entity);

/// Stands a display over an entity, its name or a bar, a set height over the top of the entity's body, so that a name
/// sits just over a small creature as over a tall walker and is read as its own. A level display (`CKeepUpright`)
/// stays so high over the body's top as the entity turns; one that turns with the entity stands over the top of the
/// body as the template turns it. It is first placed at the start of the first frame that shows it, when the whole
/// entity is there; over an entity that shows no body it stays where the template put it.
class CStandOverBody final : public engine::Component {
public:
    static void Describe(engine::Schema<CStandOverBody>& schema) { schema.Field("fGap", &CStandOverBody::fGap); }

    /// World units between the top of the body and the place of the display.
    float fGap = 0;

private:
    /// Puts it over the body as the entity stands now.
    void Place();
    void OnFirstFrame() override;
    void OnLateFrame() override;

    std::vector<engine::Vec2> m_listCorner;
    /// The entity's axes in the world when it was last placed: it is placed again once they turn.
    engine::Vec2 m_v2AxisX{};
    engine::Vec2 m_v2AxisY{};
};
