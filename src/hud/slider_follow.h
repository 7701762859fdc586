#pragma once

#include "engine/scene/schema.h"

namespace engine {
class Slider;
class SpriteRenderer;
class WorldText;
}  // namespace engine

/// A bar of sprites in the world, stretched from its left end. The follow strip lags behind the foreground, to show a
/// loss or gain of a moment ago, and the block part covers the share that a lowered maximum takes away.
class CUISliderFollow : public engine::Component {
public:
    static void Describe(engine::Schema<CUISliderFollow>& schema);

    /// The foreground's share of the full width, 0..1, as last set.
    float value() const { return m_value; }
    /// Clamped to 0..1; the foreground takes that share of the full width.
    void SetValue(float fValue);
    /// The share of the full width that the foreground may fill at most.
    void SetFGPercent(float fPercent);
    /// What a bar of hit points or energy shows: the foreground's largest share first, then the value, both
    /// clamped to 0..1, whoever worked them out.
    void SetShares(float fValue, float fFGPercent);
    /// Showing is at once and with the strip as wide as the foreground; hiding fades out over half a second.
    void SetVisible(bool bVisible);
    bool IsVisible() const { return m_bVisible; }

    engine::Ref<engine::SpriteRenderer> m_pFG;
    engine::Ref<engine::SpriteRenderer> m_pBG;
    engine::Ref<engine::SpriteRenderer> m_pFollow;
    engine::Ref<engine::SpriteRenderer> m_pBlock;
    /// Seconds of game time that the strip waits before it moves.
    float m_fFollowGapTime = 0.5f;
    /// The share of the full width that the strip moves in one frame, whatever the frame's length.
    float m_fFollowSpeedPerFrame = 0.1f;

private:
    void OnCreated() override;
    void OnFrame() override;

    float FullWidth() const;

    float m_value = 0;
    float m_fPreValue = -1;
    float m_fTimeCount = 0;
    bool m_bVisible = true;
    float m_fFGPercent = 1;
};

/// Gives a slider of a window the same lagging strip: it follows another slider, after a wait, at a fixed step.
class CUIFollowSlider : public engine::Component {
public:
    static void Describe(engine::Schema<CUIFollowSlider>& schema);

    float m_fFollowGapTime = 0.8f;
    float m_fFollowSpeedPerFrame = 0.01f;
    /// The first slider above this one when the template leaves it out.
    engine::Ref<engine::Slider> m_pTargetSlider;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    engine::Ref<engine::Slider> m_pSlider;
    float m_fTimeCount = 0;
};

/// Stretches a bar's sprite from its left end to that share of the full width, in world units, keeping its height.
void StretchBar(engine::SpriteRenderer& bar, float fFullWidth, float fShare);

/// Sizes the plate behind a name: the sprite on the label or below it is 0.8 wide for a name narrower than 0.5, else
/// 0.3 wider than the name, in world units.
void FitNamePlate(const engine::WorldText& label);
