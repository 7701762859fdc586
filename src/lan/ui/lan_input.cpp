/*
 * Runs the play screen of a shared place: it turns stick movements into input records, offers the
 * button of the operate point in reach, and keeps controls, windows and world labels from covering
 * one another. Loading binds the sticks once; showing subscribes to frames and registers the
 * screen as the shown one, and hiding or release undoes both. Each frame applies the fading and
 * updates the operate button, while the labels are kept clear through a separate static call. What
 * the player does leaves through onInputCallback, onOperatePointCallback or a click on the operate
 * point itself.
 */
#include "lan/ui/lan_input.h"

#include "engine/base/globals.h"

#include "core/game_config.h"
#include "data/language_mgr.h"
#include "data/translate_text.h"
#include "engine/base/preferences.h"
#include "engine/canvas/text.h"
#include "engine/net/network_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/kinds.h"
#include "hud/input/joystick.h"
#include "hud/input/operate_button.h"
#include "hud/input/see_through_hud.h"
#include "hud/input/whole_hud_parts.h"
#include "lan/combat/fight_obj.h"
#include "lan/lan_texts.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/operate_point.h"
#include "lan/ui/lan_chat.h"
#include "presentation/audio_mgr.h"
#include "ui/ui_mgr.h"
#include "ui/window_covers.h"

