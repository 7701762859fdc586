#pragma once

#include <string>
#include <vector>

#include "core/mono_launch.h"
#include "core/timers.h"
#include "story/fsm/fsm_function.h"

class CFightObj;
class CFSMPart;

/// A hunting ground: while it is shown, a group of creatures from one template roams it, each driven by its own
/// machine, and once every one of those machines has reached its end the ground moves its own machine on. Every
/// showing after the first brings the group back whole; hiding it takes the group away.
class CFSMSpecialFunction_Hunt_Hunting final : public CLaunched<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_Hunt_Hunting>& schema);

    /// Moves the machine on, if there is one.
    void Trigger();

    engine::Ref<CFSMPart> m_pFSMPart;
    int m_nFSMParam = 0;
    /// A template of the scene's template pools.
    std::string m_szTemplateName;

private:
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// A new group, restored and sent back to its machines' first states when bUnitRespawn is set.
    void Spawn(bool bUnitRespawn);
    void OnEnterEndState(CFSMPart* pFSMPart, int nState);
    /// The machines of the group's shown creatures.
    std::vector<CFSMPart*> GroupMachines() const;

    engine::Ref<engine::Node> m_pGO;
    bool m_bInit = false;
};

/// A countdown on screen that moves its machine on once its seconds are up, and again every second after, until the
/// state that shows it is left. It stands still while the game is paused; every showing starts it afresh.
class CFSMSpecialFunction_TimeCount final : public CFSMFunction_Base, public BaseCore::ITimerHandler {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_TimeCount>& schema);

    void OnTimer(int dwEventID) override;

    /// The length of the countdown, in seconds.
    int m_nTargetCount = 0;

private:
    /// A trigger never moves it on: only time does.
    void OnTrigger(int /*nInputParam*/) override {}
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUnsubscribed() override;

    void Start();

    int m_nCurTimeCount = 0;
    bool m_bInit = false;
};

/// A gate of the new player's guide: it lets the machine on only while every listed fighter stands, and otherwise
/// says why not.
class CFSMSpecialFunction_NewGuideTeamateAlive final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_NewGuideTeamateAlive>& schema);

    /// The warning, as a text id.
    int m_nTipsID = 0;
    std::vector<engine::Ref<CFightObj>> m_listFightObj;

private:
    void OnTrigger(int nInputParam) override;
};
