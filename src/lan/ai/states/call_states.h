#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
/// Places free members at the spawn points as they stand, with no test of the ground, once over for each of the
/// passes; null points are passed over.
void PlaceAtSpawnPoints(engine::Node* pParent, const std::vector<engine::Ref<engine::Node>>& listSpawnPoint,
                        std::size_t nPasses);

/// The spider mother's call: the moment it begins it brings out free members of its group at its spawn points, once
/// over for each foe it has, and goes back to the fight. It starts nothing itself, but clears its three behaviours
/// when it is left.
class CLanAIState_Muzhizhu_Call final : public CLanAIState {
public:
    CLanAIState_Muzhizhu_Call(std::string szCallBehaviorName, std::string szHideBehaviorName,
                              std::string szHideEndBehaviorName)
        : m_szCallBehaviorName(std::move(szCallBehaviorName)),
          m_szHideBehaviorName(std::move(szHideBehaviorName)),
          m_szHideEndBehaviorName(std::move(szHideEndBehaviorName)) {}

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }

private:
    void Leave();
    void CallOnce();

    std::string m_szCallBehaviorName;
    std::string m_szHideBehaviorName;
    std::string m_szHideEndBehaviorName;
};

/// The frame of the calls that play a call behaviour and bring members out at each of its ticks. The state leaves by
/// its exit when the behaviour finishes, and, for a call that a stun may break off, when it is broken off: a broken-off
/// behaviour is dropped, so nothing else would end the call. Leaving the state removes the behaviour.
class CLanAIState_CallBehavior : public CLanAIState {
public:
    void OnCallTickCallback(const std::string& szBehaviorName, const std::string& szParam);
    void OnCallFinishCallback(const std::string& szBehaviorName);

protected:
    /// bCanNotBreakOff: others cannot break the call off while it plays.
    CLanAIState_CallBehavior(std::string szCallBehaviorName, bool bCanNotBreakOff)
        : m_szCallBehaviorName(std::move(szCallBehaviorName)), m_bCanNotBreakOff(bCanNotBreakOff) {}

    void OnActive() override { StartCall(); }
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }
    void StartCall();
    virtual void Leave();
    /// One round of members brought out, at a tick of the call.
    virtual void CallOnce() = 0;

private:
    void OnCallBrokenOff(const std::string& szBehaviorName);

    std::string m_szCallBehaviorName;
    bool m_bCanNotBreakOff;
};

/// The spider king's call: while fewer of its group are out than its limit, it plays the call behaviour, and at each
/// tick brings out one member at each of its spawn points, then one more at the first point for each further foe,
/// where the point lies on open ground in its sight, else at its own feet. At the limit it calls nobody and goes
/// back to the fight at once.
class CLanAIState_ZhiZhuWang_Call final : public CLanAIState_CallBehavior {
public:
    explicit CLanAIState_ZhiZhuWang_Call(std::string szCallBehaviorName)
        : CLanAIState_CallBehavior(std::move(szCallBehaviorName), false) {}

    /// As many of the group out, counting only those shown in the scene, as the limit allows; never without a
    /// record, a group or spawn points.
    bool AchieveLimit() const;

protected:
    void OnActive() override;
    void CallOnce() override;
};

/// The boar king's call: it plays the call behaviour, which others cannot break off, and at each of its ticks brings
/// out as many of its group as the room asks for, at its spawn objects in turn and then at its own feet, each turned
/// its own random way. It leaves for its exit state when the call finishes.
class CLanAIState_HaoZhuWang_Call final : public CLanAIState_CallBehavior {
public:
    explicit CLanAIState_HaoZhuWang_Call(std::string szCallBehaviorName)
        : CLanAIState_CallBehavior(std::move(szCallBehaviorName), true) {}

protected:
    /// One member per pass: one pass when the room holds a single player's place, else the two-player count.
    void CallOnce() override;
};

/// The great scorpion's call: it shows itself, plays the call behaviour, and at each of its ticks places free members
/// of its group at its spawn points, once over for each foe it has; it hides again when the call is left.
class CLanAIState_XiangWeiXie_Boss_Call final : public CLanAIState_CallBehavior {
public:
    CLanAIState_XiangWeiXie_Boss_Call(std::string szCallBehaviorName, engine::Callback<> OnStart,
                                      engine::Callback<> OnEnd)
        : CLanAIState_CallBehavior(std::move(szCallBehaviorName), false),
          m_OnStart(std::move(OnStart)),
          m_OnEnd(std::move(OnEnd)) {}

protected:
    void OnActive() override;
    void OnRelease() override;
    void Leave() override;
    void CallOnce() override;

private:
    engine::Callback<> m_OnStart;
    engine::Callback<> m_OnEnd;
};

}  // namespace LAN
