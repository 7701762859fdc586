#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/patrol/follow_pace.h"
#include "ai/patrol/patrol_area.h"
#include "ai/patrol/patrol_strategy.h"
#include "ai/states/patrol_state_base.h"
#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "lan/ai/machine/ai_state.h"

// How a networked creature passes the time while it has nothing to fight: a patrol state that drives one patrol
// strategy, chosen by the creature's tuning record.
namespace LAN {

class CLanAIState_Partrol;

/// Decides where the creature walks while it patrols (see `TAIPartrolBehavior`). It never plays a behaviour itself: it
/// asks its patrol state to move the creature to a point, or to let it stand. `OnActive` comes on the first late frame
/// after the patrol state became current, and `OnUpdate` on each late frame, that first one included.
class CLanAIPartrolBehavior : public TAIPartrolBehavior<CLanAIState_Partrol> {
public:
    /// The strategy of a patrol type; null for `NPCAttractArea` and any value without one.
    static std::unique_ptr<CLanAIPartrolBehavior> New(eAIPartrolType eType);

protected:
    /// Through the patrol state, with this strategy's own arrival.
    void MoveTo(engine::Vec3 v3Destination);
    /// For the strategies that pause between walks: counts the pause while the creature stands (and starts it again
    /// while it walks); true, with the count back at 0, once the record's pause is over.
    bool PauseOver(bool bStand, float& fPauseTimeCount) const;
    const CAIData* Data() const;
    engine::Vec3 Position() const;
};

/// Holds a post and faces its direction.
class CAIPartrolBehavior_Point final : public CLanAIPartrolBehavior, public sPartrolPost {
public:
    void OnCreate() override { ReadPost(Data(), transform.Get()); }
    void OnActive() override;
    void OnArriveCallback() override;
};

/// Walks a circuit of points with a pause at each; coming back to patrol, it goes on with the same point.
class CAIPartrolBehavior_WayPoint final : public CLanAIPartrolBehavior {
public:
    void OnActive() override;
    void OnUpdate() override;
    void OnArriveCallback() override;
    /// Walks to the current point, or stays where it is when the index leaves the list.
    void ExPartrol();

    bool m_bStand = false;
    float m_fPauseTimeCount = 0;
    int waypointIndex = 0;
};

/// Wanders to random points inside a polygon with a pause after each. A polygon of fewer than three corners, or one
/// that yields no triangle, counts as no area: the creature then stays where it is.
class CAIPartrolBehavior_Area final : public CLanAIPartrolBehavior, public sPartrolAreaShape {
public:
    void Release() override;
    void OnCreate() override;
    void OnActive() override;
    void OnUpdate() override;
    void OnArriveCallback() override;
    /// Walks to a random point of the area; nothing without one.
    void ExPartrol();

    bool m_bStand = false;
    float m_fPauseTimeCount = 0;
};

/// Keeps a random distance from a leading point.
class CAIPartrolBehavior_Follow final : public CLanAIPartrolBehavior, public sFollowBand {
public:
    void OnActive() override { DrawDistances(Data()); }
    void OnUpdate() override;
};

/// Keeps near the host's own character at a random angle.
class CAIPartrolBehavior_FollowCharacter final : public CLanAIPartrolBehavior, public sFollowCharacterPace {
public:
    void OnActive() override;
    void OnBreakOff() override { m_pCharacterTransform = nullptr; }
    void OnShutDown() override { m_pCharacterTransform = nullptr; }
    void OnUpdate() override;
    void OnArriveCallback() override;
    /// Turns smoothly to the character it follows; nothing while it follows none.
    void Rotate2Character();
};

/// Patrols with the strategy of the creature's `Partrol_eType` (see `TAIState_Partrol`), starting it on the first late
/// frame. When it is left it remembers where, so that the creature walks back there after a fight. Without a strategy
/// it leaves by its exit. It runs on the host, like the whole creature machine; the other machine sees the walk through
/// the creature's synchronised transform and animator. Its single-player twin is `CAIState_Partrol`
/// (ai/states/patrol_states.h).
class CLanAIState_Partrol : public TAIState_Partrol<CLanAIState_Partrol, CLanAIState, CLanAIPartrolBehavior> {
public:
    using TAIState_Partrol::TAIState_Partrol;

    /// The creature that patrols; null once it is gone.
    CLanEntity* GetEntity() const { return entity(); }

protected:
    void OnLateUpdate() override { StepStrategy(); }

private:
    void StopRoutines() override { StopAllCoroutines(); }
};

/// Patrols and searches for intruders and foes every so many seconds.
using CLanAIState_PartrolTickFindTarget = TAIState_PartrolTickFindTarget<CLanAIState_Partrol>;

}  // namespace LAN

extern template class TAIState_Partrol<LAN::CLanAIState_Partrol, LAN::CLanAIState, LAN::CLanAIPartrolBehavior>;
extern template class TAIState_PartrolTickFindTarget<LAN::CLanAIState_Partrol>;
