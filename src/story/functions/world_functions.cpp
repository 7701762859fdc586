/*
 * Carries out the direct changes that a scene's state machine asks for: loot and materials, the
 * player's gauges, time, scenes and saving. The one-step functions work in Do, whose result tells
 * the machine to move on (true) or to stay (false); travel happens in Leave, and the branching
 * functions override OnTrigger. They find the player through CGameSceneMgr and the systems through
 * Systems(), and check for null before use, since either may be absent. Only
 * CFSMFunction_EmptyShooterSelect keeps state from one frame to the next; the others hold just the
 * values set in the scene.
 */
#include "story/functions/world_functions.h"

#include <limits>

#include "core/clock_listeners.h"
#include "story/functions/shared_rules.h"

#include "buildings/staff/worker_system.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/hit_rules.h"
#include "combat/properties/life_part.h"
#include "combat/talents/talent_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/drop_config.h"
#include "data/tables/scene_config.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/behaviors/attack/attack_kit.h"
#include "player/framework/character_behavior.h"
#include "story/condition_factory.h"
#include "story/setpieces/boxing_tournament.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_teamate_record.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"
#include "world/scene_system.h"
#include "world/triggers/collider_trigger.h"

namespace {

/// More than any gauge holds, so that adding it fills the gauge.
constexpr int kFillGauge = 1000000;

/// Adds loot to the player's bag, each material with its tip, in the order in which it dropped.
void GiveToPlayer(const engine::OrderedMap<int, int>& dicDrop) {
    // The receiver is whoever is the current character at the moment of the call, not when the
    // scene was set up.
    GiveDropTo(CGameSceneMgr::GetCurrentChararcterCustomID(), dicDrop);
}

// The sign of the change picks the call, and the count passed on is positive: -3 removes 3 and 3
// adds 3. A change of 0 takes the adding branch with a count of 0. Without a container system
// nothing changes, and the callers are not told.
void ChangeInBag(int nMaterialID, int nChange) {
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    if (!pContainers) return;
    const int nCustomID = CGameSceneMgr::GetCurrentChararcterCustomID();
    if (nChange < 0) {
        pContainers->RemoveMaterialFromContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID, -nChange, true);
    } else {
        pContainers->AddMaterialToContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID, nChange, true);
    }
}

// Travels with the loading screen, the fade and the white colour fixed. These equal the defaults
// of CFSMFunction_GoOutScene, which calls the scene system itself because its scene may choose
// others.
void LoadScene(int nSceneID, int nSpawnPointID) {
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get())
        pScenes->LoadScene(nSceneID, nSpawnPointID, true, true, eLoadingColor::White);
}

}  // namespace

void CFSMFunction_AddBuff::Describe(engine::Schema<CFSMFunction_AddBuff>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nBuffID", &CFSMFunction_AddBuff::m_nBuffID, "Buff");
}

bool CFSMFunction_AddBuff::Do() {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pPlayer) return false;
    // A player without a buff part gets no buff, yet the machine moves on; only a missing player
    // holds it.
    if (CBuffPart* pBuffs = pPlayer->buffPart.Get()) pBuffs->AddBuff(m_nBuffID, pPlayer);
    return true;
}

void CFSMFunction_AddGameTimeOffset::Describe(engine::Schema<CFSMFunction_AddGameTimeOffset>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nAddGameTimeDays", &CFSMFunction_AddGameTimeOffset::m_nAddGameTimeDays);
    schema.Field("m_nTargetDay", &CFSMFunction_AddGameTimeOffset::m_nTargetDay);
    schema.Field("m_nTargetHour", &CFSMFunction_AddGameTimeOffset::m_nTargetHour);
}

