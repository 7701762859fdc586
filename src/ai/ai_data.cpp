/*
 * Names the tuning fields of a creature to the engine's schema and checks that the templates it
 * calls up can be found in its scene. The small range structs have Describe methods of their own,
 * and CAIData uses those structs as field types. FindFaults gathers names through the virtual
 * ListCalledTemplates, which derived kinds override, and compares them with the pools under the
 * same root node. OnFirstFrame then records where the creature stands as its point of return.
 */
#include "ai/ai_data.h"

#include <set>

#include "core/math_util.h"
#include "core/prefab_template_pool.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "world/game_scene_mgr.h"

void CRandomNum::Describe(engine::Schema<CRandomNum>& schema) {
    schema.Field("Min", &CRandomNum::Min);
    schema.Field("Max", &CRandomNum::Max);
    schema.Field("Gap", &CRandomNum::Gap);
}

// The result is not kept here, so a caller that needs one steady value must store it.
float CRandomNum::Draw() const {
    return CMathUtil::RandomRange(Min, Max, Gap);
}

// Both bounds have to be nonzero to count: Min 12 with Max left at 0 makes IsEmpty true.
void CRandomIntWithoutGap::Describe(engine::Schema<CRandomIntWithoutGap>& schema) {
    schema.Field("Min", &CRandomIntWithoutGap::Min);
    schema.Field("Max", &CRandomIntWithoutGap::Max);
}

void sNPCAttractEnumInfo::Describe(engine::Schema<sNPCAttractEnumInfo>& schema) {
    schema.Field("nEnum", &sNPCAttractEnumInfo::nEnum);
    schema.Field("listSubEnum", &sNPCAttractEnumInfo::listSubEnum);
}

// The attraction finder and place are the running game's, not the template's.
void CAIData::Describe(engine::Schema<CAIData>& schema) {
    schema.Field("GizmoRadius", &CAIData::GizmoRadius);
    // MoveRadiusOf hands this out as the footprint, and falls back to the member's default of 0.2
    // when there is no CAIData.
    schema.Field("Base_MoveRadius", &CAIData::Base_MoveRadius);
    schema.Field("Base_MoveGridSize", &CAIData::Base_MoveGridSize);
    schema.Field("Base_MoveK_g", &CAIData::Base_MoveK_g);
    schema.Field("Base_MoveK_j", &CAIData::Base_MoveK_j);
    schema.Field("Base_Hit_fMovebackDist", &CAIData::Base_Hit_fMovebackDist);
    schema.Field("Base_fTriggerRotateAngle", &CAIData::Base_fTriggerRotateAngle);
    schema.Field("Partrol_bPauseBySceneGrid", &CAIData::Partrol_bPauseBySceneGrid);
    schema.Field("Partrol_eType", &CAIData::Partrol_eType);
    schema.Field("Partrol_bShowListPoint", &CAIData::Partrol_bShowListPoint);
    schema.Field("Partrol_pSinglePoint", &CAIData::Partrol_pSinglePoint);
    schema.Field("Partrol_listPoint", &CAIData::Partrol_listPoint);
    schema.Field("Partrol_KeepDist", &CAIData::Partrol_KeepDist);
    schema.Field("Partrol_TriggerRadius", &CAIData::Partrol_TriggerRadius);
    schema.Field("Partrol_pArea", &CAIData::Partrol_pArea);
    schema.Field("Partrol_fPauseTime", &CAIData::Partrol_fPauseTime);
    schema.Field("Partrol_RandomTalkTime", &CAIData::Partrol_RandomTalkTime);
    schema.Field("Partrol_RandomHeadTalk", &CAIData::Partrol_RandomHeadTalk);
    schema.Field("Partrol_listNpcAttractEnumInfo", &CAIData::Partrol_listNpcAttractEnumInfo);
    schema.Field("CheckNoise_pTargetObject", &CAIData::CheckNoise_pTargetObject);
    schema.Field("CheckNoise_fStartDelayTime", &CAIData::CheckNoise_fStartDelayTime);
    schema.Field("CheckNoise_fArriveStayTime", &CAIData::CheckNoise_fArriveStayTime);
    schema.Field("CheckNoise_RandomHeadTalkStart", &CAIData::CheckNoise_RandomHeadTalkStart);
    schema.Field("CheckNoise_RandomHeadTalkArrive", &CAIData::CheckNoise_RandomHeadTalkArrive);
    schema.Field("Warning_RandomTalkTime", &CAIData::Warning_RandomTalkTime);
    schema.Field("Warning_RandomHeadTalk", &CAIData::Warning_RandomHeadTalk);
    schema.Field("Seek_fExitDist", &CAIData::Seek_fExitDist);
    schema.Field("Confront_TriggerRadius", &CAIData::Confront_TriggerRadius);
    schema.Field("Confront_RandomKeepDist", &CAIData::Confront_RandomKeepDist);
    schema.Field("Confront_RandomMoveAngle", &CAIData::Confront_RandomMoveAngle);
    schema.Field("Confront_AttackRandomTime", &CAIData::Confront_AttackRandomTime);
    schema.Field("Confront_WalkRandomTime", &CAIData::Confront_WalkRandomTime);
    schema.Field("Flee_fTriggerDistance", &CAIData::Flee_fTriggerDistance);
    schema.Field("Flee_fOnceDistance", &CAIData::Flee_fOnceDistance);
    schema.Field("Flee_pTargetPoint", &CAIData::Flee_pTargetPoint);
    schema.Field("Follow_RandomTalkTime", &CAIData::Follow_RandomTalkTime);
    schema.Field("Follow_RandomHeadTalk", &CAIData::Follow_RandomHeadTalk);
    schema.Field("Follow_fKeepDist", &CAIData::Follow_fKeepDist);
    schema.Field("Follow_fTriggerRadius", &CAIData::Follow_fTriggerRadius);
    // A value set through the schema does not last, since OnFirstFrame overwrites it.
    schema.Field("QuitFight_v3TargetPos", &CAIData::QuitFight_v3TargetPos);
}

