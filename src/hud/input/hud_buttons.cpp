/*
 * Decides what the small HUD elements show and what their buttons start. Typically an event
 * reaches `OnExecute`, which calls an update method that reads the current state afresh and
 * switches a node on or off. The fast-run stick and the top-right corner are settled on every
 * frame instead. Requests to hide are counted, so that several holders can overlap. Subscriptions
 * are undone in the counterpart of the method that made them, and both must name the same events.
 */
#include "hud/input/hud_buttons.h"

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "hud/input/input_main_character.h"
#include "hud/input/joystick.h"
#include "hud/panels/weapon_panel.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/character_system.h"
#include "presentation/audio_mgr.h"
#include "story/tasks/task_system.h"
#include "ui/palette.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/character/change_shortcut_record.h"
#include "world/game_scene_mgr.h"
#include "world/scene_system.h"

namespace {

constexpr int kTextGoingHome = 1363;
constexpr std::string_view kHomeButton = "Bt_Home";

/// The data of the current character, or null.
constexpr int kTextChangeShortcutRefused = 4101;

/// What can change whether a task wants something of the bag in hand.
constexpr eMSG::EVENT kBagTaskEvents[] = {eMSG::EVENT::Task_Accept,        eMSG::EVENT::Task_Finish,
                                          eMSG::EVENT::Task_UpdateTrigger, eMSG::EVENT::Equipment_Change,
                                          eMSG::EVENT::Container_Change,   eMSG::EVENT::Scene_Init_Finish};

/// A goal of a task in hand asks for an item to be taken in hand, and the current character has it in the bag.
bool BagHoldsWhatATaskWantsInHand() {
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    // Without a scene or either system the answer is no, so the marker goes off rather than
    // keeping its last state.
    if (!pTasks || !pContainers || !CGameSceneMgr::Instance()) return false;
    return WantedInHandFromTheBag(*pTasks, *pContainers, CGameSceneMgr::GetCurrentChararcterCustomID()) != 0;
}

constexpr eMSG::EVENT kMountEvents[] = {eMSG::EVENT::Mount_Change, eMSG::EVENT::Scene_Init_Finish,
                                        eMSG::EVENT::Material_ChangeEndurance};

}  // namespace

// The click sounds before the vote, so a refused press is heard too. One character is both changer
// and source, and the button's node goes along in the record for the picker.
void OpenChangeShortcut(int nCustomID, engine::Node& button) {
    PlaySound2D(kSoundClick);
    if (!Events::Vote(eMSG::EVENT::Vote_ChangeShortcut)) {
        if (auto* pTips = Systems().tipsSystem.Get())
            pTips->ShowFlowTips(eTipsUrgentType::Warning, Tr(kTextChangeShortcutRefused));
        return;
    }
    ShowWnd(eUIWnd::UI_Game_ChangeShortcut,
            sUI_Game_ChangeShortcut{
                .nChangerCustomID = nCustomID, .nSourceCustomID = nCustomID, .pRectTransform = &button});
}

// Called on every frame by `CUIInputFastRun::OnFrame`, so the stick is touched only when its state
// differs from the one wanted.
void GateFastRun(CUIJoystick& joystick, bool bHasEnergy) {
    if (joystick.IsEnabled() != bHasEnergy) joystick.SetEnabled(bHasEnergy);
}

void CUIInputBagButton::Describe(engine::Schema<CUIInputBagButton>& schema) {
    schema.Field("m_pAnimator", &CUIInputBagButton::m_pAnimator);
    schema.Field("m_pTaskMark", &CUIInputBagButton::m_pTaskMark);
}

void CUIInputBagButton::OnEnabled() {
    Events::Sub(this, eMSG::EVENT::UI_Input_BagJump);
    // `OnDisabled` walks the same table, so an event added there is both subscribed and
    // unsubscribed.
    for (const eMSG::EVENT eEvent : kBagTaskEvents) Events::Sub(this, eEvent);
    // Events that came while the button was disabled were not heard, so the marker is worked out
    // anew here.
    UpdateTaskMark();
}

