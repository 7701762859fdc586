#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/ai_transition.h"
#include "ai/creature_machine.h"
#include "ai/creatures/allies.h"
#include "ai/states/fight_states.h"
#include "core/events.h"
#include "engine/base/subscriptions.h"

/// The states of a teammate with a weapon that fires from the player's ammunition, by id.
enum class eTeamateRangedAIState {
    Partrol,
    Support,
    H_Attack,
    Attack_H_Normal,
    Attack_H_Follow,
    Attack_Seek,
    Attack_Confront,
    Attack_Attack
};
/// The states of a worker at home, by id.
enum class eTeamateHomeAIState { Partrol, Attract };

// The tuning of each kind of teammate: the shared values alone.
class CAIData_Teamate_BuQiang : public CAIData {};
class CAIData_Teamate_FanQuGong : public CAIData {};
class CAIData_Teamate_HuoQiang : public CAIData {};
class CAIData_Teamate_MuGong : public CAIData {};
class CAIData_Teamate_TieNu : public CAIData {};
class CAIData_Teamate_ShiZiNu : public CAIData {};
class CAIData_Teamate_ChangMao : public CAIData {};
class CAIData_Teamate_MuGun : public CAIData {};
class CAIData_Teamate_GangChui : public CAIData {};
class CAIData_Teamate_JingGun : public CAIData {};
class CAIData_Teamate_LangYaBang : public CAIData {};
class CAIData_Teamate_TieDao : public CAIData {};
class CAIData_Teamate_XiaoFangFu : public CAIData {};
class CAIData_Teamate_Home : public CAIData {};

/// Strikes only while the player's bag holds the ammunition, and spends one unit for each strike that is finished.
/// An attack broken off spends nothing.
class CAIState_Attack_ReduceMaterial : public CAIState_Attack {
public:
    CAIState_Attack_ReduceMaterial(std::string szAttackBehaviorName, int nMaterialID);

protected:
    void OnActive() override;
    void OnBehaviorFinishCallback(const std::string& szName) override;

private:
    int m_nMaterialID = 0;
};

/// Watches the player's bag for one ammunition: the two kinds fire when some is there and when none is left.
class CAITransition_Teamate_Material : public CAITransition, public BaseCore::IEventExecuteSink {
public:
    explicit CAITransition_Teamate_Material(int nMaterialID) : m_nMaterialID(nMaterialID) {}
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnRelease() override { Unsubscribe(); }
    /// The units in the current player character's bag; 0 without a player.
    int HeldByPlayer() const;

private:
    void Unsubscribe();

    int m_nMaterialID = 0;
};

class CAITransition_Teamate_HaveMaterial final : public CAITransition_Teamate_Material {
public:
    using CAITransition_Teamate_Material::CAITransition_Teamate_Material;

protected:
    bool CheckAchieve() override { return HeldByPlayer() > 0; }
};

class CAITransition_Teamate_NoMaterial final : public CAITransition_Teamate_Material {
public:
    using CAITransition_Teamate_Material::CAITransition_Teamate_Material;

protected:
    bool CheckAchieve() override { return HeldByPlayer() == 0; }
};

/// A paid worker who comes along: it takes the player's territory and its hit points from its worker record, looks at
/// the player between fights, and when it falls it gets up at once with full hit points and the killer's killing buff,
/// but stays out of the fights of that scene. The entity's custom id is the worker's config id.
class CAIFSM_Teamate : public CAIFSM_Avatarable {
public:
    void OnMonoLaunchActive() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    void OnCreate() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;
    void OnDead(const sFightData& pFightData, const sFightResultData& pResultData) override;
    void OnStateEnter(IFightObj::eFightObjState eState);

    /// The fight of a ranged weapon, fixed to the ammunition of the weapon held now: without any it follows the
    /// player until some is in the bag again.
    void CreateRangedStates();

private:
    /// What it hears of other objects' signals, from `OnActive` to `OnShutDown`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// A teammate with a ranged weapon; each weapon is a kind of its own for the content.
class CAIFSM_Teamate_Ranged : public TAIFSM_Creature<eTeamateRangedAIState, CAIFSM_Teamate> {
protected:
    void OnCreateState() override { CreateRangedStates(); }
};

/// A teammate with a weapon of close combat, fighting as the allies do; each weapon is a kind of its own.
class CAIFSM_Teamate_Melee : public TAIFSM_Creature<eAllyAIState, CAIFSM_Teamate> {
protected:
    void OnCreateState() override { CreateAllyFightStates(*this); }
};

/// With a rifle.
class CAIFSM_Teamate_BuQiang : public CAIFSM_Teamate_Ranged {};
/// With a recurve bow.
class CAIFSM_Teamate_FanQuGong : public CAIFSM_Teamate_Ranged {};
/// With a musket.
class CAIFSM_Teamate_HuoQiang : public CAIFSM_Teamate_Ranged {};
/// With a wooden bow.
class CAIFSM_Teamate_MuGong : public CAIFSM_Teamate_Ranged {};
/// With an iron crossbow.
class CAIFSM_Teamate_TieNu : public CAIFSM_Teamate_Ranged {};
/// With a crossbow that shoots three bolts at once.
class CAIFSM_Teamate_ShiZiNu : public CAIFSM_Teamate_TieNu {};

/// With a long spear.
class CAIFSM_Teamate_ChangMao : public CAIFSM_Teamate_Melee {};
/// With a cudgel.
class CAIFSM_Teamate_MuGun : public CAIFSM_Teamate_Melee {};
/// With a steel hammer.
class CAIFSM_Teamate_GangChui : public CAIFSM_Teamate_MuGun {};
/// With a baton.
class CAIFSM_Teamate_JingGun : public CAIFSM_Teamate_MuGun {};
/// With a spiked club.
class CAIFSM_Teamate_LangYaBang : public CAIFSM_Teamate_MuGun {};
/// With a machete.
class CAIFSM_Teamate_TieDao : public CAIFSM_Teamate_MuGun {};
/// With a fire axe.
class CAIFSM_Teamate_XiaoFangFu : public CAIFSM_Teamate_MuGun {};

/// A worker at home: the teammate's hit points, and nothing to fight; it wanders and stays at attraction areas.
class CAIFSM_Teamate_Home : public TAIFSM_Creature<eTeamateHomeAIState, CAIFSM_Avatarable> {
public:
    void OnMonoLaunchActive() override;

protected:
    void OnCreate() override;
    void OnCreateState() override;
};
