#pragma once

#include "core/events.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/framework/character_behavior.h"

class IAttackRig;
enum class eCharacterAnimationEnum;

/// Uses the item in the hand while the attack joystick is held: a bar fills over the item's time, and when it is full
/// one unit is used. Letting go first uses nothing. After each normal end it will not start again for a second, so a
/// joystick held down uses the item again and again.
///
/// What it needs of the character is asked through the hooks below, which the single-player character answers; the
/// networked character of a two-player game answers them for its own entity.
class CMainCharacterBehavior_Attack_UseMaterial : public CCharacterBehaviorBase, public BaseCore::IEventExecuteSink {
public:
    /// Seconds after a normal end during which it refuses to start.
    static constexpr float kPauseSeconds = 1;

    CMainCharacterBehavior_Attack_UseMaterial();

    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    int GetBreakPriority() const override { return 1; }
    void SetInput(const sUIInputData& input) override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The bar is full.
    void OnFinishCallback();

protected:
    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Leave(); }
    void OnBreakOff() override { Leave(); }
    void OnEnd() override;

    // What the character has and does.
    virtual CEquipment* Shortcut() const { return Kit().Shortcut(); }
    virtual void Face(engine::Vec2 v2Dir) const { Kit().Face(v2Dir); }
    /// Walks this frame along the direction at the attacking walk's speed, the legs along with it.
    virtual void Walk(engine::Vec2 v2Dir) const;
    virtual void ShowFoot() const;
    virtual void HideFoot() const;
    virtual void PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const;
    virtual engine::Slider* OperateBar() const;
    /// Who uses the item, and the character whose equipment it leaves when it is used up.
    virtual engine::Uid UserUID() const;
    virtual int UserCustomID() const;
    virtual int CharacterCustomID() const;

    CAttackKit Kit() const { return CAttackKit(entity()); }
    IAttackRig* Rig() const;

private:
    void Leave();
    /// One unit of the item is gone with this use, whether its own use step took it or this does.
    static void SpendOneUnit(engine::Uid itemUID, int nNumberBefore, int nCustomID, int nCharacterCustomID);

    /// Seconds since the scene was loaded at the last normal end.
    float m_fLastExitTime = 0;
};