void CUIInputBagButton::OnDisabled() {
    Events::UnSub(this, eMSG::EVENT::UI_Input_BagJump);
    for (const eMSG::EVENT eEvent : kBagTaskEvents) Events::UnSub(this, eEvent);
}

void CUIInputBagButton::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::EVENT::UI_Input_BagJump) {
        if (m_pAnimator) m_pAnimator->Play("jump");
        return;
    }
    // Whichever task, equipment or container event came, the whole answer is computed again; the
    // event's data is not needed.
    UpdateTaskMark();
}

void CUIInputBagButton::UpdateTaskMark() {
    engine::Node* pMark = m_pTaskMark.Get();
    if (!pMark) return;
    const bool bWanted = BagHoldsWhatATaskWantsInHand();
    if (pMark->IsActiveSelf() != bWanted) pMark->SetActive(bWanted);
}

void CUIInputChangeShortcut::OnCreated() {
    Events::Sub(this, {eMSG::EVENT::Scene_Init_Finish, eMSG::EVENT::Character_QuicklyShortcut_Add,
                       eMSG::EVENT::Character_QuicklyShortcut_Remove});
}

void CUIInputChangeShortcut::OnDestroyed() {
    Events::UnSub(this, {eMSG::EVENT::Scene_Init_Finish, eMSG::EVENT::Character_QuicklyShortcut_Add,
                         eMSG::EVENT::Character_QuicklyShortcut_Remove});
}

void CUIInputChangeShortcut::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    UpdateView();
}

void CUIInputChangeShortcut::UpdateView() {
    if (!CGameSceneMgr::Instance()) return;
    // A missing character record counts as an empty shortcut and hides the button.
    const CCharacterSystemData* pData = CurrentCharacterRecord();
    GetNode().SetActive(pData && !pData->listQuicklyShortcutDBID().empty());
}

void CUIInputFastRun::OnCreated() {
    Events::Sub(this,
                {eMSG::EVENT::Mount_Change, eMSG::EVENT::Scene_Init_Finish, eMSG::EVENT::Material_ChangeEndurance});
}

void CUIInputFastRun::OnDestroyed() {
    Events::UnSub(this,
                  {eMSG::EVENT::Mount_Change, eMSG::EVENT::Scene_Init_Finish, eMSG::EVENT::Material_ChangeEndurance});
}

// Polls energy and fight state on each frame, and leaves both elements as they are while there is
// no current character.
void CUIInputFastRun::OnFrame() {
    const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pCharacter) return;
    if (auto* pJoystick = GetNode().Get<CUIJoystick>()) {
        // The threshold is 1: an energy of 1 opens the stick and 0 shuts it. A character without a
        // life part counts as having none.
        GateFastRun(*pJoystick, pCharacter->lifePart && pCharacter->lifePart->GetCurEnergy() >= 1);
    }
    if (m_CUIInputMount) {
        // A character without a fight object counts as out of a fight, so the mount's element
        // shows.
        const bool bOutOfFight = !pCharacter->fightObj || !pCharacter->fightObj->IsFighting();
        if (m_CUIInputMount->IsActiveSelf() != bOutOfFight) m_CUIInputMount->SetActive(bOutOfFight);
    }
}

// The click is bound once, at creation. The button is looked up beneath this node, so hiding the
// button leaves this component's own node active.
void CUIInputHome::OnCreated() {
    Events::Sub(this, eMSG::EVENT::Scene_Init_Finish);
    if (engine::Node* pButton = GetNode().Find(kHomeButton)) {
        if (auto* pClick = pButton->Get<engine::Button>()) pClick->onClick.Add(this, &CUIInputHome::OnClickHome);
    }
}

void CUIInputHome::OnDestroyed() {
    Events::UnSub(this, eMSG::EVENT::Scene_Init_Finish);
}

void CUIInputHome::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent != eMSG::EVENT::Scene_Init_Finish) return;
    engine::Node* pButton = GetNode().Find(kHomeButton);
    const CGameSceneMgr* pScene = CGameSceneMgr::Instance();
    // Until the scene has its config, the button keeps the state it had.
    if (!pButton || !pScene || !pScene->GetConfig()) return;
    pButton->SetActive(!pScene->GetConfig()->bHideHomeButton);
}

