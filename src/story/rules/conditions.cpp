/*
 * Answers condition rows from the state of the bag, tasks, talks, state machines, scenes,
 * information and talents. The helpers at the top turn the row's text parameters into ids, scenes
 * and material needs, and the Judge methods compare those with what the systems report. Most rows
 * that cannot be read or looked up do not hold; CCondition_MaterialIsNull is the exception. Only
 * the material condition has an Execute here, and it shares MaterialNeed with Judge and the texts,
 * so the amount checked, shown and removed is worked out the same way.
 */
#include "story/rules/conditions.h"

#include <cmath>
#include <optional>

#include "combat/entity.h"
#include "combat/talents/talent_system.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/tables/talent_config.h"
#include "data/text_ids.h"
#include "engine/base/strings.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "lan/entities/lan_entity.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "story/fsm/fsm_system.h"
#include "story/information_system.h"
#include "story/talk_system.h"
#include "story/tasks/task_system.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

/// The custom id of the character whose bag and talents are meant, or none. In a two-player game it is always this
/// machine's own player.
std::optional<int> SubjectCustomID(engine::Uid UID) {
    // Zero serves as "no character" throughout: it stays when the entity is not found, and an
    // entity whose own custom id is 0 is treated alike.
    int nCustomID = 0;
    if (LAN::IsClientReady()) {
        const LAN::CLanEntity* pEntity = LAN::CLanEntity::Find(LAN::CLanMainCharacter::UID());
        if (pEntity) nCustomID = pEntity->nCustomID;
    } else if (const CGameSceneMgr* pMgr = CGameSceneMgr::Instance()) {
        if (const CEntity* pEntity = pMgr->GetEntity(UID)) nCustomID = pEntity->nCustomID;
    }
    if (nCustomID == 0) return std::nullopt;
    return nCustomID;
}

ConfigPtr<sMaterialConfig> MaterialRow(const std::string& szParam) {
    const std::optional<int> nMaterialID = engine::ParseInt(szParam);
    // Text that is not a number and an id without a config row both give null, so callers test
    // only once.
    return nMaterialID ? FindConfig<sMaterialConfig>(*nMaterialID) : nullptr;
}

int HeldInBag(int nCustomID, int nMaterialID) {
    // Without a container system the count is 0, the same as for an empty bag.
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    return pContainers ? pContainers->GetMaterialNumInContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID) : 0;
}

/// What a material row asks for: who holds, how many they hold and how many are needed.
struct sMaterialNeed {
    int nCustomID = 0;
    ConfigPtr<sMaterialConfig> pMaterial;
    int nHeld = 0;
    int nNeed = 0;
};

std::optional<sMaterialNeed> MaterialNeed(engine::Uid UID, const sConditionConfig& config, float fCount) {
    const std::optional<int> nCustomID = SubjectCustomID(UID);
    const std::optional<int> nAmount = engine::ParseInt(config.szParam_2);
    // An empty result means the need cannot be worked out, which differs from a need of 0; callers
    // must test it before reading the fields.
    if (!nCustomID || !nAmount) return std::nullopt;
    ConfigPtr<sMaterialConfig> pMaterial = MaterialRow(config.szParam_1);
    if (!pMaterial) return std::nullopt;
    // The product is taken in single precision before it is raised: 3 at 1.5 needs 5.
    const float fNeed = static_cast<float>(*nAmount) * fCount;
    // Fractions round up, so a scaled need never falls below the exact product: 2 at 0.25 gives
    // 0.5 and needs 1, while 4 at 0.5 needs exactly 2.
    const int nNeed = static_cast<int>(std::ceil(fNeed));
    // The held count is a snapshot taken now; each call to MaterialNeed counts the bag afresh.
    return sMaterialNeed{*nCustomID, pMaterial, HeldInBag(*nCustomID, pMaterial->nID), nNeed};
}

std::optional<int> IntParam(const std::string& szParam) {
    return engine::ParseInt(szParam);
}

CScene* FindScene(const std::string& szParam) {
    const std::optional<int> nSceneID = IntParam(szParam);
    ISceneSystem* pScenes = Systems().sceneSystem.Get();
    // Null covers a bad id, no scene system and an unknown scene alike.
    return nSceneID && pScenes ? pScenes->GetScene(*nSceneID) : nullptr;
}

