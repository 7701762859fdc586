#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace engine

/// The fan that a character shows while it winds up a strike or draws a shot: two edge lines that swing from the
/// start angle to the end angle over the wind-up, the sector between them, and a charge that grows to full size.
/// It lies along the character's facing, so it turns with it. Angles are whole sector angles, in degrees.
class CUIOperationAttack : public engine::Component {
public:
    /// The base draws nothing; the near and far kinds do.
    virtual void Show(float /*fRange*/, float /*fAngleStart*/, float /*fAngleEnd*/, float /*fDuration*/) {}
    /// Fades out, then goes inactive. Without colour tweens it stays as it is.
    void Hide();
    /// Twice the left edge's angle.
    float GetCurAngle() const;
    /// The share of the wind-up that has passed, at most 1; 0 for a wind-up of no time.
    float GetCurPercent() const;
    /// Tweens the first canvas group on or below the indicator; nothing without one.
    void Fade(float fStartAlpha, float fEndAlpha, float fFadeTime);
    /// Stops the fade and sets the canvas group back to full alpha; nothing without one.
    void ResetFade();

    /// Edges folded to nothing, tweens stopped, images hidden and the wind-up's clock stopped; the second stops only
    /// the clock.
    virtual void Reset();
    virtual void ResetTimeCount();

protected:
    /// Edges at the start angle and the range, ready to swing to the end angle.
    void LayOut(float fRange, float fAngleStart, float fDuration);
    /// Sends the edges toward the end angle over the wind-up, and fades the images in.
    void PlayTweens(float fAngleEnd, float fDuration);
    void Activate();

    engine::Ref<engine::Node> m_rtLineLeft;
    engine::Ref<engine::Node> m_rtLineRight;
    engine::Ref<engine::Image> m_imgBG;
    engine::Ref<engine::Image> m_imgFill;
    engine::Ref<engine::Node> m_pFillRoot;
    /// The nodes have been looked up.
    bool m_bInit = false;
    float m_fTimeCount = 0;
    float m_fDuration = 0;
    bool m_bIsLerping = false;

private:
    void OnCreated() override;
    void OnFrame() override;

    void Init();
    void OnFadedOut();
    engine::CanvasGroup* FindCanvasGroup() const;
};

/// The fan of a melee strike: its sector is a half disc of the weapon's reach. It appears once it is laid out.
class CUIOperationAttack_Near final : public CUIOperationAttack {
public:
    static void Describe(engine::Schema<CUIOperationAttack_Near>& /*schema*/) {}

    void Show(float fRange, float fAngleStart, float fAngleEnd, float fDuration) override;
};

/// The cone of a shot: only its edges reach the range. It appears before it is laid out.
class CUIOperationAttack_Far final : public CUIOperationAttack {
public:
    static void Describe(engine::Schema<CUIOperationAttack_Far>& /*schema*/) {}

    void Show(float fRange, float fAngleStart, float fAngleEnd, float fDuration) override;
};

/// The trigger under the placing marker. It counts the solid things under the marker that are no fighters, and tints
/// the marker by whether the spot is free.
class CUIOperationColliderTrigger final : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CUIOperationColliderTrigger>& schema);

    /// Where sight to the marker is tested from.
    void SetRoot(engine::Node* pRoot) { m_pRoot = pRoot; }
    void Reset() { m_nCount = 0; }
    void SetIsShowInvalidColor(bool bShow) { m_bShowInvalidColor = bShow; }
    /// Nothing solid under the marker, and nothing solid between the root and the marker.
    bool IsValid() const;

    bool m_bShowInvalidColor = false;
    engine::Color m_colorNormal{67 / 255.f, 59 / 255.f, 103 / 255.f, 1};
    engine::Color m_colorInvalid{143 / 255.f, 56 / 255.f, 56 / 255.f, 1};

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

    static bool IsObstacle(const engine::Collider& other);

    engine::Ref<engine::Image> m_pImage;
    engine::Ref<engine::Node> m_pRoot;
    int m_nCount = 0;
};

/// A circle around the character with a marker that the attack joystick moves inside it, where a throw lands or an
/// item is set down. It goes with the character but does not turn with it: up on the joystick is always north.
class CUIOperationPlace final : public engine::Component {
public:
    static void Describe(engine::Schema<CUIOperationPlace>& /*schema*/) {}

    /// A circle of that diameter, with the marker in its middle.
    void Show(float fR);
    /// The knob's share of its reach moves the marker the same share of the circle's radius.
    void UpdateView(engine::Vec2 v2Normalized);
    void SetIsShowInvalidColor(bool bShow);
    bool IsValid() const;
    /// The marker's place in the world.
    engine::Vec3 GetPlacePosition() const;
    void Hide();

private:
    void OnCreated() override;
    void OnLateFrame() override { KeepUpright(); }

    void Init();
    void KeepUpright() const;

    engine::Ref<engine::Image> m_pImgBG;
    engine::Ref<engine::Image> m_pImgFG;
    engine::Ref<CUIOperationColliderTrigger> m_pTrigger;
    bool m_bInit = false;
};