bool CFSMFunction_AddGameTimeOffset::Do() {
    if (IClockSystem* pClock = Systems().clockSystem.Get()) {
        // The days must pass before the shown time is read below. In the other order the offset
        // would miss them, and the clock would end up that many days beyond the target.
        pClock->AddGameTime(m_nAddGameTimeDays * kSecondsPerDay);
        // Measured against the shown time, so that an earlier jump is allowed for and the clock shows the target.
        const int nTarget = m_nTargetDay * kSecondsPerDay + m_nTargetHour * kSecondsPerHour;
        // The offset is how far the shown time is ahead of the target. If the clock shows day 6,
        // 14:00 after the days have passed and the target is day 1, 12:00, it is 5 days and 2
        // hours; it is negative when the target lies ahead.
        pClock->AddGameTimeOffset(pClock->GetGameTimeDisplay().seconds() - nTarget);
    }
    return true;
}

void CFSMFunction_AutoDrop_ID::Describe(engine::Schema<CFSMFunction_AutoDrop_ID>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nDropID", &CFSMFunction_AutoDrop_ID::m_nDropID, "Drop");
}

bool CFSMFunction_AutoDrop_ID::Do() {
    // An id without a row gives nothing and the machine still moves on, whereas
    // CFSMFunction_Drop2Container_ID stays in that case.
    if (const auto pDrop = FindConfig<sDropConfig>(m_nDropID)) GiveToPlayer(pDrop->CalculateDrop());
    return true;
}

void CFSMFunction_AutoDropRandom_ID::Describe(engine::Schema<CFSMFunction_AutoDropRandom_ID>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nDropID", &CFSMFunction_AutoDropRandom_ID::m_nDropID, "DropRandom");
}

bool CFSMFunction_AutoDropRandom_ID::Do() {
    // The id belongs to the random drop table here, not to the sDropConfig rows that
    // CFSMFunction_AutoDrop_ID reads, so the two kinds of id cannot be swapped.
    GiveToPlayer(Table<CDropRandomConfigLoader>().GetDropDic(m_nDropID));
    return true;
}

void CFSMFunction_ChangeMaterialNum::Describe(engine::Schema<CFSMFunction_ChangeMaterialNum>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nMaterielID", &CFSMFunction_ChangeMaterialNum::m_nMaterielID, "Material");
    schema.Field("m_nChangeNum", &CFSMFunction_ChangeMaterialNum::m_nChangeNum);
}

bool CFSMFunction_ChangeMaterialNum::Do() {
    ChangeInBag(m_nMaterielID, m_nChangeNum);
    return true;
}

void CFSMFunction_ConditionSelect::Describe(engine::Schema<CFSMFunction_ConditionSelect>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nConditionID", &CFSMFunction_ConditionSelect::m_nConditionID, "Condition");
    schema.Field("onConditionSucc", &CFSMFunction_ConditionSelect::onConditionSucc);
    schema.Field("onConditionFail", &CFSMFunction_ConditionSelect::onConditionFail);
}

void CFSMFunction_ConditionSelect::OnTrigger(int /*nInputParam*/) {
    // Without a player there is nobody to judge, so neither list runs, not even the one for
    // failure.
    if (!CGameSceneMgr::GetCurrentCharacterEntity()) return;
    if (CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(), m_nConditionID)) {
        onConditionSucc();
    } else {
        onConditionFail();
    }
}

void CFSMFunction_EmptyShooterSelect::Describe(engine::Schema<CFSMFunction_EmptyShooterSelect>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("onEmpty", &CFSMFunction_EmptyShooterSelect::onEmpty);
    schema.Field("onReady", &CFSMFunction_EmptyShooterSelect::onReady);
    schema.Field("m_pArea", &CFSMFunction_EmptyShooterSelect::m_pArea);
    schema.Field("m_pBout", &CFSMFunction_EmptyShooterSelect::m_pBout);
}

