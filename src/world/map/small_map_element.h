#pragma once

#include <memory>
#include <vector>

#include "engine/scene/schema.h"

namespace engine {
class Camera;
class Sprite;
}  // namespace engine

/// Something of the world that the small map draws: an icon, and an outline taken from a polygon collider that only
/// the editor needs.
class CSmallMapElement final : public engine::Component {
public:
    static void Describe(engine::Schema<CSmallMapElement>& schema);

    /// The outline taken from the polygon collider, which is destroyed as the element is created; empty without one.
    const std::vector<engine::Vec2>& polygonPoints() const { return m_arrayPolygonPoints; }

    int orderZ = 0;
    std::shared_ptr<engine::Sprite> UIIcon;
    bool needRotate = false;
    float iconScaleIndex = 1;
    bool focusCenter = false;
    bool polygonBG = false;
    bool needRotateBG = false;
    engine::Color polygonColor{166 / 255.0f, 161 / 255.0f, 179 / 255.0f, 1};

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    std::vector<engine::Vec2> m_arrayPolygonPoints;
};

/// Pulses a short-lived marker on the small map around its place, every few seconds while it is enabled.
class CSmallmapCreateTemplate final : public engine::Component {
public:
    static void Describe(engine::Schema<CSmallmapCreateTemplate>& schema);

    /// Pulses one marker now; nothing without a marker template.
    void Create();

    engine::Ref<engine::Node> m_pSmallmapCreateTemplate;
    float m_Radius = 1;
    /// Seconds between markers.
    float m_fTimeFrequency = 1;
    bool m_bShowGizmo = true;
    engine::Color m_pGizmoColor{0, 0, 1, 0.5f};

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// The camera of the world map, which the player drags. It stays within fixed bounds and the editor's.
class CWorldMapCamera final : public engine::Component {
public:
    static constexpr float LIMIT_X_MIN = 10;
    static constexpr float LIMIT_X_MAX = 40;
    static constexpr float LIMIT_Y_MIN = 2;
    static constexpr float LIMIT_Y_MAX = 40;

    static void Describe(engine::Schema<CWorldMapCamera>& schema);

    /// The registered camera, or null.
    static CWorldMapCamera* Instance();

    /// Moves the camera to that point, kept within the bounds.
    void SetFocusPos(engine::Vec2 v2WorldPos);
    /// Where the rig is held, in the map's world.
    engine::Vec2 FocusPos() const;
    /// The part of the map that the camera shows, in the map's world; empty without a camera.
    engine::Rect View() const;
    /// The point of the map under a point of the screen.
    engine::Vec2 ConverTouchPos2RealWorldPos(engine::Vec2 v2TouchPos) const;
    /// The upper bound is applied first, so a lower bound above it wins.
    void LimitPos();

    float fLimit_X_Min = 0;
    float fLimit_X_Max = 10;
    float fLimit_Y_Min = 0;
    float fLimit_Y_Max = 10;

private:
    void OnCreated() override;
    void OnFrame() override;

    engine::Ref<engine::Camera> m_pCamera;
    engine::Vec2 lastTouchPos{0, 0};
    bool m_bValid = false;
};