/// Flag 1 asks for the quality, flag 0 for its absence; any other flag never holds.
bool MatchesFlag(const std::string& szFlag, bool bHas) {
    const std::optional<int> nFlag = IntParam(szFlag);
    // The flag has to parse, so an empty or non-numeric flag fails whether the quality is there or
    // not.
    return nFlag && ((*nFlag == 1 && bHas) || (*nFlag == 0 && !bHas));
}

}  // namespace

bool CCondition_Material::Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    const std::optional<sMaterialNeed> need = MaterialNeed(UID, config, fCount);
    // Holding exactly the needed number is enough: 5 of 5 holds, 4 of 5 does not. A need of 0
    // holds even with an empty bag.
    return need && need->nHeld >= need->nNeed;
}

void CCondition_Material::Execute(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    // Rows without bDestroy are pure requirements: they are judged, but nothing is taken for them.
    if (!config.bDestroy) return;
    const std::optional<sMaterialNeed> need = MaterialNeed(UID, config, fCount);
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    // Execute does not compare held with needed; it asks the container to remove the full need, so
    // Judge has to come first, with the same fCount.
    if (!need || !pContainers) return;
    pContainers->RemoveMaterialFromContainer(need->nCustomID, eContainerTypeEnum::Bag, need->pMaterial->nID,
                                             need->nNeed, true);
}

std::string CCondition_Material::GetText(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    const std::optional<sMaterialNeed> need = MaterialNeed(UID, config, fCount);
    return need ? Tr(Texts::kHeldOfNeeded, need->nHeld, need->nNeed, need->pMaterial->Name()) : std::string();
}

std::string CCondition_Material::GetShortText(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    const std::optional<sMaterialNeed> need = MaterialNeed(UID, config, fCount);
    // Held comes before needed, so 2 in the bag for a need of 5 reads "2/5".
    return need ? fmt::format("{}/{}", need->nHeld, need->nNeed) : std::string();
}

std::string CCondition_Material::GetIcon(engine::Uid, const sConditionConfig& config, float) const {
    // The icon depends on the material alone, so it is found even when there is no character to
    // count for; the title, description and tips below work the same way.
    const ConfigPtr<sMaterialConfig> pMaterial = MaterialRow(config.szParam_1);
    return pMaterial ? pMaterial->szIcon : std::string();
}

std::string CCondition_Material::GetFlowTipsTitle(engine::Uid, const sConditionConfig& config, float) const {
    const ConfigPtr<sMaterialConfig> pMaterial = MaterialRow(config.szParam_1);
    return pMaterial ? pMaterial->Name() : std::string();
}

std::string CCondition_Material::GetFlowTipsDesc(engine::Uid, const sConditionConfig& config, float) const {
    const ConfigPtr<sMaterialConfig> pMaterial = MaterialRow(config.szParam_1);
    return pMaterial ? pMaterial->Desc() : std::string();
}

std::string CCondition_Material::GetConditionTips(engine::Uid, const sConditionConfig& config) const {
    const ConfigPtr<sMaterialConfig> pMaterial = MaterialRow(config.szParam_1);
    return pMaterial ? pMaterial->ConditionTips() : std::string();
}

bool CCondition_Task::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const std::optional<int> nTaskID = IntParam(config.szParam_1);
    const std::optional<int> nMode = IntParam(config.szParam_2);
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    if (!nTaskID || !nMode || !pTasks) return false;
    // Mode 0 asks whether the task is accepted, and any other number whether it is finished.
    return *nMode != 0 ? pTasks->IsFinishTask(*nTaskID) : pTasks->IsAcceptTask(*nTaskID);
}

bool CCondition_Talk::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const std::optional<int> nTalkID = IntParam(config.szParam_1);
    const std::optional<int> nMode = IntParam(config.szParam_2);
    const ITalkSystem* pTalks = Systems().talkSystem.Get();
    if (!nTalkID || !nMode || !pTalks) return false;
    // Comparing the two truth values lets one line serve both questions: mode 1 holds once the
    // talk is finished, and any other number holds while it is not.
    return pTalks->IsTalkFinish(*nTalkID) == (*nMode == 1);
}

bool CCondition_FSM_EqualAndBigger::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const std::optional<int> nCustomID = IntParam(config.szParam_1);
    const std::optional<int> nStateID = IntParam(config.szParam_2);
    IFSMSystem* pFSM = Systems().FSMSystem.Get();
    if (!nCustomID || !nStateID || !pFSM) return false;
    const CFSMSystemData* pData = pFSM->GetData(*nCustomID);
    // The state id is a threshold, not an exact match: a row asking for 3 holds at 3 and at 4 but
    // not at 2. Without data for the id it does not hold.
    return pData && pData->nStateID() >= *nStateID;
}

