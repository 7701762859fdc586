#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "lan/ai/machine/ai_state.h"

namespace engine {
class Node;
}

namespace LAN {

// A call group is a parent object whose direct children, placed in the scene beforehand, are the creatures that a
// summoner calls. The summoner switches them all off when it starts and switches free ones on where it calls them; the
// other machine learns of it through the scene's object-activation component. All of it runs on the host.

/// Switches off every member of the group, in child order; nothing without a group.
void ResetCallGroup(engine::Node* pParent);
/// Switches on the first member whose own flag is off, turned to those angles at that point. False when every member
/// is out.
bool PlaceCallMember(engine::Node* pParent, engine::Vec3 v3Pos, engine::Vec3 v3Angles);
/// A spawn point on the navigation mesh and in sight of the caller.
bool IsValidSpawnPoint(engine::Vec3 v3Point, engine::Vec3 v3Caller);

/// The boar king's call: it plays the call behaviour, which others cannot break off, and at each of its ticks brings
/// out as many of its group as the room asks for, at its spawn objects in turn and then at its own feet, each turned
/// its own random way. It leaves for its exit state when the call finishes.
class CLanAIState_HaoZhuWang_Call final : public CLanAIState {
public:
    explicit CLanAIState_HaoZhuWang_Call(std::string szCallBehaviorName)
        : m_szCallBehaviorName(std::move(szCallBehaviorName)) {}

    void OnCallTickCallback(const std::string& szBehaviorName, const std::string& szParam);
    void OnCallFinishCallback(const std::string& szBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }

private:
    void Leave();
    /// One member per pass: one pass when the room holds a single player's place, else the two-player count.
    void CallOnce();

    std::string m_szCallBehaviorName;
};

/// The great scorpion's call: it shows itself, plays the call behaviour, and at each of its ticks places free members
/// of its group at its spawn points, once over for each foe it has; it hides again when the call is left.
class CLanAIState_XiangWeiXie_Boss_Call final : public CLanAIState {
public:
    CLanAIState_XiangWeiXie_Boss_Call(std::string szCallBehaviorName, engine::Callback<> onStart,
                                      engine::Callback<> onEnd)
        : m_szCallBehaviorName(std::move(szCallBehaviorName)),
          m_OnStart(std::move(onStart)),
          m_OnEnd(std::move(onEnd)) {}

    void OnCallTickCallback(const std::string& szBehaviorName, const std::string& szParam);
    void OnCallFinishCallback(const std::string& szBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void OnRelease() override;

private:
    void Leave();
    void CallOnce();
    /// A stun that broke the call off ends it, as its end would.
    void OnCallBrokenOff(const std::string& szBehaviorName);

    std::string m_szCallBehaviorName;
    engine::Callback<> m_OnStart;
    engine::Callback<> m_OnEnd;
};

}  // namespace LAN