// Works out the damage of one unit of ammunition at its best, then counts the units for each
// opponent in turn. The result is a lower bound: a bag with fewer cannot win by shooting, while
// one with as many may still fall short through misses, weaker shots or defence.
int CFSMFunction_EmptyShooterSelect::ShotsToWin(CEntity& character, const CEquipment& weapon) {
    const sEquipmentConfig* pRow = weapon.pEquipmentConfig();
    if (!pRow || pRow->nAmmo == 0) return 0;
    const std::vector<int> listHP =
        CFSMSpecialFunction_Boxing::HitPointsOfTheBouts(CFSMSpecialFunction_Boxing::ChooseGroupID());
    if (listHP.empty()) return 0;
    // Her best: every shot charged in full and landing, against no defence at all.
    const sFightData shot = CAttackKit(&character).ChargedAttack(weapon, 1, {1, 0});
    const auto pAmmo = FindConfig<sEquipmentConfig>(pRow->nAmmo);
    // Takes the larger of the ammunition's two attack bounds, as the best case calls for.
    // Ammunition without a row adds nothing, and the weapon's own values stand alone.
    const int nATK = shot.nATK + (pAmmo ? std::max(pAmmo->nAttackPower_Min, pAmmo->nAttackPower_Max) : 0);
    const int nGain = shot.nDamageGain + (pAmmo ? pAmmo->nAttackDamageGain : 0);
    // The bag is counted in units of ammunition, so all projectiles of one unit are put together:
    // 20 damage each from a weapon that lets 3 fly makes 60 a shot.
    const int nPerShot = HitRules::Damage(0, nATK, nGain, {}) * ProjectilesPerShot(pRow->nBindBehaviorID);
    // Shots that do no damage can never win, so the need is set beyond any real stock. This also
    // keeps the division below from dividing by 0.
    if (nPerShot <= 0) return std::numeric_limits<int>::max();
    int nShots = 0;
    // Rounds up for each opponent separately, because what a last shot does beyond one opponent's
    // hit points does not carry over to the next. At 30 a shot, opponents with 100 and 50 hit
    // points need 4 + 2 = 6 shots, although 150 / 30 would give 5.
    for (const int nHP : listHP) nShots += (nHP + nPerShot - 1) / nPerShot;
    return nShots;
}

// A new attack behaviour that lets several projectiles fly needs its own line here; otherwise it
// counts as 1, and ShotsToWin asks for too many shots.
int CFSMFunction_EmptyShooterSelect::ProjectilesPerShot(int nBehaviorID) {
    using enum eCharacterBehaviorEnum;
    if (nBehaviorID == static_cast<int>(MainCharacter_Attack_Yuancheng3)) return 3;
    if (nBehaviorID == static_cast<int>(MainCharacter_Attack_Yuancheng5)) return 5;
    return 1;
}

void CFSMFunction_EmptyShooterSelect::OnTrigger(int /*nInputParam*/) {
    // Each new question ends the old watch first, so that it is off on every way out except the
    // one that holds her back inside the area.
    m_bWatching = false;
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return;
    const CEquipment* pWeapon = EquipmentInHand(pCharacter->nCustomID);
    const sEquipmentConfig* pRow = EquipmentRowInHand(pCharacter->nCustomID);
    // A weapon whose row names no ammunition can never be empty, and neither can bare fists. Both
    // therefore go on to onReady.
    const bool bShootsNothing =
        pWeapon && pRow && pRow->nAmmo != 0 && !CAttackKit::HasAmmoOf(pCharacter->nCustomID, *pWeapon);
    // The count of shots is asked only with a weapon in hand and a bout set. Without a bout, a
    // single unit of ammunition in the bag is enough to be ready.
    if (!bShootsNothing && !(pWeapon && m_pBout && TooFewShots(*pCharacter, *pWeapon))) {
        onReady();
        return;
    }
    // She may take something else in hand where she stands, from the bag or the shortcut bar, without stepping out.
    if (m_pArea && m_pArea->IsCharacterInside()) {
        // Both ways of being held back require a weapon, so pWeapon is not null here. The watch is
        // set before onEmpty runs: should those calls disable this function, OnDisabled clears the
        // watch and it stays cleared.
        m_heldUID = pWeapon->UID();
        m_bWatching = true;
    }
    onEmpty();
}

