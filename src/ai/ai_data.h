#pragma once

#include <functional>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/base/math.h"

class CNPCAttract;
namespace engine {
class PolygonCollider;
}

/// A random value from `Min` to `Max` on steps of `Gap`.
struct CRandomNum {
    static void Describe(engine::Schema<CRandomNum>& schema);
    /// From the shared random source (`CMathUtil::RandomRange`): `Min + k * Gap`, capped at `Max`.
    float Draw() const;

    float Min = 0;
    float Max = 0;
    float Gap = 0;
};

/// A range of text ids; a bound of 0 means no line at all.
struct CRandomIntWithoutGap {
    static void Describe(engine::Schema<CRandomIntWithoutGap>& schema);
    /// Either bound is 0: no line is to be said.
    bool IsEmpty() const { return Min == 0 || Max == 0; }

    int Min = 0;
    int Max = 0;
};

enum class eAIPartrolType { Point, Waypoint, Area, NPCAttractArea, Follow, FollowCharacter };

/// Which attraction places a creature may enter.
struct sNPCAttractEnumInfo {
    static void Describe(engine::Schema<sNPCAttractEnumInfo>& schema);

    int nEnum = 0;
    std::vector<int> listSubEnum;
};

/// A creature's AI tuning, set on its template. The game writes only the attraction finder and place, the last
/// noise's source and the point to return to after a fight.
class CAIData : public CEntityPartBase {
public:
    static void Describe(engine::Schema<CAIData>& schema);

    float GizmoRadius = 0;
    float Base_MoveRadius = 0.2f;
    float Base_MoveGridSize = 1;
    float Base_MoveK_g = 0.01f;
    float Base_MoveK_j = 1;
    float Base_Hit_fMovebackDist = 0;
    float Base_fTriggerRotateAngle = 0;
    bool Partrol_bPauseBySceneGrid = false;
    eAIPartrolType Partrol_eType = eAIPartrolType::Point;
    bool Partrol_bShowListPoint = false;
    engine::Ref<engine::Node> Partrol_pSinglePoint;
    std::vector<engine::Ref<engine::Node>> Partrol_listPoint;
    CRandomNum Partrol_KeepDist;
    CRandomNum Partrol_TriggerRadius;
    engine::Ref<engine::PolygonCollider> Partrol_pArea;
    float Partrol_fPauseTime = 0;
    CRandomNum Partrol_RandomTalkTime;
    CRandomIntWithoutGap Partrol_RandomHeadTalk;
    std::function<CNPCAttract*()> Partrol_methodFindNPCAttractArea;
    engine::Ref<CNPCAttract> Partrol_pNPCAttractArea;
    std::vector<sNPCAttractEnumInfo> Partrol_listNpcAttractEnumInfo;
    engine::Ref<engine::Node> CheckNoise_pTargetObject;
    float CheckNoise_fStartDelayTime = 1;
    float CheckNoise_fArriveStayTime = 3;
    CRandomIntWithoutGap CheckNoise_RandomHeadTalkStart;
    CRandomIntWithoutGap CheckNoise_RandomHeadTalkArrive;
    CRandomNum Warning_RandomTalkTime;
    CRandomIntWithoutGap Warning_RandomHeadTalk;
    float Seek_fExitDist = 0;
    float Confront_TriggerRadius = 0;
    CRandomNum Confront_RandomKeepDist;
    CRandomNum Confront_RandomMoveAngle;
    CRandomNum Confront_AttackRandomTime;
    CRandomNum Confront_WalkRandomTime;
    float Flee_fTriggerDistance = 0;
    float Flee_fOnceDistance = 0;
    engine::Ref<engine::Node> Flee_pTargetPoint;
    CRandomNum Follow_RandomTalkTime;
    CRandomIntWithoutGap Follow_RandomHeadTalk;
    float Follow_fKeepDist = 0;
    float Follow_fTriggerRadius = 0;
    engine::Vec3 QuitFight_v3TargetPos{};

    /// In a scene, one for each template that the creature calls up and no template pool of the scene names: that call
    /// would bring out nothing. A template on its own leaves this to the scenes that place it.
    void FindFaults(std::vector<std::string>& listFault) const override;

protected:
    /// The names of the templates that the kind calls up or spawns; none for most kinds. An empty name calls nothing.
    virtual void ListCalledTemplates(std::vector<std::string>& /*listName*/) const {}

private:
    void OnFirstFrame() override;
};

/// How wide the creature's footprint is, by its record; the default width without one.
inline float MoveRadiusOf(const CAIData* pData) {
    return pData ? pData->Base_MoveRadius : CAIData{}.Base_MoveRadius;
}
