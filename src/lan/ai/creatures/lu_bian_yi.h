#pragma once

#include <string>
#include <utility>

#include "engine/base/math.h"
#include "engine/base/subscriptions.h"
#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/fight_obj.h"

namespace LAN {

struct sLanFightData;
struct sLanFightResultData;

enum class eLanAIState_Lu_BianYi {
    Partrol = 0,
    Hide = 1,
    Flee = 2,
};

/// The mutant deer of the shared places, which never strikes: it roams and looks for watchers and foes; watched, it
/// walks a little way off, and set upon it runs from its attacker and drops out of the fight a second later. Every
/// blow it takes leaves a buff on it, and its head turns to whoever watches or fights it. It keeps to its territory.
class CLanAIFSM_Lu_BianYi final : public TLanAIFSM_Creature<eLanAIState_Lu_BianYi> {
public:
    void OnHitCallback(const sLanFightData& pFightData, const sLanFightResultData& pResultData);
    void OnStateEnter(CLanFightObj::eFightObjState eState);

protected:
    void OnCreateState() override;
    void OnActive() override;
    void OnShutDown() override;
    void OnRelease() override;

private:
    void Unsubscribe();

    engine::Ref<CLanFightObj> m_pSubscribed;
    engine::Subscriptions m_heard;
    bool m_bWarnedNoLookAt = false;
};

/// Moves to the best free cell of a grid of a drawn radius, inside the territory, and leaves by its exit when the
/// move ends.
class CLanAIState_Lu_BianYi_Move : public CLanAIState {
public:
    explicit CLanAIState_Lu_BianYi_Move(std::string szBehaviorName) : m_szBehaviorName(std::move(szBehaviorName)) {}

    bool IsValidPos(engine::Vec3 v3Pos) const;
    void OnMoveFinishCallback(const std::string& szBehaviorName);

protected:
    /// Starts the move about the centre; false when the creature lacks what it needs.
    bool StartMove(engine::Vec3 v3Centre, float fRadius);
    void OnBreakOff() override;
    void OnShutDown() override;

    std::string m_szBehaviorName;
};

/// Runs from its attacker, and drops out of the fight one second after the flight begins, and after each later blow.
class CLanAIState_Lu_BianYi_Flee final : public CLanAIState_Lu_BianYi_Move {
public:
    using CLanAIState_Lu_BianYi_Move::CLanAIState_Lu_BianYi_Move;

    void OnHit(const sLanFightData& pFightData, const sLanFightResultData& pResultData);
    float QuitFightCount() const { return m_fQuitFightCount; }

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnRelease() override;
    void OnUpdate() override;

private:
    void Unsubscribe();
    void StandAndWait();

    float m_fQuitFightCount = 1;
    bool m_bStanding = false;
    engine::Subscriptions m_heard;
};

/// Walks a little way off when watched.
class CLanAIState_Lu_BianYi_Hide final : public CLanAIState_Lu_BianYi_Move {
public:
    using CLanAIState_Lu_BianYi_Move::CLanAIState_Lu_BianYi_Move;

protected:
    void OnActive() override;
};

}  // namespace LAN
