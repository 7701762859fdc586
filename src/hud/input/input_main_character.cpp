#include "hud/input/input_main_character.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "data/language_mgr.h"
#include "data/translate_text.h"
#include "engine/base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/kinds.h"
#include "engine/tween/tween.h"
#include "hud/drawn_hud_part.h"
#include "hud/fight/track_position.h"
#include "hud/hud_part_path.h"
#include "hud/input/joystick.h"
#include "hud/input/operate_button.h"
#include "hud/input/see_through_hud.h"
#include "hud/input/whole_hud_parts.h"
#include "hud/world/hud_cover.h"
#include "presentation/audio_mgr.h"
#include "story/condition_factory.h"
#include "ui/tips/floating_tips.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/character/change_shortcut_record.h"
#include "windows/character/worker_record.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kTextOperateInFight = 4103;
constexpr int kTextWorkerRefused = 1965;
constexpr int kTextNoWorker = 1984;

/// The key hint of the operate button grows back in this time.
constexpr float kButtonPopSeconds = 0.1f;

/// Each part fades while a body of the world, a place that a marker stands over, the name of a place or a thing to use
/// lies beneath it, so that what it would hide is seen through it; it still takes the pointer. The place card and the
/// task panel fade their backings and hardly their words: outlined, they read over any ground, and what lies beneath
/// shows between them. The place card's lines fill most of its plate, which keeps more of itself. The task panel's
/// backing fades by night as by day: a chest or a man that it stands over is what the task sends her to. Neither
/// backing fades so far that what lies beneath reads as drawn over the words. The hand's discs fade as the backings do,
/// and what Ahe holds, its wear and the count left over them stay whole: faded with their discs, a pebble count over a
/// boulder could not be read. The notices' cards wait to be read for as long as the player leaves them: over those who
/// come to stand under them their plates let a shadow of them through, and their names and icons stay whole, so that a
/// roof beneath never runs across the words. The buttons, sticks and map fade only so far as lets a pile, a friend or
/// what her task marks be seen, and stay plain to find; over a foe that fights her or is near enough to, they fade
/// almost away. The backings keep what the words over them need.
constexpr float kWordsSeeThroughAlpha = 0.9f;
constexpr sSeeThroughPart kSeeThroughParts[] = {
    {"Panel_Task", kWordsSeeThroughAlpha, "BG", kSeeThroughAlpha, kBackingBehindWordsAlpha},
    {"Panel_Status", kWordsSeeThroughAlpha, "BG", 0.5f, kPlaceCardPlateAlpha},
    {"Panel_SmallMap", kSeeThroughAlpha},
    {"Panel_Weapon", 1, "BG", kSeeThroughAlpha, kBackingBehindWordsAlpha},
    {"Panel_Notify", 1, "BG", kSeeThroughAlpha, kNoticeCardPlateAlpha},
    {"Bt_Bag", kControlSeeThroughAlpha},
    {"Bt_Worker", kControlSeeThroughAlpha},
    {"Bt_Home", kControlSeeThroughAlpha},
    {"Joystick_Move/Back", kControlSeeThroughAlpha},
    {"Joystick_Attack/Back", kControlSeeThroughAlpha},
};
/// Every part of the play screen, each seen whole or not at all while a window stands over the play screen: the
/// corners' panels and buttons, the notices, and the sticks by their rings and knobs.
constexpr sWholeHudPart kWholeParts[] = {
    {"Panel_Status"},
    {"Panel_BuffTips"},
    {"Panel_Task"},
    // The menu's buttons stand in one row and go together, so that a window over one of them never leaves the row
    // with a gap in it.
    {"Panel_NotJoystick", {"Bt_Save", "Bt_Shop", "Bt_Setting", "Bt_SteamSetting", "Bt_GM"}},
    {"Panel_SmallMap"},
    {"Panel_Weapon"},
    {"Panel_Notify"},
    {"Panel_DropTips"},
    {"Bt_Bag"},
    {"Bt_Worker"},
    {"Bt_Home"},
    {"Joystick_Move", {"Back", "Front"}},
    {"Joystick_Attack", {"Back", "Front", "Cancel"}},
    {"Joystick_Shoot"},
    {"Joystick_Operate", {}, "Line_Operate"},
    {"Joystick_FastRun"},
    {"Mount"},
    {"Bt_ChangeShortcut"},
};
/// The cards of the notice of note (a task done, a blueprint or a map learnt), drawn over the play screen while they
/// show: the labels of the world stay under them as under its controls.
constexpr std::string_view kNoticeCards[] = {"Panel_Common/Card", "Panel_Blueprint/Card", "Panel_Map/Card"};
/// On the screen, in pixels: what is drawn of the fighters of the place who are shown and alive, people and creatures
/// alike, with the room of the plates over them, so that one who stands with only a shoulder under a part, a boxer in
/// the corner of the ring, is seen through it too; the places that a marker stands over, the names of places on their
/// plates and the things that can be used, such as a chest by a door, each where it stands. The engine keeps each
/// kind's enabled components in a list, and only the fighters about the screen are measured, so that this costs
/// nothing like a walk of every node, a bag of two thousand things included.
std::vector<engine::Rect> WhatTheHudMayHide(const engine::Camera& camera) {
    std::vector<engine::Rect> list;
    for (const CFightObj* pFighter : engine::EnabledOfKind<CFightObj>()) {
        if (!pFighter->IsDead()) AddBodyBeneath(list, camera, pFighter->GetNode());
    }
    AddMarksAndPlaceNames(list, camera);
    for (const COperatePoint* pPoint : engine::EnabledOfKind<COperatePoint>())
        AddSpotBeneath(list, camera, pPoint->GetNode());
    return list;
}

