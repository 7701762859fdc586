#pragma once

#include "core/events.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/framework/character_behavior.h"

class IAttackRig;

/// Uses the item in the hand while the attack joystick is held: a bar fills over the item's time, and when it is full
/// one unit is used. Letting go first uses nothing. After each normal end it will not start again for a second, so a
/// joystick held down uses the item again and again.
class CMainCharacterBehavior_Attack_UseMaterial final : public CCharacterBehaviorBase,
                                                        public BaseCore::IEventExecuteSink {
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

private:
    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Leave(); }
    void OnBreakOff() override { Leave(); }
    void OnEnd() override;

    void Leave();
    CAttackKit Kit() const { return CAttackKit(entity()); }
    IAttackRig* Rig() const;
    /// One unit of the item is gone with this use, whether its own use step took it or this does.
    static void SpendOneUnit(engine::Uid itemUID, int nNumberBefore, int nCustomID);

    /// Seconds since the scene was loaded at the last normal end.
    float m_fLastExitTime = 0;
};