// Compares the bag's stock with ShotsToWin; an equal number is enough. With a need of 0, as when
// there is no tournament to fight, even an empty bag is not too few. Without a container system
// the stock is unknown and she is not held back on its account.
bool CFSMFunction_EmptyShooterSelect::TooFewShots(CEntity& character, const CEquipment& weapon) const {
    const sEquipmentConfig* pRow = weapon.pEquipmentConfig();
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    if (!pRow || pRow->nAmmo == 0 || !pContainers) return false;
    const int nShots =
        pContainers->GetMaterialNumInContainer(character.nCustomID, eContainerTypeEnum::Bag, pRow->nAmmo);
    return nShots < ShotsToWin(character, weapon);
}

// The bag she changes weapons in may still be open: what she is let into waits until she is back in the game.
void CFSMFunction_EmptyShooterSelect::OnFrame() {
    if (!m_bWatching) return;
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    // Stepping out of the area ends the watch for good; coming back does not resume it, and a new
    // trigger is needed.
    if (!pCharacter || !m_pArea || !m_pArea->IsCharacterInside()) {
        m_bWatching = false;
        return;
    }
    const CEquipment* pWeapon = EquipmentInHand(pCharacter->nCustomID);
    // The comparison is by UID, so another piece of the same kind counts as a change, while new
    // ammunition for the same weapon does not. Bare hands give no weapon and also count as a
    // change.
    if (pWeapon && pWeapon->UID() == m_heldUID) return;
    if (CUIMgr::Instance().HaveEscapeAction()) return;
    // Asks the whole question again. If the new weapon falls short as well, OnTrigger remembers
    // that one and keeps watching, so onEmpty runs once for each change and not on each frame.
    Trigger(0);
}

void CFSMFunction_ConditionWithoutWnd::Describe(engine::Schema<CFSMFunction_ConditionWithoutWnd>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nConditionID", &CFSMFunction_ConditionWithoutWnd::m_nConditionID, "Condition");
    schema.Field("m_nTalk_NotAchieve", &CFSMFunction_ConditionWithoutWnd::m_nTalk_NotAchieve, "text");
    schema.Field("m_nTalk_Achieve", &CFSMFunction_ConditionWithoutWnd::m_nTalk_Achieve, "text");
}

bool CFSMFunction_ConditionWithoutWnd::Do() {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pPlayer) return false;
    const CConditionFactory& conditions = CConditionFactory::Instance();
    // Judged once, before anything is charged, and the answer kept: paying may use up the very
    // things the condition asks for, so judging again afterwards could give the wrong line and
    // hold the machine.
    const bool bMet = conditions.JudgeGroup(pPlayer->UID, m_nConditionID);
    if (bMet) conditions.ExecuteGroup(pPlayer->UID, m_nConditionID);
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowHeadTalk(&pPlayer->GetNode(), bMet ? m_nTalk_Achieve : m_nTalk_NotAchieve);
    // While the condition is unmet the machine stays, so the player can come back and try again at
    // no charge.
    return bMet;
}

void CFSMFunction_Drop2Container_ID::Describe(engine::Schema<CFSMFunction_Drop2Container_ID>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_pEntity", &CFSMFunction_Drop2Container_ID::m_pEntity);
    schema.Field("m_nDropID", &CFSMFunction_Drop2Container_ID::m_nDropID, "Drop");
}

bool CFSMFunction_Drop2Container_ID::Do() {
    const CEntity* pEntity = m_pEntity.Get();
    // The custom id is the key of the container, so an entity whose id is 0 has none to fill, and
    // the machine stays.
    if (!pEntity || pEntity->nCustomID == 0) return false;
    const auto pDrop = FindConfig<sDropConfig>(m_nDropID);
    if (!pDrop) return false;
    if (IContainerSystem* pContainers = Systems().containerSystem.Get()) {
        // The loot is rolled anew at each trigger and added to what the container already holds.
        for (const auto& [nMaterialID, nNum] : pDrop->CalculateDrop())
            pContainers->AddMaterialToContainer(pEntity->nCustomID, eContainerTypeEnum::Drop, nMaterialID, nNum, true);
    }
    return true;
}

