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
///
/// What it needs of the character is asked through the hooks below, which the single-player character answers; the
/// networked character of a two-player game answers them for its own entity and makes the real object on the host.
class CPlacingBehavior : public CCharacterBehaviorBase, public BaseCore::IEventExecuteSink {
public:
    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    /// While a preview builds a hit breaks it off; before that it depends on the kind.
    int GetBreakPriority() const override { return m_pPlaceGO ? kBuildingPriority : m_nAimingPriority; }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The bar is full.
    virtual void OnBuildEndCallback() = 0;

    /// While a preview of the thing placed stands in the world: until the building ends or is given up, or the
    /// behaviour leaves.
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

    // What the character has and does.
    virtual CEquipment* Shortcut() const { return Kit().Shortcut(); }
    virtual int CurEnergy() const { return Kit().CurEnergy(); }
    virtual void SpendEnergy(int nValue) const { Kit().SpendEnergy(nValue); }
    /// The final value of a property; the default when the character lacks it.
    virtual int Prop(int nKey, int nDefault) const { return Kit().Prop(nKey, nDefault); }
    virtual engine::Node* CharacterNode() const;
    virtual void Face(engine::Vec2 v2Dir) const { Kit().Face(v2Dir); }
    virtual void FacePoint(engine::Vec3 v3Point) const;
    /// Walks this frame along the direction at that speed, in units per second.
    virtual void Step(engine::Vec2 v2Dir, float fSpeed) const { Kit().Step(v2Dir, fSpeed); }
    /// A walk that the character was sent on stops when the player walks it.
    virtual void StopGoing() const;
    virtual void PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const;
    virtual CUIOperationPlace* Indicator() const;
    virtual engine::Slider* OperateBar() const;
    virtual void UseOneUnit(CEquipment& item) const { Kit().UseOneUnit(item); }
    /// The real object of the item, carrying the item's attack, flies from where it is made to the end.
    virtual void MakeObject(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed);

    CAttackKit Kit() const { return CAttackKit(entity()); }
    IAttackRig* Rig() const;
    engine::Vec2 Position() const;
    /// The marker at the offset of the last drag.
    void RedrawMarker() const;
    void RememberMarker(engine::Vec2 v2Normalized);
    float DistanceTo(engine::Vec3 v3Point) const;
    /// The marker's place in the world, or the character's own without a marker.
    engine::Vec3 MarkerPosition() const;

    /// The move joystick walks at the walking speed with the body turned along the way, and stands on release.
    void Walk(const sUIInputData& input) const;

    /// A preview of the item there, playing its build; false without its template.
    bool CreatePreview(const std::string& szTemplate, engine::Vec3 v3Pos);
    void DestroyPreview();
    /// Fills the bar over so many seconds with that label, then calls back; at once for no time, which it answers
    /// with false.
    bool BuildFor(float fSeconds, const std::string& szTips);
    void StopBar() const;

    /// The real object is made, then the behaviour ends, and energy and one unit of the item are spent: the behaviour
    /// may be gone when this returns.
    void Complete(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed);

    engine::Ref<engine::Node> m_pPlaceGO;
    engine::Vec2 m_v2LastPlaceNormalizedDir{};

private:
    void Leave();

    float m_fRadius;
    bool m_bShowInvalidColor;
    int m_nAimingPriority;
};

/// Throws the item in the hand where the marker is; a hit interrupts it at any time.
class CMainCharacterBehavior_Attack_Throw : public CPlacingBehavior {
public:
    CMainCharacterBehavior_Attack_Throw();

    void SetInput(const sUIInputData& input) override;
    void OnBuildEndCallback() override;
    /// The release.
    void Throw();

protected:
    CMainCharacterBehavior_Attack_Throw(int nAimingPriority, bool bWithinReach);

    /// The hand is empty, or its stack is used up, at the release.
    virtual void NothingToThrow(bool bNoItem);

private:
    /// Whether a throw beyond the circle is given up.
    bool m_bWithinReach;
};

/// Sets the item in the hand down on a free spot within reach; the aim holds through a hit, the build does not.
class CMainCharacterBehavior_Attack_Place : public CPlacingBehavior {
public:
    CMainCharacterBehavior_Attack_Place();

    void SetInput(const sUIInputData& input) override;
    void OnBuildEndCallback() override;
    /// Starts building at the spot taken at release.
    void ExPlace();

protected:
    engine::Vec3 m_v3PlacePos{};
};