void CUIInputHome::OnClickHome() {
    // Fired before the checks below, so listeners hear of the click even when no walk home can
    // start.
    Events::Fire(eMSG::EVENT::UI_Input_ClickHome);
    auto* pInput = FindWnd<CUI_Game_Input_MainCharacter>();
    if (!pInput || pInput->onBackHomeCallback.IsEmpty()) return;
    // `ExHome` is handed over as the finish callback, so the scene change waits for whoever serves
    // this request to call it.
    pInput->onBackHomeCallback({.eOperate = eOperatePointEnum::Normal,
                                .fOperateTime = DGameConfig::fInputBackhomeTime,
                                .nAnimateID = 0,
                                .szTips = Tr(kTextGoingHome),
                                .onFinishCallback = {this, &CUIInputHome::ExHome}});
}

// The shelter is looked up when the walk ends, not when it starts. Without a shelter scene or its
// config the player stays where she is.
void CUIInputHome::ExHome(COperatePoint* /*pPoint*/, const engine::Any& /*obj*/) {
    auto* pScenes = Systems().sceneSystem.Get();
    CScene* pShelter = pScenes ? pScenes->GetScene(pScenes->GetCurrentShelterSceneID()) : nullptr;
    if (!pShelter || !pShelter->pConfig()) return;
    pScenes->LoadScene(pShelter->nSceneID(), pShelter->pConfig()->nSpawnPointID, true, true, eLoadingColor::White);
}

void CUIInputMount::Describe(engine::Schema<CUIInputMount>& schema) {
    schema.Field("m_pImg_Icon", &CUIInputMount::m_pImg_Icon);
    schema.Field("m_pSlider_Endurance", &CUIInputMount::m_pSlider_Endurance);
}

int CUIInputMount::OwnerCustomID() const {
    return CGameSceneMgr::GetCurrentChararcterCustomID();
}

bool CUIInputMount::IsReady() const {
    return CGameSceneMgr::Instance() != nullptr;
}

std::span<const eMSG::EVENT> CUIInputMount::SubscribedEvents() const {
    return kMountEvents;
}

// A `nMountDBID` of 0 means that no mount is chosen. The result can also be null for a chosen one,
// so callers must test it.
const CMaterial* CUIInputMount::OwnerMount() const {
    const CCharacterSystemData* pData = CharacterRecordOf(OwnerCustomID());
    const auto* pMaterials = Systems().materialSystem.Get();
    if (!pData || pData->nMountDBID() == 0 || !pMaterials) return nullptr;
    return pMaterials->GetMaterialByDBID(pData->nMountDBID());
}

// The list comes from a virtual method. An override must return the same events here and in
// `OnDestroyed`, or some subscriptions would outlive the component.
void CUIInputMount::OnCreated() {
    for (const eMSG::EVENT eEvent : SubscribedEvents()) Events::Sub(this, eEvent);
}

void CUIInputMount::OnDestroyed() {
    for (const eMSG::EVENT eEvent : SubscribedEvents()) Events::UnSub(this, eEvent);
}

void CUIInputMount::OnEnabled() {
    UpdateIcon();
    UpdateEndurance();
}

void CUIInputMount::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // Any change of durability refreshes the gauge, whichever item it was.
    if (eEvent != eMSG::EVENT::Material_ChangeEndurance) UpdateIcon();
    UpdateEndurance();
}

// Hides the whole widget when there is no mount, but only the image when the mount's icon has no
// sprite, so the gauge can still show.
void CUIInputMount::UpdateIcon() {
    if (!IsReady()) return;
    const CMaterial* pMount = OwnerMount();
    GetNode().SetActive(pMount != nullptr);
    if (!pMount || !m_pImg_Icon) return;
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(pMount->pConfig()->szIcon);
    m_pImg_Icon->GetNode().SetActive(pSprite != nullptr);
    // The sprite is moved away here, so the null test for the image's visibility has to come
    // first.
    if (pSprite) m_pImg_Icon->SetSprite(std::move(pSprite));
}