void CFSMFunction_GoOutHome::Describe(engine::Schema<CFSMFunction_GoOutHome>& schema) {
    schema.Inherit<CFSMFunction_ContinueAndLeave>();
}

void CFSMFunction_GoOutHome::Leave() {
    // Spawn point 0 is passed because the shelter can be any scene and no point is configured for
    // it here.
    if (const ISceneSystem* pScenes = Systems().sceneSystem.Get()) LoadScene(pScenes->GetCurrentShelterSceneID(), 0);
}

void CFSMFunction_GoOutScene::Describe(engine::Schema<CFSMFunction_GoOutScene>& schema) {
    schema.Inherit<CFSMFunction_ContinueAndLeave>();
    schema.Field("m_nSceneID", &CFSMFunction_GoOutScene::m_nSceneID, "Scene");
    schema.Field("m_nSpawnPointID", &CFSMFunction_GoOutScene::m_nSpawnPointID);
    schema.Field("m_bShowLoading", &CFSMFunction_GoOutScene::m_bShowLoading);
    schema.Field("m_bFadeIn", &CFSMFunction_GoOutScene::m_bFadeIn);
    schema.Field("m_eColor", &CFSMFunction_GoOutScene::m_eColor);
}

void CFSMFunction_GoOutScene::Leave() {
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get())
        pScenes->LoadScene(m_nSceneID, m_nSpawnPointID, m_bShowLoading, m_bFadeIn, m_eColor);
}

void CFSMFunction_GoOutTeamate::Describe(engine::Schema<CFSMFunction_GoOutTeamate>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nSceneID", &CFSMFunction_GoOutTeamate::m_nSceneID, "Scene");
}

// Either opens the choice of teammates or travels at once. The window receives just the scene's
// id, and the trip is left to it. A scene that allows teammates is still entered directly while
// there are no workers. An unknown scene, or one without a row, does nothing.
void CFSMFunction_GoOutTeamate::OnTrigger(int /*nInputParam*/) {
    ISceneSystem* pScenes = Systems().sceneSystem.Get();
    const CScene* pScene = pScenes ? pScenes->GetScene(m_nSceneID) : nullptr;
    if (!pScene || !pScene->pConfig()) return;
    const sSceneConfig& scene = *pScene->pConfig();
    const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
    const bool bAnyWorker = pWorkers && !pWorkers->GetAllWorker().empty();
    if (scene.bUseCaptureTeamate && bAnyWorker) {
        ShowWnd(eUIWnd::UI_Game_GoOutTeamate, sUI_Game_GoOutTeamate{.nSceneID = scene.nID});
    } else {
        // The map window is closed only on the direct way, before loading begins.
        HideWnd(eUIWnd::UI_Game_GoOutMap);
        LoadScene(scene.nID, scene.nSpawnPointID);
    }
}

void CFSMFunction_NotifySaveDeadLine::Describe(engine::Schema<CFSMFunction_NotifySaveDeadLine>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
}

void CFSMFunction_PlayerMaxProp::Describe(engine::Schema<CFSMFunction_PlayerMaxProp>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
}

bool CFSMFunction_PlayerMaxProp::Do() {
    CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pPlayer) return true;
    if (IFightObj* pFight = pPlayer->fightObj.Get()) pFight->SetHPToMax();
    // Hit points belong to the fight object and the other gauges to the life part. Each is checked
    // by itself, so a player who lacks one still has the other filled.
    if (CLifePart* pLife = pPlayer->lifePart.Get()) {
        pLife->AddCurEnergy(kFillGauge);
        pLife->AddCurHungry(kFillGauge, false);
        pLife->AddCurMind(kFillGauge);
    }
    return true;
}

void CFSMFunction_ResetOperatePoint::Describe(engine::Schema<CFSMFunction_ResetOperatePoint>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_pOperatePoint", &CFSMFunction_ResetOperatePoint::m_pOperatePoint);
}