/// Her fight, by which her foes are told: what the player must see through the play screen beside what her task marks.
const IFightObj* HerFight() {
    const CEntity* pHer = CGameSceneMgr::GetCurrentCharacterEntity();
    return pHer ? pHer->fightObj.Get() : nullptr;
}

void ShowFlowTips(eTipsUrgentType eType, int nTextID) {
    if (auto* pTips = Systems().tipsSystem.Get()) pTips->ShowFlowTips(eType, Tr(nTextID));
}

/// Active exactly when the window of that id is missing or hidden.
void ShowUnlessWindowVisible(engine::Node* pNode, eUIWnd eWnd) {
    if (!pNode) return;
    const bool bActive = !IsWndVisible(eWnd);
    if (pNode->IsActiveSelf() != bActive) pNode->SetActive(bActive);
}

/// The play screen that is up, whose labels' cover runs once the cameras have moved.
struct sShownPlayScreen {
    engine::Ref<CUI_Game_Input_MainCharacter> pInput;
    /// While no play screen is up, as behind the death screen, the labels of the world still go under the windows
    /// over it, as they do while it is up.
    CHudCover windowShade;
    CHudCover windowCover;
};

/// Keeps the labels of the world under the shown windows while no play screen does.
void KeepLabelsUnderTheWindows(sShownPlayScreen& shown) {
    const engine::Camera* pCamera = engine::Camera::Main();
    if (IsWndVisible(eUIWnd::UI_Game_GoOutMap) || !pCamera) {
        shown.windowShade.Release();
        return shown.windowCover.Release();
    }
    shown.windowShade.DimUnder(WhatTheDimmingWindowsDraw(), *pCamera);
    shown.windowCover.Cover(WhatTheClearWindowsDraw(), *pCamera);
}

}  // namespace

std::span<const CUI_Game_Input_MainCharacter::sMenuButton> CUI_Game_Input_MainCharacter::MenuButtons() {
    using C = CUI_Game_Input_MainCharacter;
    // Each handler plays its own click sound, if it has one.
    static constexpr sMenuButton kButtons[] = {
        {"Bt_Bag", &C::OnClickBag},
        {"Bt_Setting", &C::OnClickSetting},
        {"Bt_Shop", &C::OnClickShop},
        {"Bt_GM", &C::OnClickGM},
        {"Bt_Save", &C::OnClickSave},
        {"Bt_Worker", &C::OnClickWorker},
        {"Bt_ChangeShortcut", &C::OnClickChangeShortcut},
        // The desktop's own settings (window, resolution, language) in place of the phone's.
        {"Bt_SteamSetting", &C::OnClickSteamSetting},
    };
    return kButtons;
}