// A creature returns to where it was placed until its patrol says otherwise.
void CAIData::FindFaults(std::vector<std::string>& listFault) const {
    std::vector<std::string> listName;
    ListCalledTemplates(listName);
    std::set<std::string, std::less<>> setCalled(listName.begin(), listName.end());
    // Kinds may list an empty name for a call they do not use; left in, it would be reported as a
    // missing template.
    setCalled.erase("");
    if (setCalled.empty()) return;
    const engine::Node* pRoot = &GetNode();
    while (pRoot->Parent()) pRoot = pRoot->Parent();
    // Without a scene manager under the topmost node this is a template on its own, with no pools
    // to compare against. Inactive nodes count, so a switched-off manager or pool is still found.
    if (!pRoot->GetInChildren<CGameSceneMgr>(engine::Inactive::Include)) return;
    std::set<std::string, std::less<>> setPooled;
    for (const auto* pPool : pRoot->GetAllInChildren<CPrefabTemplatePool>(engine::Inactive::Include)) {
        for (const auto& info : pPool->listPrefabTemplateInfo) setPooled.insert(info.szTemplateName);
    }
    // The set reports each missing name once per creature, in sorted order. If a kind lists "Web",
    // "Arrow", "" and "Arrow" and the pools name only "Web", one fault is added, for "Arrow".
    for (const std::string& szName : setCalled) {
        if (setPooled.contains(szName)) continue;
        listFault.push_back(
            fmt::format("{} in {} calls up the template \"{}\", which no template pool of the scene names",
                        GetNode().Name(), pRoot->Name(), szName));
    }
}

void CAIData::OnFirstFrame() {
    // Taken once, on the first frame, so later movement does not shift the point unless other code
    // writes it.
    QuitFight_v3TargetPos = GetNode().Position();
}