bool CFSMFunction_ResetOperatePoint::Do() {
    // An empty reference is passed over, and the machine moves on all the same.
    if (COperatePoint* pPoint = m_pOperatePoint.Get()) pPoint->ResetHP();
    return true;
}

void CFSMFunction_Save::Describe(engine::Schema<CFSMFunction_Save>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
}

bool CFSMFunction_Save::Do() {
    // A save refused while another runs still lets the story go on.
    CGameSystem::Instance().SaveToDB(nullptr, true);
    return true;
}

void CFSMFunction_SceneRefreshAll::Describe(engine::Schema<CFSMFunction_SceneRefreshAll>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
}

bool CFSMFunction_SceneRefreshAll::Do() {
    // Only sets the tags; no scene is loaded or rebuilt at this point.
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get()) pScenes->SetAllRefreshTag(true);
    return true;
}

void CFSMFunction_SetCharacterTalent::Describe(engine::Schema<CFSMFunction_SetCharacterTalent>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("nTalentID", &CFSMFunction_SetCharacterTalent::nTalentID, "Talent");
    schema.Field("nLevel", &CFSMFunction_SetCharacterTalent::nLevel);
}

bool CFSMFunction_SetCharacterTalent::Do() {
    // nLevel is the level to reach, not a number of levels to add.
    if (ITalentSystem* pTalents = Systems().talentSystem.Get())
        pTalents->UpgradeToLevel(CGameSceneMgr::GetCurrentChararcterCustomID(), nTalentID, nLevel);
    return true;
}

void CFSMFunction_SetHPToMax::Describe(engine::Schema<CFSMFunction_SetHPToMax>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_pFightObj", &CFSMFunction_SetHPToMax::m_pFightObj);
}

bool CFSMFunction_SetHPToMax::Do() {
    if (CFightObj* pFight = m_pFightObj.Get()) pFight->SetHPToMax();
    return true;
}

void CFSMFunction_SetMaterial2Character::Describe(engine::Schema<CFSMFunction_SetMaterial2Character>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nMaterialID", &CFSMFunction_SetMaterial2Character::m_nMaterialID, "Material");
    schema.Field("m_nNum", &CFSMFunction_SetMaterial2Character::m_nNum);
}

bool CFSMFunction_SetMaterial2Character::Do() {
    // Without a scene manager there is no current character whose bag could be counted, so the
    // machine stays and the step can be triggered again.
    if (!CGameSceneMgr::Instance()) return false;
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    const int nHeld = pContainers
                          ? pContainers->GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                                   eContainerTypeEnum::Bag, m_nMaterialID)
                          : 0;
    // Passes on the difference between wanted and held. With 5 wanted, a bag of 8 gives -3 and
    // loses 3, and a bag of 2 gains 3. The count must come from the same bag that ChangeInBag
    // alters, or the result would not be exact.
    ChangeInBag(m_nMaterialID, m_nNum - nHeld);
    return true;
}

void CFSMFunction_SetSceneOwn::Describe(engine::Schema<CFSMFunction_SetSceneOwn>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nSceneID", &CFSMFunction_SetSceneOwn::m_nSceneID, "Scene");
}

bool CFSMFunction_SetSceneOwn::Do() {
    ISceneSystem* pScenes = Systems().sceneSystem.Get();
    CScene* pScene = pScenes ? pScenes->GetScene(m_nSceneID) : nullptr;
    // An unknown scene id changes nothing, and the machine moves on as if it had been set.
    if (pScene && !pScene->bOwn()) pScene->SetOwn(true);
    return true;
}

void CFSMFunction_SetShelterID::Describe(engine::Schema<CFSMFunction_SetShelterID>& schema) {
    schema.Inherit<CFSMFunction_DoAndContinue>();
    schema.Field("m_nSceneID", &CFSMFunction_SetShelterID::m_nSceneID, "Scene");
}

bool CFSMFunction_SetShelterID::Do() {
    // Changes where CFSMFunction_GoOutHome leads from now on; the player is not moved by this.
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get()) pScenes->SetCurrentShelterSceneID(m_nSceneID);
    return true;
}