namespace LAN {

namespace {

/// The controls of the play screen of a shared place. Each is seen whole or not at all under the windows, and the
/// labels of the world stay beneath each as it is drawn, a stick by its ring.
constexpr sWholeHudPart kControls[] = {
    {"Lb_HostTips"},
    {"Panel_SmallMap"},
    {"Panel_Weapon"},
    {"Joystick_Move", {"Back", "Front"}},
    {"Joystick_Attack", {"Back", "Front", "Cancel"}},
    {"Bt_Bag"},
    {"Joystick_Shoot"},
    {"Joystick_Operate", {}, "Line_Operate"},
    {"Joystick_FastRun"},
    {"Joystick_Mount"},
    {"Bt_ChangeShortcut"},
};
/// The tester's name, which the labels may pass under, is seen whole or not at all too.
constexpr sWholeHudPart kTesterName[] = {{"Lb_TesterName"}};
/// The badge that tells the host so, the small map, the weapon's disc, the bag button and the sticks fade while
/// something of note lies beneath them, as the controls of the game alone do, the controls no further than keeps them
/// plain to find, and almost away over a foe of this player's. The disc's backing keeps what the count and wear over it
/// need.
constexpr sSeeThroughPart kSeeThroughParts[] = {
    {"Lb_HostTips", kSeeThroughAlpha},
    {"Panel_SmallMap", kSeeThroughAlpha},
    {"Panel_Weapon", 1, "BG", kSeeThroughAlpha, kBackingBehindWordsAlpha},
    {"Bt_Bag", kControlSeeThroughAlpha},
    {"Joystick_Move/Back", kControlSeeThroughAlpha},
    {"Joystick_Attack/Back", kControlSeeThroughAlpha},
};

}  // namespace

// Nodes are looked up as optional, so a layout that lacks the bag button, a stick or the name
// label still loads.
bool CUI_Lan_Input::OnLoadWidget() {
    if (GetOptionalNode("Bt_Bag")) BindSilentButton("Bt_Bag", {this, &CUI_Lan_Input::OnClickBag});
    for (const auto& [szNodeName, eJoystickID] : kMainCharacterJoysticks) {
        engine::Node* pNode = GetOptionalNode(szNodeName);
        if (auto* pJoystick = pNode ? pNode->Get<CUIJoystick>() : nullptr) {
            BindJoystick(*pJoystick, eJoystickID);
        }
    }
    // The shoot stick is bound above like the others but starts hidden, until
    // SetShootJoystickEnable(true) is called.
    SetShootJoystickEnable(false);
    LoadOperateButton(*this, m_pJoystick_Operate, m_pLine_Operate);
    if (auto* pName = GetOptionalNode("Lb_TesterName")) {
        if (auto* pText = pName->Get<engine::Text>()) {
            pText->SetText(engine::Preferences::Shared().GetText(DPlayerPrefs::LOGIN_NAME));
        }
    }
    return true;
}

// Each handler captures the stick's ID by value, since the stick's own events carry only
// directions; this is how one set of methods serves all the sticks.
void CUI_Lan_Input::BindJoystick(CUIJoystick& joystick, eMainCharacterJoystickID eJoystickID) {
    using V = engine::Vec2;
    joystick.onJoystickDown.Add(this,
                                [this, eJoystickID](V v2Dir, V v2Norm) { OnJoystickDown(eJoystickID, v2Dir, v2Norm); });
    joystick.onJoystickUpdate.Add(
        this, [this, eJoystickID](V v2Dir, V v2Norm) { OnJoystickUpdate(eJoystickID, v2Dir, v2Norm); });
    joystick.onJoystickStartLongPress.Add(
        this, [this, eJoystickID](V v2Dir, V v2Norm) { OnJoystickStartLongPress(eJoystickID, v2Dir, v2Norm); });
    joystick.onJoystickUp.Add(
        this, [this, eJoystickID](V v2Dir, V v2Norm, bool bLong) { OnJoystickUp(eJoystickID, v2Dir, v2Norm, bLong); });
    joystick.onJoystickCancel.Add(this, [this, eJoystickID] { OnJoystickCancel(eJoystickID); });
}

// The single way out for the bound sticks' input. With no listener the input is dropped, not kept
// for later.
void CUI_Lan_Input::Hand(eMainCharacterJoystickID eJoystickID, sUIInputData::eInputType eInput, engine::Vec2 v2Dir,
                         engine::Vec2 v2Normalized) {
    if (!onInputCallback.IsEmpty()) onInputCallback(JoystickRecord(eJoystickID, eInput, v2Dir, v2Normalized));
}

void CUI_Lan_Input::OnJoystickDown(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir,
                                   engine::Vec2 v2Normalized) {
    Hand(eJoystickID, sUIInputData::eInputType::PointerDown, v2Dir, v2Normalized);
}

void CUI_Lan_Input::OnJoystickUpdate(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir,
                                     engine::Vec2 v2Normalized) {
    Hand(eJoystickID, sUIInputData::eInputType::PointerUpdate, v2Dir, v2Normalized);
}

void CUI_Lan_Input::OnJoystickStartLongPress(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir,
                                             engine::Vec2 v2Normalized) {
    Hand(eJoystickID, sUIInputData::eInputType::StartLongPress, v2Dir, v2Normalized);
}

// A release tells whether the press had grown long: a tap ends as PointerUp, a held stick as
// PointerUpLongPress after its StartLongPress.
void CUI_Lan_Input::OnJoystickUp(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir, engine::Vec2 v2Normalized,
                                 bool bIsLongPress) {
    using eInputType = sUIInputData::eInputType;
    Hand(eJoystickID, bIsLongPress ? eInputType::PointerUpLongPress : eInputType::PointerUp, v2Dir, v2Normalized);
}

// A cancel comes without a direction, so both vectors are handed on as zero.
void CUI_Lan_Input::OnJoystickCancel(eMainCharacterJoystickID eJoystickID) {
    Hand(eJoystickID, sUIInputData::eInputType::Cancel, engine::Vec2{0}, engine::Vec2{0});
}

namespace {

/// The play screen of a place for two while it is shown.
struct sShownLanInput {
    engine::Ref<CUI_Lan_Input> pInput;
};

// Clears the entry only if it still names this screen; one that closes after another has been
// shown must not wipe out the newer entry.
void LetGoOfTheShown(const CUI_Lan_Input& input) {
    if (sShownLanInput* pShown = engine::FindGlobal<sShownLanInput>(); pShown && pShown->pInput == &input)
        pShown->pInput = nullptr;
}

}  // namespace

// Static, so that a caller needs no hold on the window; it does nothing while no play screen is
// shown.
void CUI_Lan_Input::KeepLabelsClearOfTheShown() {
    if (sShownLanInput* pShown = engine::FindGlobal<sShownLanInput>(); pShown && pShown->pInput)
        pShown->pInput->KeepLabelsClear();
}

void CUI_Lan_Input::OnShowPre(const engine::Any& /*pData*/) {
    if (engine::Node* pTips = GetOptionalNode("Lb_HostTips")) {
        // The badge shows only where the server runs, which includes a player who went alone; the
        // wording below tells the two apart.
        pTips->SetActive(engine::NetworkManager::ServerActiveHere());
        const bool bAlone = CNetworkLobbyManager::State().NetworkMode == eNetworkMode::Single;
        // Inactive children are searched too, because the line above may just have switched the
        // badge off.
        if (auto* pLabel = pTips->GetInChildren<CTranslateText>(engine::Inactive::Include)) {
            pLabel->m_nTranslateID = bAlone ? kTextAlone : kTextHost;
            pLabel->Refresh();
        }
    }
    Frames::Sub(this);
    engine::Global<sShownLanInput>().pInput = this;
}

// Undoes OnShowPre and gives up the three covers, which KeepLabelsClear would otherwise fill again
// through the registered screen.
void CUI_Lan_Input::OnHideEnd() {
    Frames::UnSub(this);
    LetGoOfTheShown(*this);
    m_hudCover.Release();
    m_windowShade.Release();
    m_windowCover.Release();
}

// Repeats the steps of OnHideEnd for a window that is released without having been hidden. After a
// normal hide they run a second time, so each has to bear being repeated.
void CUI_Lan_Input::OnRelease() {
    Frames::UnSub(this);
    LetGoOfTheShown(*this);
    m_hudCover.Release();
    m_windowShade.Release();
    m_windowCover.Release();
}

void CUI_Lan_Input::SetShootJoystickEnable(bool bEnable) const {
    if (engine::Node* pNode = GetOptionalNode("Joystick_Shoot")) pNode->SetActive(bEnable);
}

void CUI_Lan_Input::OnClickBag() {
    ShowWnd(eUIWnd::UI_Lan_Character);
}

// Gathers the rectangles of the controls on the screen and hands them to the HUD cover, then
// treats the windows in two groups: those that dim what is beneath and those that leave it clear.
void CUI_Lan_Input::KeepLabelsClear() {
    const engine::Camera* pCamera = engine::Camera::Main();
    // The covers are worked out against the main camera; with none, all three are released so that
    // no result of an earlier call lingers.
    if (!pCamera) {
        m_windowShade.Release();
        m_windowCover.Release();
        return m_hudCover.Release();
    }
    std::vector<engine::Rect> listControl;
    std::vector<engine::Rect> listSeenThrough;
    AddControlsOnTheScreen(listControl, *GetRootNode(), kControls, &listSeenThrough);
    // The chat is a window of its own, so its parts are measured from its own root and join the
    // same lists.
    if (CUIBase* pChat = FindWnd(eUIWnd::UI_Lan_Chat)) {
        if (engine::Node* pRoot = pChat->GetRootNode())
            AddControlsOnTheScreen(listControl, *pRoot, kLanChatParts, &listSeenThrough);
    }
    // The current point counts as in use only while its button is really on the screen; otherwise
    // the cover gets null, even if a point is in reach.
    const bool bButtonUp = m_pJoystick_Operate && m_pJoystick_Operate->IsActiveInHierarchy();
    const CLanOperatePoint* pInUse = bButtonUp ? CLanOperatePointManager::CurPoint() : nullptr;
    m_hudCover.Update(listControl, *pCamera, pInUse ? &pInUse->GetNode() : nullptr, listSeenThrough);
    m_windowShade.DimUnder(WhatTheDimmingWindowsDraw(), *pCamera);
    m_windowCover.Cover(WhatTheClearWindowsDraw(), *pCamera);
}

// Collects what the see-through controls may be lying over: fighters still alive, marks and place
// names, and enabled operate points. The fallen are left out, so a body on the ground does not
// fade a control.
std::vector<engine::Rect> WhatTheSharedScreenMayHide(const engine::Camera& camera) {
    std::vector<engine::Rect> list;
    for (const CLanFightObj* pFighter : engine::EnabledOfKind<CLanFightObj>()) {
        if (!pFighter->IsDead()) AddBodyBeneath(list, camera, pFighter->GetNode());
    }
    AddMarksAndPlaceNames(list, camera);
    for (const CLanOperatePoint* pPoint : engine::EnabledOfKind<CLanOperatePoint>())
        AddSpotBeneath(list, camera, pPoint->GetNode());
    return list;
}

// Before the local player exists, or while it has no fight object, null is passed on as the
// player's own fighter.
std::vector<engine::Rect> WhatThisPlayerMustSee(const engine::Camera& camera) {
    const CLanEntity* pOwn = CLanMainCharacter::localPlayer();
    return WhatSheMustSee<CLanFightObj>(camera, pOwn ? pOwn->fightObj.Get() : nullptr);
}

// The tester's name is handled apart from kControls because KeepLabelsClear measures that list,
// and labels may pass under the name. Without a main camera the fading is skipped, but the operate
// button is still updated.
void CUI_Lan_Input::OnFrameCallback(float /*fDt*/) {
    m_wholeName.Apply(*GetRootNode(), kPlayScreensTop, kTesterName);
    m_wholeControls.Apply(*GetRootNode(), kPlayScreensTop, kControls);
    if (const engine::Camera* pCamera = engine::Camera::Main())
        m_seeThrough.Apply(*GetRootNode(), kSeeThroughParts, WhatTheSharedScreenMayHide(*pCamera),
                           WhatThisPlayerMustSee(*pCamera));
    UpdateOperateButton();
}

// Follows the current operate point from frame to frame. If point A stays current for three
// frames, the button pops on the first and only the line is aimed on the next two; a change to
// point B pops it again.
void CUI_Lan_Input::UpdateOperateButton() {
    if (!m_pJoystick_Operate || !m_pLine_Operate) return;
    CLanOperatePoint* pPoint = CLanOperatePointManager::CurPoint();
    if (!pPoint) {
        m_pJoystick_Operate->SetActive(false);
        m_pLine_Operate->SetActive(false);
        // Forgetting the point makes the button pop anew when the player comes back to the same
        // one.
        m_pCurOperatePoint = nullptr;
        return;
    }
    // While the button is not ready the point is forgotten as well, so its icon is set and the pop
    // played once the button can be shown.
    if (!ReadyOperateButton(*m_pJoystick_Operate, *m_pLine_Operate)) {
        m_pCurOperatePoint = nullptr;
        return;
    }
    // Aimed before the check for an unchanged point, because the line must keep following while
    // player, camera or point moves.
    AimOperateLine(*m_pLine_Operate, *m_pJoystick_Operate, pPoint->GetNode().Position(), *GetRootNode());
    if (pPoint == m_pCurOperatePoint.Get()) return;
    m_pCurOperatePoint = pPoint;
    PopOperateButton(*m_pJoystick_Operate, *m_pLine_Operate, pPoint->UIIcon, pPoint->GetIconEulerAngle());
}

// The press asks nothing of the fight or of conditions: the point's own click applies its gates when it is raised.
void CUI_Lan_Input::OnOperatePointDown(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir,
                                       engine::Vec2 v2Normalized) {
    PlaySound2D(kSoundClick);
    CLanOperatePoint* pPoint = m_pCurOperatePoint.Get();
    // The point was remembered on an earlier frame and may since have gone or been switched off,
    // so it is checked again at the press.
    if (!pPoint || !pPoint->GetNode().IsActiveInHierarchy()) return;
    // An OperateTime of 0 raises the click at once. With a time of 2, the press only sends a
    // request carrying 2, and the click waits for OnOperateFinishCallback.
    if (pPoint->OperateTime == 0) {
        pPoint->ReqOnClickOperatePoint();
        return;
    }
    if (onOperatePointCallback.IsEmpty()) return;
    const sUIInputData input = JoystickRecord(eJoystickID, sUIInputData::eInputType::PointerDown, v2Dir, v2Normalized);
    const sLanUIInputOperateData request{.fOperateTime = pPoint->OperateTime,
                                         .szTips = Tr(pPoint->StringTipsID),
                                         .pTargetOperatePoint = pPoint,
                                         .onFinishCallback = {this, &CUI_Lan_Input::OnOperateFinishCallback}};
    onOperatePointCallback(input, request);
}

// Sent whatever the press did, so that the character always hears the button let go.
void CUI_Lan_Input::OnOperatePointUp(eMainCharacterJoystickID eJoystickID, engine::Vec2 v2Dir,
                                     engine::Vec2 v2Normalized, bool bIsLongPress) {
    if (onOperatePointCallback.IsEmpty()) return;
    using eInputType = sUIInputData::eInputType;
    // The request is left empty, as a release names no point. It is also sent after a press that
    // raised its click at once, so a listener may hear a release without a press before it.
    onOperatePointCallback(
        JoystickRecord(eJoystickID, bIsLongPress ? eInputType::PointerUpLongPress : eInputType::PointerUp, v2Dir,
                       v2Normalized),
        sLanUIInputOperateData{});
}

// The far end of a timed press: whoever received the request calls this with the point, and only
// then is its click raised. A null point is ignored.
void CUI_Lan_Input::OnOperateFinishCallback(CLanOperatePoint* pPoint) {
    if (pPoint) pPoint->ReqOnClickOperatePoint();
}

}  // namespace LAN