bool CUI_Game_Input_MainCharacter::OnLoadWidget() {
    for (const auto& [szNodeName, eJoystickID] : kMainCharacterJoysticks) BindJoystick(szNodeName, eJoystickID);
    SetShootJoystickEnable(false);
    LoadOperateButton(*this, m_pJoystick_Operate, m_pLine_Operate);
    for (const auto& [szNodeName, onClick] : MenuButtons()) {
        // The debug button, for one, is in no shipped template.
        if (GetOptionalNode(szNodeName)) BindSilentButton(szNodeName, {this, onClick});
    }
    LoadPanelGroups();
    return true;
}

void CUI_Game_Input_MainCharacter::BindJoystick(std::string_view szNodeName, eMainCharacterJoystickID eJoystickID) {
    engine::Node* pNode = GetOptionalNode(szNodeName);
    auto* pJoystick = pNode ? pNode->Get<CUIJoystick>() : nullptr;
    if (pJoystick) ForwardJoystickRecords(*pJoystick, eJoystickID, *this, onInputCallback);
}

void CUI_Game_Input_MainCharacter::LoadPanelGroups() {
    for (auto* pPanel : GetRootNode()->GetAllInChildren<CUIInputPanelVisible>(engine::Inactive::Include)) {
        if (!m_dicPanelVisiable.Find(pPanel->GetPanel())) m_dicPanelVisiable[pPanel->GetPanel()] = pPanel;
    }
}

void CUI_Game_Input_MainCharacter::OnShowEnd(const engine::Any& /*pData*/) {
    Frames::Sub(this);
    engine::Global<sShownPlayScreen>().pInput = this;
    Events::Sub(this, {eMSG::EVENT::UI_Wnd_Show, eMSG::EVENT::UI_Wnd_Hide});
    CheckPanelContent();
    CheckPanelDown();
    m_bBagPrepared = false;
}

void CUI_Game_Input_MainCharacter::OnHideEnd() {
    Unsubscribe();
}

void CUI_Game_Input_MainCharacter::OnRelease() {
    Unsubscribe();
}

void CUI_Game_Input_MainCharacter::Unsubscribe() {
    if (sShownPlayScreen* pShown = engine::FindGlobal<sShownPlayScreen>(); pShown && pShown->pInput == this)
        pShown->pInput = nullptr;
    m_hudCover.Release();
    m_windowShade.Release();
    m_windowCover.Release();
    Frames::UnSub(this);
    Events::UnSub(this, {eMSG::EVENT::UI_Wnd_Show, eMSG::EVENT::UI_Wnd_Hide});
}

void CUI_Game_Input_MainCharacter::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent != eMSG::EVENT::UI_Wnd_Show && eEvent != eMSG::EVENT::UI_Wnd_Hide) return;
    const auto* pWnd = sData.Get<eMSG::sUI_Wnd>();
    if (!pWnd) return;
    if (pWnd->eWnd == eUIWnd::UI_Game_GoOutMap) CheckPanelContent();
    if (pWnd->eWnd == eUIWnd::UI_Common_Dialog) CheckPanelDown();
}

void CUI_Game_Input_MainCharacter::CheckPanelContent() const {
    ShowUnlessWindowVisible(GetOptionalNode("Panel_Content"), eUIWnd::UI_Game_GoOutMap);
}

void CUI_Game_Input_MainCharacter::CheckPanelDown() const {
    ShowUnlessWindowVisible(GetOptionalNode("Panel_Down"), eUIWnd::UI_Common_Dialog);
}

void CUI_Game_Input_MainCharacter::SetShootJoystickEnable(bool bEnable) const {
    if (engine::Node* pNode = GetOptionalNode("Joystick_Shoot")) pNode->SetActive(bEnable);
}

