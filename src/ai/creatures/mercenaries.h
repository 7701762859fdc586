#pragma once

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/creature_machine.h"
#include "ai/creatures/allies.h"
#include "engine/base/subscriptions.h"

// The tuning of each kind of mercenary: the shared values alone.
class CAIData_HireTeamate_BuQiang : public CAIData {};
class CAIData_HireTeamate_MuGong : public CAIData {};
class CAIData_HireTeamate_TieNu : public CAIData {};
class CAIData_HireTeamate_XianDanQiang : public CAIData {};
class CAIData_HireTeamate_MuGun : public CAIData {};

/// A hired mercenary: it takes the player's territory and fights on the player's side with its template's hit points,
/// spending no ammunition whatever it holds, and looks at the player between fights. It dies as any creature does, and
/// stays hired. The entity's custom id is the hire id.
class CAIFSM_HireTeamate : public TAIFSM_Creature<eAllyAIState, CAIFSM_Avatarable> {
protected:
    void OnCreate() override;
    void OnActive() override;
    void OnShutDown() override;
    void OnStateEnter(IFightObj::eFightObjState eState);

private:
    /// What it hears of other objects' signals, from `OnActive` to `OnShutDown`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// With a rifle.
class CAIFSM_HireTeamate_BuQiang : public CAIFSM_HireTeamate {
protected:
    void OnCreateState() override { CreateAllyFightStates(*this); }
};
/// With a wooden bow.
class CAIFSM_HireTeamate_MuGong : public CAIFSM_HireTeamate {
protected:
    void OnCreateState() override { CreateAllyFightStates(*this); }
};
/// With an iron crossbow.
class CAIFSM_HireTeamate_TieNu : public CAIFSM_HireTeamate {
protected:
    void OnCreateState() override { CreateAllyFightStates(*this); }
};
/// With a scattergun.
class CAIFSM_HireTeamate_XianDanQiang : public CAIFSM_HireTeamate {
protected:
    void OnCreateState() override { CreateAllyFightStates(*this); }
};
/// With a cudgel.
class CAIFSM_HireTemate_MuGun : public CAIFSM_HireTeamate {
protected:
    void OnCreateState() override { CreateAllyFightStates(*this); }
};
