#pragma once

#include <map>
#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "core/mono_launch.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/bound_calls.h"

class CEntity;
namespace engine {
class PolygonCollider;
}

/// A spot of the scene where peaceful creatures go and stay a while: numbered positions, a kind, a sub-kind and a
/// capacity. Each creature that enters holds one position until it leaves. While enabled it is on the scene's list.
class CNPCAttract : public CLaunched<eMonoLaunchPriority::First> {
public:
    static void Describe(engine::Schema<CNPCAttract>& schema);

    /// How free the place is against its capacity: 1 empty, 0 full or without capacity.
    float GetScore() const;
    /// A creature that already holds a position may always come back.
    bool CanEnter(const CEntity* pEntity, const std::vector<sNPCAttractEnumInfo>& listNpcAttractEnumInfo) const;
    /// Takes the position, replacing the one held before, when `CanEnter` allows it.
    void Enter(const CEntity* pEntity, int nPosID, const std::vector<sNPCAttractEnumInfo>& listNpcAttractEnumInfo);
    void Exit(const CEntity* pEntity);
    /// The creature's own position, or a free one at random; 0 when none is free.
    int GetValidPosID(const CEntity* pEntity) const;
    /// The position with a fresh random scatter of up to `fGapRandom` on each axis; (0, 0) for an unknown id.
    engine::Vec2 GetPosByPosID(int nPosID) const;
    /// How many creatures hold a position; those destroyed meanwhile do not count.
    int HolderCount() const;
    const std::map<int, engine::Vec2>& ValidPositions() const { return m_dicValidPos; }

    int nAttractEnum = 0;
    int nAttractSubEnum = 0;
    engine::Ref<engine::Node> pLookAt;
    float fStayRandomTime_Min = 0;
    float fStayRandomTime_Max = 0;
    std::vector<int> listTalk;
    float fTalkRandomTime_Min = 0;
    float fTalkRandomTime_Max = 0;
    std::vector<std::string> listBehavior;
    float fBehaviorRandomTime_Min = 0;
    float fBehaviorRandomTime_Max = 0;
    bool bExitWhenBehaviorEnd = false;
    int nLimitUpper = 0;
    float fGapRandom = 0;
    engine::BoundCalls onStateStartVantorEvent;
    engine::BoundCalls onStateBreakOffVantorEvent;
    engine::BoundCalls onStateShutDownVantorEvent;
    engine::BoundCalls onStateTickVantorEvent;

protected:
    /// Fills `m_dicValidPos`, once, when the object is created.
    virtual void OnAwake() = 0;

    std::map<int, engine::Vec2> m_dicValidPos;

private:
    void OnSubscribed() override { OnAwake(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    const int* HeldPosID(const CEntity* pEntity) const;
    void PurgeGoneHolders();

    engine::OrderedMap<engine::Ref<CEntity>, int> m_dicUsedPos;
};

/// Positions on a grid inside the polygon collider of the same object, at least `fGapMin` apart.
class CNPCAttract_Area final : public CNPCAttract {
public:
    static void Describe(engine::Schema<CNPCAttract_Area>& schema);

    float fGapMin = 0.5f;
    /// The polygon in world positions, and its triangles.
    std::vector<engine::Vec2> arrayStayAreaVertices;
    std::vector<int> arrayStarAreaTriangles;

private:
    void OnAwake() override;

    engine::Ref<engine::PolygonCollider> m_pCollider;
};

/// One position at each listed point; an empty entry leaves its id unused.
class CNPCAttract_Point final : public CNPCAttract {
public:
    static void Describe(engine::Schema<CNPCAttract_Point>& schema);

    std::vector<engine::Ref<engine::Node>> listPoint;

private:
    void OnAwake() override;
};