void CUI_Game_Input_MainCharacter::SetNotJoystickPanelActive(bool bActive) const {
    engine::Node* pNode = GetOptionalNode("Panel_NotJoystick");
    if (pNode && pNode->IsActiveSelf() != bActive) pNode->SetActive(bActive);
}

void CUI_Game_Input_MainCharacter::PanelVisible_SubHideLock(CUIInputPanelVisible::ePanelEnum ePanel) const {
    if (auto* pPanel = m_dicPanelVisiable.GetOr(ePanel).Get()) pPanel->SubHideLock();
}

void CUI_Game_Input_MainCharacter::PanelVisible_UnsubHideLock(CUIInputPanelVisible::ePanelEnum ePanel) const {
    if (auto* pPanel = m_dicPanelVisiable.GetOr(ePanel).Get()) pPanel->UnsubHideLock();
}

void CUI_Game_Input_MainCharacter::OnClickBag() {
    ShowWnd(eUIWnd::UI_Game_Character);
}

void CUI_Game_Input_MainCharacter::OnClickSetting() {
    PlaySound2D(kSoundClick);
    ShowWnd(eUIWnd::UI_Game_Setting);
}

void CUI_Game_Input_MainCharacter::OnClickShop() {
    PlaySound2D(kSoundClick);
    ShowWnd(eUIWnd::UI_Game_Pay);
}

void CUI_Game_Input_MainCharacter::OnClickGM() {
    PlaySound2D(kSoundClick);
    ShowWnd(eUIWnd::UI_Game_GM);
}

void CUI_Game_Input_MainCharacter::OnClickSave() {
    PlaySound2D(kSoundClick);
    ShowWnd(eUIWnd::UI_Game_Save);
}

void CUI_Game_Input_MainCharacter::OnClickSteamSetting() {
    ShowWnd(eUIWnd::UI_Game_Setting_Steam);
}

void CUI_Game_Input_MainCharacter::OnClickWorker() {
    PlaySound2D(kSoundClick);
    if (!Events::Vote(eMSG::EVENT::Vote_OpenSoliderUI)) {
        ShowFlowTips(eTipsUrgentType::Error, kTextWorkerRefused);
        return;
    }
    const auto* pWorkers = Systems().workerSystem.Get();
    if (!pWorkers || pWorkers->GetAllWorker().empty()) {
        ShowFlowTips(eTipsUrgentType::Error, kTextNoWorker);
        return;
    }
    ShowWnd(eUIWnd::UI_Game_Worker, sUI_Game_Worker{.nSelectID = 0});
}

void CUI_Game_Input_MainCharacter::OnClickChangeShortcut() {
    engine::Node* pButton = GetOptionalNode("Bt_ChangeShortcut");
    if (!pButton) {
        PlaySound2D(kSoundClick);
        return;
    }
    OpenChangeShortcut(CGameSceneMgr::GetCurrentChararcterCustomID(), *pButton);
}

void CUI_Game_Input_MainCharacter::BindOpreatePointManager(COperatePointManager* pManager) {
    m_pOperatePointManager = pManager;
}

void CUI_Game_Input_MainCharacter::UnBindOpreatePointManager(COperatePointManager* pManager) {
    if (m_pOperatePointManager.Get() == pManager) m_pOperatePointManager = nullptr;
}

void CUI_Game_Input_MainCharacter::OnFrameCallback(float /*fDt*/) {
    const auto* pCanvas = GetRootNode()->Get<engine::Canvas>();
    m_whole.Apply(*GetRootNode(), pCanvas ? pCanvas->order.value_or(0) : 0, kWholeParts);
    if (const engine::Camera* pCamera = engine::Camera::Main())
        m_seeThrough.Apply(*GetRootNode(), kSeeThroughParts, WhatTheHudMayHide(*pCamera),
                           WhatSheMustSee<CFightObj>(*pCamera, HerFight()));
    // The bag's button opens the character's window, with the character's portrait and gear: they are known once
    // the character stands in the place, as the play screen comes up behind the loading screen.
    if (!m_bBagPrepared && CGameSceneMgr::GetCurrentCharacterEntity()) {
        m_bBagPrepared = true;
        if (CUIBase* pCharacter = FindWnd(eUIWnd::UI_Game_Character)) pCharacter->Prepare();
    }
    if (std::exchange(m_bWaitingOperateInvoke, false) && Events::Vote(eMSG::EVENT::Vote_NotBlockInput)) {
        OnOperatePointDown(eMainCharacterJoystickID::Operate, engine::Vec2{0}, engine::Vec2{0});
    }
    UpdateOperateButton();
}

