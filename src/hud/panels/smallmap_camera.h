#pragma once

#include <memory>

#include "engine/base/signal.h"
#include "engine/canvas/scroll_view.h"

namespace engine {
class Texture;
}

/// A map view that zooms with two fingers or the mouse wheel about the point between them, and pans by dragging.
/// A window that shows a large map holds it in its layout and calls it.
class CUISmallmapCamera final : public engine::ScrollView {
public:
    static void Describe(engine::Schema<CUISmallmapCamera>& schema);

    /// Shows the picture on the content's "Img_Map" at its own size, at the smallest zoom that fills the view.
    void SetTexture(std::shared_ptr<engine::Texture> pTexture, float fWidth, float fHeight);
    /// Hides the content's "Img_Map".
    void HideMap();
    /// Jumps to the smallest zoom with the content at the origin, and tells the scale callback.
    void ChangeScaleToMin();
    /// Puts the target in the middle of the view, whatever the edges.
    void SetPositionToCenter(const engine::Node& target);
    /// Replaces the one callback that runs whenever the zoom changes; it is dropped when the view is destroyed.
    void SetOnScaleChangeCallback(engine::Callback<> callback) { m_onScaleChangeCallback = std::move(callback); }
    /// The zoom that the view is heading for.
    float GetScale() const { return m_fCurScale; }
    float GetContentWidth() const { return m_fWidth; }
    float GetContentHeight() const { return m_fHeight; }
    float ScaleMin() const { return m_fScaleMin; }

    static constexpr float maxZoom = 10;

protected:
    /// A pinch holds the map still, until every finger is lifted.
    void SetContentAnchoredPosition(engine::Vec2 position) override;

private:
    void OnFrame() override;
    void OnDestroyed() override;

    void StartPinch(engine::Vec2 a, engine::Vec2 b);
    void Pinch(engine::Vec2 a, engine::Vec2 b);
    /// The distance between two points of the screen, as the content measures it before its scale.
    float LocalDistance(engine::Vec2 a, engine::Vec2 b) const;
    /// Moves the pivot to a point of the content, and the content so that nothing seems to move.
    void MovePivot(engine::Vec2 v2Local);
    void NotifyScale() const;

    float _zoomLerpSpeed = 10;
    bool _isPinching = false;
    float _startPinchDist = 0;
    float _startPinchZoom = 1;
    engine::Vec2 _startPinchCenterPosition{0, 0};
    engine::Vec2 _startPinchScreenPosition{0, 0};
    float _mouseWheelSensitivity = 1;
    bool blockPan = false;
    float m_fWidth = 0;
    float m_fHeight = 0;
    float m_fScaleMin = 0;
    float m_fCurScale = 1;
    engine::Callback<> m_onScaleChangeCallback;
    float m_fLastScale = 1;
};
