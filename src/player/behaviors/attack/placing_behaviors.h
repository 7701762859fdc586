#pragma once

#include "core/events.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/framework/character_behavior.h"

class CUIOperationPlace;
enum class eCharacterAnimationEnum;
class IAttackRig;

/// What throwing and placing share: the circle and its marker, walking with the whole body turned, the progress bar
/// that fills while a preview of the item plays its build, and the real object that comes of it, which costs energy
/// and one unit of the stack. Any change of equipment ends it.
class CPlacingBehavior : public CCharacterBehaviorBase, public BaseCore::IEventExecuteSink {
public:
    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    /// While a preview builds a hit breaks it off; before that it depends on the kind.
    int GetBreakPriority() const override { return m_pPlaceGO ? kBuildingPriority : m_nAimingPriority; }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The bar is full.
    virtual void OnBuildEndCallback() = 0;

    bool IsBuilding() const { return bool(m_pPlaceGO); }

protected:
    static constexpr int kBuildingPriority = -5;

    CPlacingBehavior(eCharacterBehaviorEnum eBehavior, float fRadius, bool bShowInvalidColor, int nAimingPriority)
        : CCharacterBehaviorBase(eBehavior),
          m_fRadius(fRadius),
          m_bShowInvalidColor(bShowInvalidColor),
          m_nAimingPriority(nAimingPriority) {}

    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Leave(); }
    void OnBreakOff() override { Leave(); }
    void OnEnd() override { Leave(); }

    CAttackKit Kit() const { return CAttackKit(entity()); }
    IAttackRig* Rig() const;
    CUIOperationPlace* Indicator() const;
    /// The marker at the offset of the last drag.
    void RedrawMarker() const;
    void RememberMarker(engine::Vec2 v2Normalized);
    float DistanceTo(engine::Vec3 v3Point) const;

    /// The move joystick walks at the walking speed with the body turned along the way, and stands on release.
    void Walk(const sUIInputData& input) const;
    void PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const;

    /// A preview of the item there, playing its build; false without its template.
    bool CreatePreview(const std::string& szTemplate, engine::Vec3 v3Pos);
    void DestroyPreview();
    /// Fills the bar over so many seconds with that label, then calls back; at once for no time, which it answers
    /// with false.
    bool BuildFor(float fSeconds, const std::string& szTips);
    void StopBar() const;

    /// The real object of the item flies from where it is made to the end, carrying the item's attack. Then the
    /// behaviour ends, and energy and one unit of the item are spent: the behaviour may be gone when this returns.
    void Complete(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed);

    engine::Ref<engine::Node> m_pPlaceGO;
    engine::Vec2 m_v2LastPlaceNormalizedDir{};

private:
    void Leave();

    float m_fRadius;
    bool m_bShowInvalidColor;
    int m_nAimingPriority;
};

/// Throws the item in the hand where the marker is, within reach; a hit interrupts it at any time.
class CMainCharacterBehavior_Attack_Throw final : public CPlacingBehavior {
public:
    CMainCharacterBehavior_Attack_Throw();

    void SetInput(const sUIInputData& input) override;
    void OnBuildEndCallback() override;
    /// The release.
    void Throw();
};

/// Sets the item in the hand down on a free spot within reach; the aim holds through a hit, the build does not.
class CMainCharacterBehavior_Attack_Place final : public CPlacingBehavior {
public:
    CMainCharacterBehavior_Attack_Place();

    void SetInput(const sUIInputData& input) override;
    void OnBuildEndCallback() override;
    /// Starts building at the spot taken at release.
    void ExPlace();

private:
    engine::Vec3 m_v3PlacePos{};
};