void CUI_Game_Input_MainCharacter::KeepLabelsUnderTheShownControls() {
    sShownPlayScreen& shown = engine::Global<sShownPlayScreen>();
    // The play screen of two players keeps its own labels under the windows.
    if (shown.pInput || IsWndVisible(eUIWnd::UI_Lan_Input)) {
        shown.windowShade.Release();
        shown.windowCover.Release();
    }
    if (shown.pInput) return shown.pInput->KeepLabelsUnderTheControls();
    if (!IsWndVisible(eUIWnd::UI_Lan_Input)) KeepLabelsUnderTheWindows(shown);
}

void CUI_Game_Input_MainCharacter::KeepLabelsUnderTheControls() {
    // The map of the valley is drawn by a camera of its own, with names of its own on its pins: the labels of the
    // place stay as they are under it, and the map's names stand where the map puts them.
    const engine::Camera* pCamera = engine::Camera::Main();
    if (IsWndVisible(eUIWnd::UI_Game_GoOutMap) || !pCamera) {
        m_windowShade.Release();
        m_windowCover.Release();
        return m_hudCover.Release();
    }
    const bool bButtonUp = m_pJoystick_Operate && m_pJoystick_Operate->IsActiveInHierarchy();
    const COperatePoint* pInUse = bButtonUp ? GetCurOperatePoint() : nullptr;
    // Every part of the play screen, each piece as it is drawn.
    std::vector<engine::Rect> listControl;
    AddControlsOnTheScreen(listControl, *GetRootNode(), kWholeParts);
    if (CUIBase* pNotice = FindWnd(eUIWnd::UI_Game_TipsImportant); pNotice && pNotice->IsVisable()) {
        if (engine::Node* pRoot = pNotice->GetRootNode()) AddControlsOnTheScreen(listControl, *pRoot, kNoticeCards);
    }
    // The lines of everyday feedback low on the screen, while they are read: the labels and the pins of the world go
    // under them as under the controls.
    for (CUITipsItem* pLine : engine::EnabledOfKind<CUITipsItem>()) {
        if (!pLine->GetNode().IsActiveInHierarchy() || pLine->HasFaded()) continue;
        if (const std::optional<engine::Rect> drawn = DrawnOfHudPart(pLine->GetNode(), eHudPartDrawn::Shown))
            listControl.push_back(*drawn);
    }
    // The parts that fade over a body beneath them let him be seen there, and his name is brought out from under them.
    std::vector<std::string_view> listShowing;
    for (const sSeeThroughPart& part : kSeeThroughParts) listShowing.push_back(part.szPart);
    std::vector<engine::Rect> listShowsBodies;
    AddControlsOnTheScreen(listShowsBodies, *GetRootNode(), listShowing);
    m_hudCover.Update(listControl, *pCamera, pInUse ? &pInUse->GetNode() : nullptr, {}, listShowsBodies);
    m_windowShade.DimUnder(WhatTheDimmingWindowsDraw(), *pCamera);
    m_windowCover.Cover(WhatTheClearWindowsDraw(), *pCamera);
}

void CUI_Game_Input_MainCharacter::UpdateOperateButton() {
    if (!m_pJoystick_Operate || !m_pLine_Operate) return;
    COperatePoint* pPoint = m_pOperatePointManager ? m_pOperatePointManager->GetCurrentPoint() : nullptr;
    if (!pPoint) {
        HideOperateButton();
        return;
    }
    if (!ReadyOperateButton(*m_pJoystick_Operate, *m_pLine_Operate)) {
        m_pCurOperatePoint = nullptr;
        return;
    }
    AimOperateLine(*m_pLine_Operate, *m_pJoystick_Operate, pPoint->GetNode().Position(), *GetRootNode());
    if (pPoint == m_pCurOperatePoint.Get()) return;
    m_pCurOperatePoint = pPoint;
    PopOperateButton(*m_pJoystick_Operate, *m_pLine_Operate, pPoint->UIIcon, pPoint->GetIconEulerAngle());
}

