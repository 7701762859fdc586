#pragma once

#include <memory>
#include <vector>

#include "ai/ai_data.h"
#include "ai/patrol/follow_pace.h"
#include "ai/patrol/patrol_area.h"
#include "ai/patrol/patrol_strategy.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"
#include "engine/scene/routine.h"

class CAIState;
struct sNavmeshNode;
class CNPCAttract;
class CEntity;

/// What a patrol strategy asks of the patrol state that owns it. The state plays the behaviours; the strategy only
/// decides where to go.
class IAIPartrolMaster {
public:
    virtual ~IAIPartrolMaster() = default;
    /// Walks to the point, stopping on it and facing nothing; `onArrive` is called once when the walk ends. Nothing
    /// happens when the creature has no walk.
    virtual void SetDestination_Move(engine::Vec3 v3Destination, engine::Callback<> onArrive) = 0;
    virtual void Stand() = 0;
    /// The patrol state itself, for the tuning, the routines and the way out.
    virtual CAIState& PartrolState() = 0;
};

/// Decides where a creature goes while nothing else occupies it. The patrol state owns one, chosen by
/// `Partrol_eType`, and calls the hooks (see `TAIPartrolBehavior`); the strategy's routines run on the creature's
/// entity.
class CAIPartrolBehavior : public engine::Object, public TAIPartrolBehavior<IAIPartrolMaster> {
public:
    /// The strategy of a type; null for a value outside the enumeration.
    static std::unique_ptr<CAIPartrolBehavior> New(eAIPartrolType eType);

    /// Stops what the strategy still runs and forgets the master.
    void Release() override;

    /// Runs the strategy's patrol routine as a routine of the patrol state; nothing before the strategy has a master.
    /// Stop ends that routine alone: the strategy's other routines go on.
    void StartPartrol();
    void StopPartrol();
    eAIPartrolType GetPartrolType() const { return m_eType; }

protected:
    explicit CAIPartrolBehavior(eAIPartrolType eType) : m_eType(eType) {}

    virtual engine::Routine StartPartrolRoutine();

    CAIData* Data() const;
    CEntity* GetEntity() const;
    /// The creature's own footprint where it stands now.
    sNavmeshNode OwnFootprint() const;
    void MoveTo(engine::Vec3 v3Destination);
    /// Starts a routine of the strategy on the creature, kept so that `Release` can stop it.
    engine::RoutineRef RunRoutine(engine::Routine routine);
    static float FrameTime();
    /// For the strategies that pause between walks: the wait before the first walk after an activation, the pause
    /// after a walk, and the count of each frame, true once the pause is over.
    void BeginFirstPause(float& fTimeCount, bool& bWaitForPartrol);
    void BeginPause(float& fTimeCount, bool& bWaitForPartrol);
    bool PauseOver(float& fTimeCount, bool& bWaitForPartrol) const;

    eAIPartrolType m_eType;

private:
    /// The tuning's `Partrol_fPauseTime` as the pause began, so that a pausing crowd's counts look at nothing far off;
    /// without tuning the pause never ends.
    float m_fPauseSeconds = 0;
    engine::RoutineRef m_partrolRoutine;
    std::vector<engine::RoutineRef> m_listRoutine;
};

/// Stands guard at a post, facing the post's way.
class CAIPartrolBehavior_Point final : public CAIPartrolBehavior, public sPartrolPost {
public:
    CAIPartrolBehavior_Point() : CAIPartrolBehavior(eAIPartrolType::Point) {}
    void OnCreate() override { ReadPost(Data(), transform.Get()); }
    void OnActive() override { StartPartrol(); }
    void OnBreakOff() override { StopPartrol(); }
    void OnShutDown() override { StopPartrol(); }

protected:
    engine::Routine StartPartrolRoutine() override;
    void OnArriveCallback() override;
};

/// Walks a loop of points, pausing at each. Coming back to patrol, it heads for the point it was heading for.
class CAIPartrolBehavior_WayPoint final : public CAIPartrolBehavior {
public:
    CAIPartrolBehavior_WayPoint() : CAIPartrolBehavior(eAIPartrolType::Waypoint) {}
    void OnActive() override;
    void OnBreakOff() override { StopPartrol(); }
    void OnShutDown() override { StopPartrol(); }
    void OnUpdate() override;
    /// Its pause begins only as a walk ends.
    bool RestsWhileWalking() const override { return true; }

    int waypointIndex = 0;
    float m_fTimeCount = 0;
    bool m_bWaitForPartrol = false;

protected:
    engine::Routine StartPartrolRoutine() override;
    void OnArriveCallback() override;
};

/// Wanders to random points inside a polygon, avoiding others' footprints when it can.
class CAIPartrolBehavior_Area final : public CAIPartrolBehavior, public sPartrolAreaShape {
public:
    static constexpr int kMaxDraws = 10;

    CAIPartrolBehavior_Area() : CAIPartrolBehavior(eAIPartrolType::Area) {}
    void Release() override;
    void OnCreate() override;
    void OnActive() override;
    void OnBreakOff() override { StopPartrol(); }
    void OnShutDown() override { StopPartrol(); }
    void OnUpdate() override;
    /// Its pause begins only as a walk ends.
    bool RestsWhileWalking() const override { return true; }

    float m_fTimeCount = 0;
    bool m_bWaitForPartrol = false;

protected:
    engine::Routine StartPartrolRoutine() override;
    void OnArriveCallback() override;
};

/// Takes a free position of an attraction place, walks there and hands over to the state that stays.
class CAIPartrolBehavior_NPCAttractArea final : public CAIPartrolBehavior {
public:
    static constexpr float kRetryMinSeconds = 5;
    static constexpr float kRetryMaxSeconds = 10;

    CAIPartrolBehavior_NPCAttractArea() : CAIPartrolBehavior(eAIPartrolType::NPCAttractArea) {}
    void OnActive() override;
    /// Gives the position back; the place stays chosen.
    void OnBreakOff() override;
    /// Keeps the position, for the state that stays there.
    void OnShutDown() override { StopPartrol(); }
    /// A place that refuses the creature leaves it standing.
    void Execute(CNPCAttract* pArea);

protected:
    engine::Routine StartPartrolRoutine() override;
    void OnArriveCallback() override;
};

/// Keeps a distance from a moving point, `Partrol_pSinglePoint`.
class CAIPartrolBehavior_Follow final : public CAIPartrolBehavior, public sFollowBand {
public:
    CAIPartrolBehavior_Follow() : CAIPartrolBehavior(eAIPartrolType::Follow) {}
    void OnActive() override { DrawDistances(Data()); }
    void OnBreakOff() override { StopPartrol(); }
    void OnShutDown() override { StopPartrol(); }
    void OnUpdate() override;

    float m_fTimeCount = 0;
    float m_fTimeGap = 0.1f;
};

/// Keeps near the player's character at a random angle, and shuffles aside when it lands on another's footprint.
class CAIPartrolBehavior_FollowCharacter final : public CAIPartrolBehavior, public sFollowCharacterPace {
public:
    CAIPartrolBehavior_FollowCharacter() : CAIPartrolBehavior(eAIPartrolType::FollowCharacter) {}
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

    /// A frame after arriving: alone on its footprint it turns to the character and stands; otherwise it moves to a
    /// free place near the character, and does that on arrival.
    engine::Routine FixPos();
    /// Nothing once it has lost the character or has no rotation part.
    void Rotate2Character();
    /// Turns to the character and stands.
    void OnArriveEnd();

protected:
    void OnArriveCallback() override;

private:
    void Leave();
};
