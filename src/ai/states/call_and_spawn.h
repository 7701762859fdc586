#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_state.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

class CEntity;
namespace engine {
class Node;
}

// Where the creatures come out when a creature calls for help or breeds them. The callers keep no hold on what they
// spawn: it lives on as an ordinary creature of the scene.

/// One clone of the named template of the scene, placed and launched; null for an empty or unknown name.
engine::Node* SpawnTemplate(std::string_view szTemplate, engine::Vec3 v3Pos, engine::Vec3 v3Euler = {});

/// One clone beside every fighting member of the target's fight group, or beside the target alone when its group has
/// no members, each moved by up to `fOffset` at random on x and on y. How many were placed.
int SpawnBesideFightingGroup(std::string_view szTemplate, const CEntity& target, float fOffset = 0);

/// The position of one of the set points, drawn uniformly; `v3Fallback` when none is set.
engine::Vec3 RandomPointOr(const std::vector<engine::Ref<engine::Node>>& listPoint, engine::Vec3 v3Fallback);

/// Plays a call behaviour and spawns on each of its ticks, the moments its animation marks; leaves by its exit when the
/// call finishes. A call broken off by another behaviour stays queued and goes on later, so there is no break-off
/// step. The kinds say what a tick spawns.
class CAIState_CallBehavior : public CAIState {
public:
    /// `bCanNotBreakOff`: other behaviours wait behind the call rather than interrupt it.
    CAIState_CallBehavior(std::string szCallBehaviorName, bool bCanNotBreakOff);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    virtual void OnCallTick() = 0;

    const std::string& CallBehaviorName() const { return m_szCallBehaviorName; }

private:
    void OnCallBehaviorTickCallBack(const std::string& szName, const std::string& szParam);
    void OnCallBehaviorFinishCallBack(const std::string& szName);

    std::string m_szCallBehaviorName;
    bool m_bCanNotBreakOff = false;
};