bool CCondition_SceneOwn::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const CScene* pScene = FindScene(config.szParam_1);
    // A scene that is not found fails under flag 0 as well, so "not owned" is true only of a scene
    // that exists.
    return pScene && MatchesFlag(config.szParam_2, pScene->bOwn());
}

bool CCondition_SceneShow::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const CScene* pScene = FindScene(config.szParam_1);
    return pScene && MatchesFlag(config.szParam_2, pScene->CanShowInWorldMap());
}

bool CCondition_InformationOwnAndUnUse::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const std::optional<int> nInformationID = IntParam(config.szParam_1);
    const IInformationSystem* pInformation = Systems().informationSystem.Get();
    if (!nInformationID || !pInformation) return false;
    const std::vector<int> listHeld = pInformation->GetInformation();
    // Only membership in the held list is tested; whether the information was used is not asked
    // separately.
    return std::find(listHeld.begin(), listHeld.end(), *nInformationID) != listHeld.end();
}

bool CCondition_CharacterTalent::Judge(engine::Uid UID, const sConditionConfig& config, float) const {
    const std::optional<int> nCustomID = SubjectCustomID(UID);
    const std::optional<int> nTalentID = IntParam(config.szParam_1);
    const std::optional<int> nMode = IntParam(config.szParam_2);
    ITalentSystem* pTalents = Systems().talentSystem.Get();
    if (!nCustomID || !nTalentID || !nMode || !pTalents) return false;
    const ConfigPtr<sTalentLimitConfig> pLimit = Table<CTalentLimitConfigLoader>().GetConfig(*nCustomID, *nTalentID);
    // Without a limit row for this character and talent neither mode holds, since there is no cap
    // to compare with.
    if (!pLimit) return false;
    // The cap is the base level plus what the talent system adds for this character. With a base
    // of 3 and 2 added it is 5: at level 5 mode 0 holds, and at level 4 any other mode does.
    const int nLimit = pLimit->nBaseLevel + pTalents->GetTalentAddLevelLimit(*nCustomID, *nTalentID);
    const int nLevel = pTalents->GetLevel(*nCustomID, *nTalentID);
    return *nMode == 0 ? nLevel >= nLimit : nLevel < nLimit;
}

bool CCondition_SceneArrive::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const CScene* pScene = FindScene(config.szParam_1);
    // There is no flag here: the row can ask only that the scene has been reached, not that it has
    // not.
    return pScene && pScene->bArrived();
}

bool CCondition_InformationTalkFinish::Judge(engine::Uid, const sConditionConfig& config, float) const {
    const std::optional<int> nTalkID = IntParam(config.szParam_1);
    const IInformationSystem* pInformation = Systems().informationSystem.Get();
    return nTalkID && pInformation && pInformation->IsFinishTalk(*nTalkID);
}

bool CCondition_MaterialIsNull::Judge(engine::Uid UID, const sConditionConfig& config, float) const {
    const std::optional<int> nCustomID = SubjectCustomID(UID);
    const ConfigPtr<sMaterialConfig> pMaterial = MaterialRow(config.szParam_1);
    // Where it cannot look, it counts the bag as empty.
    if (!nCustomID || !pMaterial) return true;
    // Any amount above zero fails the row; neither szParam_2 nor the multiplier plays a part.
    return HeldInBag(*nCustomID, pMaterial->nID) == 0;
}

bool CCondition_SceneListOwn::Judge(engine::Uid, const sConditionConfig& config, float) const {
    // One owned scene is enough: "12+15" holds if either 12 or 15 is owned.
    for (const std::string& szPart : engine::Split(config.szParam_1, '+')) {
        // Skipping empty parts lets a stray or trailing plus, as in "12++15+", pass without
        // effect.
        if (szPart.empty()) continue;
        // A part that is not a number ends the search at once, so order matters: with 12 owned,
        // "12+x" holds but "x+12" does not.
        if (!IntParam(szPart)) return false;
        const CScene* pScene = FindScene(szPart);
        // A number with no scene behind it is passed over like an unowned one, and the search goes
        // on.
        if (pScene && pScene->bOwn()) return true;
    }
    // Reached when no listed scene is owned, which includes an empty list.
    return false;
}
