#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "lan/ai/machine/ai_state.h"

// A networked creature on the alert outside a fight: warning an intruder, running to an ally, walking back after a
// fight, following the host's character.
namespace LAN {

/// Faces the intruder it watches and now and then says a line over its head. It never leaves by itself.
class CLanAIState_Warning final : public CLanAIState {
public:
    explicit CLanAIState_Warning(std::string szWarningBehaviorName)
        : m_szWarningBehaviorName(std::move(szWarningBehaviorName)) {}

    /// Says a random line of the warning's text range over its head; only when one was said is the time to the next
    /// drawn.
    void ShowHeadTalk();
    /// Whether the watched intruder stands farther off its heading than the tuning's trigger angle; false while it
    /// watches nobody.
    bool NeedRotate() const;

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    std::string m_szWarningBehaviorName;
    float m_fHeadTalkTimeCount = 0;
    float m_fHeadTalkTimeGap = 0;
};

/// Runs to the ally it supports, renewing the order twice a second, until the ally is near or gone.
class CLanAIState_Support final : public CLanAIState {
public:
    CLanAIState_Support(std::string szStandBehaviorName, std::string szMoveBehaviorName)
        : m_szStandBehaviorName(std::move(szStandBehaviorName)), m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

    /// Starts the run to the supported ally; leaves the state when the ally is gone or near enough.
    void Move();
    /// The run has ended: stands, and runs again while the ally is still far, else leaves the state.
    void OnMoveBehaviorFinish(const std::string& szBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void OnUpdate() override;

private:
    void Leave();

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
    float m_fTimeCount = 0;
};

/// Walks back to where the creature left its patrol, and leaves by its exit there, or as soon as something else (a
/// stun) breaks the walk off, since a broken-off walk is not taken up again.
class CLanAIState_QuitFight final : public CLanAIState {
public:
    explicit CLanAIState_QuitFight(std::string szMoveBehaviorName)
        : m_szMoveBehaviorName(std::move(szMoveBehaviorName)) {}

    /// The walk back has ended: leaves the state.
    void OnBehaviorFinishCallback(const std::string& szName);

protected:
    void OnActive() override;
    void OnBreakOff() override { RemoveMove(); }
    void OnShutDown() override { RemoveMove(); }

private:
    void RemoveMove();

    std::string m_szMoveBehaviorName;
};

/// Keeps near the host's own character, at a side angle when asked, and talks now and then; its head turns to the
/// character meanwhile. It never leaves by itself.
class CLanAIState_FollowCharacter final : public CLanAIState {
public:
    CLanAIState_FollowCharacter(std::string szIdleBehaviorName, std::string szMoveBehaviorName, bool bRandomAngle)
        : m_szIdleBehaviorName(std::move(szIdleBehaviorName)),
          m_szMoveBehaviorName(std::move(szMoveBehaviorName)),
          m_bRandomAngle(bRandomAngle) {}

    /// Walks to the place and calls back once on arrival; nothing, and no callback, when the move behaviour cannot be
    /// aimed.
    void SetDestination_Move(engine::Vec3 destination, engine::Callback<> onArriveCallback);
    /// Says a random line of the follow text range over its head; nothing for an empty range.
    void ShowHeadTalk();
    /// Does nothing: the arrival is told through the callback that the move was given.
    void OnArriveCallback() {}
    /// The walk has ended: runs the arrival callback once.
    void OnMoveBehaviorFinish(const std::string& szBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void OnUpdate() override;

private:
    void Leave();
    bool Talks() const;

    std::string m_szIdleBehaviorName;
    std::string m_szMoveBehaviorName;
    bool m_bRandomAngle = false;
    engine::Ref<engine::Node> m_pCharacterTransform;
    float m_fRandomAngle = 0;
    engine::Callback<> m_onArriveCallback;
    bool m_bIsStand = false;
    float m_fRandomTalk = 0;
    float m_fRandomTalkTimeCount = 0;
};

}  // namespace LAN
