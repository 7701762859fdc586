#pragma once

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"

/// The states of every soldier's machine, by id.
enum class eArmyAIState {
    Partrol,
    CheckNoise,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Confront,
    Attack_Attack,
    QuitFight
};

// The tuning of each kind of soldier: the shared values alone, except for the hammer guard's shouts. A record without
// fields of its own is described by its base.
class CAIData_Army_BuQiang : public CAIData {};
class CAIData_Army_ChangMao : public CAIData {};
class CAIData_Army_HuoQiang : public CAIData {};
class CAIData_Army_MuGong : public CAIData {};
class CAIData_Army_MuGun : public CAIData {};
class CAIData_Army_TieNu : public CAIData {};
class CAIData_Army_TieDao : public CAIData {};
class CAIData_Army_JiTianChui : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Army_JiTianChui>& schema);

    /// Seconds between shouts, and the range of text ids shouted.
    CRandomNum Custom_pRandomHeadTalkTimeGap;
    CRandomIntWithoutGap Custom_pRandomHeadTalk;
};

/// The soldiers' graph, by `eArmyAIState`, on any machine: the vomiter fights the same way.
void BuildArmyGraph(CAIFSM& machine);

/// What every kind of soldier shares, on a humanoid that dresses by its equipment: it patrols its post, goes to look
/// where it hears a noise, helps its group, fights in a loop of stand-off, chase and strike, and walks back to where it
/// left its patrol.
class CAIFSM_Army : public CAIFSM_Avatarable {
protected:
    void OnCreateState() override;
};

/// A soldier with a rifle.
class CAIFSM_Army_BuQiang : public CAIFSM_Army {};
/// A soldier with a long spear.
class CAIFSM_Army_ChangMao : public CAIFSM_Army {};
/// A soldier with a musket.
class CAIFSM_Army_HuoQiang : public CAIFSM_Army {};
/// A soldier with a wooden bow.
class CAIFSM_Army_MuGong : public CAIFSM_Army {};
/// A soldier with a cudgel.
class CAIFSM_Army_MuGun : public CAIFSM_Army {};
/// A soldier with an iron crossbow.
class CAIFSM_Army_TieNu : public CAIFSM_Army {};
/// A soldier with an iron blade.
class CAIFSM_Army_TieDao : public CAIFSM_Army_MuGun {};

/// A soldier with a war hammer, who shouts while he fights.
class CAIFSM_Army_JiTianChui : public CAIFSM_Army_MuGun {
protected:
    void OnActive() override;
    void OnUpdate() override;

private:
    float m_fLastTalkTime = 0;
    float m_fRandomTalkGap = 0;
};
