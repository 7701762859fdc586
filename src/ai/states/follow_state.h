#pragma once

#include <string>

#include "ai/ai_state.h"
#include "ai/states/creature_reach.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/scene/routine.h"

/// Keeps near the player's character at the tuned distance, on its own side of the player (turned by a small random
/// angle when asked), settles on a free place after each move and stands facing the player, now and then saying a
/// line. Teammates and dogs use it.
class CAIState_FollowCharacter : public CAIState {
public:
    CAIState_FollowCharacter(std::string szIdleBehaviorName, std::string szMoveBehaviorName, bool bRandomAngle);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Rotate2Character();
    void SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive);
    void ShowHeadTalk();
    void OnArriveCallback();
    engine::Routine FixPos();
    void OnArriveEnd();
    void Stand();
    bool TalksAtRandom() const;

    engine::Ref<engine::Node> m_pCharacterTransform;
    float m_fRandomAngle = 0;
    bool m_bRandomAngle = false;
    CArrivingMove m_move;
    engine::RoutineRef m_fixPos;
    bool m_bIsStand = false;
    float m_fRandomTalk = 0;
    float m_fRandomTalkTimeCount = 0;
    std::string m_szIdleBehaviorName;
};