void CUI_Game_Input_MainCharacter::HideOperateButton() {
    m_pJoystick_Operate->SetActive(false);
    m_pLine_Operate->SetActive(false);
    m_pCurOperatePoint = nullptr;
}

void CUI_Game_Input_MainCharacter::OnOperatePointDown(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir,
                                                      engine::Vec2 v2Normalized) {
    PlaySound2D(kSoundClick);
    COperatePoint* pPoint = m_pCurOperatePoint.Get();
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pPoint || !CGameSceneMgr::Instance() || !pCharacter || !pPoint->GetNode().IsActiveInHierarchy()) return;
    if (pPoint->blockOperateInFight && pCharacter->fightObj && pCharacter->fightObj->IsFighting()) {
        ShowFlowTips(eTipsUrgentType::Error, kTextOperateInFight);
        return;
    }
    if (pPoint->nConditionOperate != 0 &&
        !CConditionFactory::Instance().JudgeGroup(pCharacter->UID, pPoint->nConditionOperate, 1)) {
        pPoint->ReqOnClickOperatePointFail();
        return;
    }
    if (pPoint->OperateTime == 0 && pPoint->OperatePointEnum == eOperatePointEnum::Normal) {
        pPoint->ReqOnClickOperatePoint();
        return;
    }
    if (onOperatePointCallback.IsEmpty()) return;
    const sUIInputData input = JoystickRecord(eJoystickID, sUIInputData::eInputType::PointerDown, v2Dir, v2Normalized);
    const sUIInputOperateData request{
        .eOperate = pPoint->OperatePointEnum,
        .fOperateTime = pPoint->OperateTime,
        .nAnimateID = pPoint->AnimationID,
        .szTips = Tr(pPoint->StringTipsID),
        .inputData = engine::Ref<COperatePoint>(pPoint),
        .pTargetOperatePoint = pPoint,
        .onTriggerCallback = {this, &CUI_Game_Input_MainCharacter::OnOperateTriggerCallback},
        .onBreakOffCallback = nullptr,
        .onFinishCallback = {this, &CUI_Game_Input_MainCharacter::OnOperateFinishCallback},
    };
    onOperatePointCallback(input, request);
}

void CUI_Game_Input_MainCharacter::OnOperatePointUp(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir,
                                                    engine::Vec2 v2Normalized, bool bIsLongPress) {
    if (onOperatePointCallback.IsEmpty()) return;
    using eInputType = sUIInputData::eInputType;
    onOperatePointCallback(
        JoystickRecord(eJoystickID, bIsLongPress ? eInputType::PointerUpLongPress : eInputType::PointerUp, v2Dir,
                       v2Normalized),
        sUIInputOperateData{});
}

void CUI_Game_Input_MainCharacter::OnOperateTriggerCallback(COperatePoint* /*pPoint*/, const std::string& /*szParam*/) {
}

void CUI_Game_Input_MainCharacter::OnOperateFinishCallback(COperatePoint* pPoint, const engine::Any& /*obj*/) {
    if (!pPoint) return;
    pPoint->ReqOnClickOperatePoint();
    if (pPoint->bLoopInvoke) m_bWaitingOperateInvoke = true;
}

void CUI_Game_Input_MainCharacter::OnOperateKeyboardTweenFinish() const {
    if (!m_pJoystick_Operate) return;
    engine::Node* pKeyCode = m_pJoystick_Operate->Find("Panel_KeyCode");
    if (!pKeyCode) return;
    engine::tween::Kill(*pKeyCode);
    engine::tween::Scale(*pKeyCode, 1, kButtonPopSeconds).Unscaled();
}