void CUIInputMount::UpdateEndurance() {
    if (!IsReady() || !m_pSlider_Endurance) return;
    const CMaterial* pMount = OwnerMount();
    if (!pMount) return;
    // A mount whose record has no durability shows an empty gauge rather than dividing by nothing.
    const int nMaxEndurance = pMount->pConfig()->nEndurance;
    // The cast makes this a division of floats: 30 left of 120 gives 0.25, where whole numbers
    // would give 0.
    const float fShare = nMaxEndurance > 0 ? static_cast<float>(pMount->nEndurance()) / nMaxEndurance : 0.0f;
    ShowEndurance(m_pSlider_Endurance->GetNode(), fShare);
}

void CUIInputPanelVisible::OnCreated() {
    Events::Sub(this, eMSG::EVENT::Scene_Init_Finish);
}

void CUIInputPanelVisible::OnDestroyed() {
    Events::UnSub(this, eMSG::EVENT::Scene_Init_Finish);
}

void CUIInputPanelVisible::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    UpdateVisible();
}

void CUIInputPanelVisible::SubHideLock() {
    ++m_nHideLock;
    UpdateVisible();
}

void CUIInputPanelVisible::UnsubHideLock() {
    // Stopping at 0 keeps a surplus release from cancelling a later lock: at -1 the next lock
    // would only reach 0 and the group would stay shown.
    m_nHideLock = std::max(0, m_nHideLock - 1);
    UpdateVisible();
}

// With two locks held, the first release leaves 1 and the group stays hidden; the second reaches 0
// and shows it. The node is switched only when its own active flag differs.
void CUIInputPanelVisible::UpdateVisible() {
    engine::Node& node = GetNode();
    if (m_nHideLock >= 1 && node.IsActiveSelf()) {
        node.SetActive(false);
    } else if (m_nHideLock == 0 && !node.IsActiveSelf()) {
        node.SetActive(true);
    }
}

void CUIInputWorkerButton::OnCreated() {
    Events::Sub(this, {eMSG::EVENT::Worker_Add, eMSG::EVENT::Worker_Remove, eMSG::EVENT::Scene_Init_Finish});
}

void CUIInputWorkerButton::OnDestroyed() {
    Events::UnSub(this, {eMSG::EVENT::Worker_Add, eMSG::EVENT::Worker_Remove, eMSG::EVENT::Scene_Init_Finish});
}

void CUIInputWorkerButton::CheckVisible() {
    auto* pScenes = Systems().sceneSystem.Get();
    const CScene* pScene = pScenes ? pScenes->GetScene(pScenes->GetCurSceneID()) : nullptr;
    // A scene that is missing or has no config does not hide the button; the workers alone then
    // decide.
    const bool bHiddenByScene = pScene && pScene->pConfig() && pScene->pConfig()->bHideWorkerButton;
    const auto* pWorkers = Systems().workerSystem.Get();
    // A missing worker system counts as having no workers, which hides the button.
    const bool bHasWorkers = pWorkers && !pWorkers->GetAllWorker().empty();
    GetNode().SetActive(bHasWorkers && !bHiddenByScene);
}

void CUIInput_TR::OnEnabled() {
    Events::Sub(this, {eMSG::EVENT::UI_Input_SubHideTR, eMSG::EVENT::UI_Input_UnSubHideTR});
}

void CUIInput_TR::OnDisabled() {
    Events::UnSub(this, {eMSG::EVENT::UI_Input_SubHideTR, eMSG::EVENT::UI_Input_UnSubHideTR});
}

// Only the count changes here; the animation follows in `OnFrame`.
void CUIInput_TR::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::EVENT::UI_Input_UnSubHideTR) UnSubHide();
    if (eEvent == eMSG::EVENT::UI_Input_SubHideTR) SubHide();
}

void CUIInput_TR::OnFrame() {
    // The state is chosen from the count on each frame, so two asks and one release still leave 1
    // and play "hide".
    if (auto* pAnimator = GetNode().Get<engine::Animator>()) pAnimator->Play(m_nSubCount > 0 ? "hide" : "show");
}
