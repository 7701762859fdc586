#include "hud/fight/track_position.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "combat/entity.h"
#include "core/math_util.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "hud/fight/world_bars.h"
#include "hud/slider_follow.h"
#include "ui/layouts.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr float kStraightAngle = 45;

float CanvasScale() {
    const CLayoutMgr* pLayouts = CLayoutMgr::Instance();
    const float fScale = pLayouts ? pLayouts->GetCanvasFactoryScale() : 1;
    return fScale > 0 ? fScale : 1;
}

/// The windows of the play screen: the single-player game's, and a shared place's controls and its chat.
constexpr eUIWnd kPlayScreens[] = {eUIWnd::UI_Game_Input_MainCharacter, eUIWnd::UI_Lan_Input, eUIWnd::UI_Lan_Chat};
/// The parts of the play screen that a marker keeps clear of, so that it neither hides their words and buttons nor
/// hides behind them: the world's markers stay under the controls, as its labels do. A window leaves out those it does
/// not have. Each is measured by what it draws, as the labels measure it: the weapon's wear bar hangs below its disc.
constexpr std::string_view kHudParts[] = {"Panel_Status",       "Panel_Task",
                                          "Panel_NotJoystick",  "Panel_SmallMap",
                                          "Panel_Weapon",       "Bt_Bag",
                                          "Bt_Worker",          "Bt_Home",
                                          "Lb_HostTips",        "Bt_Visible",
                                          "Panel_Chat",         "Joystick_FastRun",
                                          "Joystick_Mount",     "Joystick_Operate",
                                          "Joystick_Shoot",     "Bt_ChangeShortcut",
                                          "Joystick_Move/Back", "Joystick_Attack/Back"};
/// Screen pixels a marker is drawn in along its way in, at a time, and the least distance from the middle it keeps.
constexpr float kPullStep = 8;
constexpr float kLeastFromCentre = 120;
/// Screen pixels about where a marker would stand within which it looks for an open spot, where drawing it in along its
/// line finds none, and the spots that it tries on each ring about it.
constexpr float kMostAside = 240;
constexpr int kTurnsAround = 24;
/// Screen pixels of room that a marker leaves between itself and a part of the play screen.
constexpr float kClearance = 6;
/// Where a marker's arrow stands, from its middle along the way to what it marks, and its size, as shares of the
/// marker's own: 50 and 48 of its 72.
constexpr float kArrowOut = 50.0f / 72;
constexpr float kArrowShare = 48.0f / 72;

/// Where the saving note stands on the screen, in pixels, while it is up.
std::optional<engine::Rect> SavingNoteOnTheScreen() {
    CUIBase* pNotice = FindWnd(eUIWnd::UI_Common_SaveTips);
    engine::Node* pPanel = pNotice && pNotice->IsVisable() ? pNotice->GetNode("Panel_Tips") : nullptr;
    if (!pPanel || !pPanel->IsActiveInHierarchy() || !pPanel->FindRect()) return std::nullopt;
    return pPanel->GetRect().WorldRect();
}

/// The rectangles on the screen, in pixels, that a marker keeps clear of: the parts of the play screen that are shown,
/// the other controls that the labels of the world stay under, the saving note in its corner, which would otherwise
/// lie over the way for as long as it shows, and the speech bubbles that are up, whose lines a marker of the world
/// would otherwise be drawn over.
std::vector<engine::Rect> RectsToKeepClearOf(const engine::Camera& camera) {
    std::vector<engine::Rect> listRect = ControlsOfThePlayScreen();
    if (const std::optional<engine::Rect> note = SavingNoteOnTheScreen()) listRect.push_back(*note);
    for (const eUIWnd eScreen : kPlayScreens) {
        CUIBase* pHud = FindWnd(eScreen);
        engine::Node* pRoot = pHud && pHud->IsVisable() ? pHud->GetRootNode() : nullptr;
        if (pRoot) AddControlsOnTheScreen(listRect, *pRoot, kHudParts);
    }
    const std::vector<engine::Rect> listBubble = SpeechBubblesOnTheScreen(camera);
    listRect.insert(listRect.end(), listBubble.begin(), listBubble.end());
    return listRect;
}

/// Half the width of a marker's arrow of `fSize` with its room around it, along `v2Dir`: the arrow turns with the way,
/// and a turned square reaches further across than a square.
float ArrowHalf(float fSize, engine::Vec2 v2Dir) {
    return fSize * kArrowShare / 2 * (std::abs(v2Dir.x) + std::abs(v2Dir.y)) + kClearance;
}

/// A marker, drawn in along its line towards `v2Centre` until it and its arrow stand clear of `listRect`: it still
/// points the same way. Both in screen pixels from `v2Centre`. At the edge its arrow stands out of the marker toward
/// the edge; over a place in sight it is mirrored, and stands back toward the player.
engine::Vec2 ClearOfTheHud(engine::Vec2 v2FromCentre, engine::Vec2 v2Dir, float fSize, engine::Vec2 v2Centre,
                           bool bFlip, std::span<const engine::Rect> listRect) {
    const engine::Vec2 v2Half{fSize / 2 + kClearance, fSize / 2 + kClearance};
    const float fArrowHalf = ArrowHalf(fSize, v2Dir);
    const engine::Vec2 v2ArrowHalf{fArrowHalf, fArrowHalf};
    const engine::Vec2 v2ArrowAt = v2Dir * (fSize * kArrowOut) * (bFlip ? -1.0f : 1.0f);
    const auto covers = [&](engine::Vec2 v2At, engine::Vec2 v2Extent) {
        const engine::Rect drawn{v2Centre + v2At - v2Extent, v2Centre + v2At + v2Extent};
        return std::ranges::any_of(listRect, [&](const engine::Rect& rect) { return rect.Overlaps(drawn); });
    };
    const auto covered = [&](engine::Vec2 v2Pos) {
        return covers(v2Pos, v2Half) || covers(v2Pos + v2ArrowAt, v2ArrowHalf);
    };
    engine::Vec2 v2Pos = v2FromCentre;
    while (covered(v2Pos) && glm::length(v2Pos) - kPullStep > kLeastFromCentre) v2Pos -= v2Dir * kPullStep;
    if (!covered(v2Pos)) return v2Pos;
    // Where the line is shut all the way in, as when the place lies behind the use button right beside the player, the
    // marker stands at the nearest spot about where it would be that is open and on the screen: it is her way, and is
    // never left under a control.
    const engine::Rect screen{{0, 0}, engine::Screen::Size()};
    const auto onTheScreen = [&](engine::Vec2 v2At) {
        const auto within = [&](engine::Vec2 v2Part, engine::Vec2 v2Extent) {
            const engine::Vec2 v2On = v2Centre + v2At + v2Part;
            return screen.Contains(v2On - v2Extent) && screen.Contains(v2On + v2Extent);
        };
        return within({}, v2Half) && within(v2ArrowAt, v2ArrowHalf);
    };
    // Each ring is tried from the way in towards the player, turning either way in turn.
    const float fIn = std::atan2(-v2Dir.y, -v2Dir.x);
    for (float fAside = kPullStep; fAside <= kMostAside; fAside += kPullStep) {
        for (int nTry = 0; nTry < kTurnsAround; ++nTry) {
            const int nTurn = (nTry + 1) / 2 * (nTry % 2 == 0 ? 1 : -1);
            const float fAngle = fIn + 2 * engine::kPi * static_cast<float>(nTurn) / kTurnsAround;
            const engine::Vec2 v2At = v2FromCentre + fAside * engine::Vec2{std::cos(fAngle), std::sin(fAngle)};
            if (!covered(v2At) && onTheScreen(v2At)) return v2At;
        }
    }
    return v2FromCentre;
}

/// Where the name under the player's character stands on the screen, in pixels; none while she shows none.
std::optional<engine::Rect> NameOnTheScreen(const engine::Node& centre, const engine::Camera& camera) {
    const CUICharacterName* pName = centre.GetInChildren<CUICharacterName>();
    if (!pName || !pName->GetNode().IsActiveInHierarchy()) return std::nullopt;
    std::optional<engine::Rect> box;
    for (const engine::Renderer* pPart : pName->GetNode().GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
        const engine::Rect rect = pPart->WorldBounds();
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    }
    if (!box) return std::nullopt;
    return ScreenRectOf(camera, *box);
}

/// A marker over a place in sight that would stand on the player's own name, as over the spot at her feet, or whose
/// arrow would, moves beside the name on the side of the place, at the same height, and points on to the place from
/// there. Screen pixels from the player; the arrow stands back from the marker toward her, along `v2Dir`.
engine::Vec2 BesideHerName(engine::Vec2 v2At, engine::Vec2 v2Dir, float fSize, engine::Vec2 v2Centre,
                           const engine::Rect& name) {
    const engine::Vec2 v2Half{fSize / 2 + kClearance, fSize / 2 + kClearance};
    const float fArrowHalf = ArrowHalf(fSize, v2Dir);
    const engine::Vec2 v2ArrowAt = -v2Dir * (fSize * kArrowOut);
    const engine::Rect marker{-v2Half, v2Half};
    const engine::Rect arrow{v2ArrowAt - engine::Vec2{fArrowHalf}, v2ArrowAt + engine::Vec2{fArrowHalf}};
    const engine::Rect both{glm::min(marker.min, arrow.min), glm::max(marker.max, arrow.max)};
    const auto meets = [&](const engine::Rect& part, engine::Vec2 v2Pos) {
        const engine::Vec2 v2On = v2Centre + v2Pos;
        return engine::Rect{v2On + part.min, v2On + part.max}.Overlaps(name);
    };
    if (!meets(marker, v2At) && !meets(arrow, v2At)) return v2At;
    const bool bLeft = v2Centre.x + v2At.x < (name.min.x + name.max.x) / 2;
    const float fX = bLeft ? name.min.x - both.max.x : name.max.x - both.min.x;
    return {fX - v2Centre.x, v2At.y};
}

void ShowSprite(engine::Image& image, const std::shared_ptr<engine::Sprite>& pSprite) {
    image.SetSprite(pSprite);
    if (pSprite) image.SetNativeSize();
    image.GetNode().SetActive(pSprite != nullptr);
}

}  // namespace

void CTrackPosition_Base::Describe(engine::Schema<CTrackPosition_Base>& schema) {
    schema.Field("m_pSprite", &CTrackPosition_Base::m_pSprite);
    schema.Field("m_pSprite_Arrow", &CTrackPosition_Base::m_pSprite_Arrow);
    schema.Field("m_bActiveInScreen", &CTrackPosition_Base::m_bActiveInScreen);
}

void CTrackPosition_Base::ReqShow() {
    if (CanShow() && GetNode().IsActiveInHierarchy()) Add2UI();
}

void CTrackPosition_Base::Add2UI() {
    if (auto* pWnd = FindWnd<CUI_Game_TrackPosition>()) pWnd->AddTrackNode(this);
}

void CTrackPosition_Base::RemoveFromUI() {
    if (auto* pWnd = FindWnd<CUI_Game_TrackPosition>()) pWnd->RemoveTrackNode(this);
}

void CUITrackPosition::Describe(engine::Schema<CUITrackPosition>& schema) {
    schema.Field("m_pImg_Icon", &CUITrackPosition::m_pImg_Icon);
    schema.Field("m_pPanel_Arrow", &CUITrackPosition::m_pPanel_Arrow);
    schema.Field("m_pImg_Arrow", &CUITrackPosition::m_pImg_Arrow);
}

void CUITrackPosition::Refresh(const sNodeData& data) {
    engine::Node& node = GetNode();
    if (!data.bActive) {
        if (node.IsActiveSelf()) node.SetActive(false);
        return;
    }
    if (!node.IsActiveSelf()) node.SetActive(true);
    if (!m_bFirstRefresh) {
        m_bFirstRefresh = true;
        if (engine::Image* pIcon = m_pImg_Icon.Get()) ShowSprite(*pIcon, data.pSprite_Icon);
        if (engine::Image* pArrow = m_pImg_Arrow.Get()) ShowSprite(*pArrow, data.pSprite_Arrow);
    }
    if (engine::Image* pIcon = m_pImg_Icon.Get(); pIcon && pIcon->GetSprite()) pIcon->GetNode().SetActive(!data.bFlip);

    const engine::Vec3 v3Scale = data.bFlip ? engine::Vec3(-1, 1, 1) : engine::Vec3(1, 1, 1);
    if (engine::Node* pPanel = m_pPanel_Arrow.Get()) {
        const engine::Vec2 v2Left = -engine::Vec2(pPanel->Right());
        const float fTurn = CVectorUtil::Angle_360(engine::Vec3(v2Left, 0), engine::Vec3(engine::Vec2(data.v3Dir), 0));
        const engine::Vec3 v3Angles = pPanel->LocalAngles();
        pPanel->SetLocalAngles({v3Angles.x, v3Angles.y, v3Angles.z + fTurn});
        pPanel->SetLocalScale(v3Scale);
    }
    if (engine::Image* pArrow = m_pImg_Arrow.Get()) pArrow->GetNode().SetLocalScale(v3Scale);
    node.GetRect().SetAnchoredPosition(data.v2RectPos);
}

bool CUI_Game_TrackPosition::OnLoadWidget() {
    engine::Node* pTemplate = GetNode("Template");
    if (!pTemplate || !pTemplate->Get<CUITrackPosition>()) return false;
    m_pTemplate = pTemplate;
    pTemplate->SetActive(false);
    m_fItemR = pTemplate->GetRect().Size().x;
    return true;
}

void CUI_Game_TrackPosition::OnShowPre(const engine::Any& /*pData*/) {
    Frames::Sub(this, 0);
    Events::Sub(this, {eMSG::UI_Wnd_Show, eMSG::UI_Wnd_Hide});
}

void CUI_Game_TrackPosition::OnHideEnd() {
    Unsubscribe();
    m_labelCover.Release();
}

void CUI_Game_TrackPosition::OnRelease() {
    Unsubscribe();
    m_labelCover.Release();
}

void CUI_Game_TrackPosition::Unsubscribe() {
    Frames::UnSub(this);
    Events::UnSub(this, {eMSG::UI_Wnd_Show, eMSG::UI_Wnd_Hide});
}

engine::Node* CUI_Game_TrackPosition::Centre() {
    if (CEntity* pCharacter = CGameSceneMgr::Instance() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr)
        return &pCharacter->GetNode();
    // A place without the single player's character, such as one for two, points from the middle of the screen: without
    // a centre the markers would stand wherever they were made.
    engine::Camera* pCamera = engine::Camera::Main();
    return pCamera ? &pCamera->GetNode() : nullptr;
}

CUITrackPosition* CUI_Game_TrackPosition::CreateUIItem() {
    const engine::Node* pTemplate = m_pTemplate.Get();
    if (!pTemplate || !GetRootNode()) return nullptr;
    engine::Node& item = pTemplate->Clone(GetRootNode());
    item.SetActive(true);
    return item.Get<CUITrackPosition>();
}

void CUI_Game_TrackPosition::AddTrackNode(CTrackPosition_Base* pTrackObj) {
    if (!pTrackObj || m_dicUIItem.contains(pTrackObj)) return;
    CUITrackPosition* pItem = CreateUIItem();
    if (!pItem) return;
    m_dicUIItem[pTrackObj] = pItem;
    const engine::Camera* pCamera = engine::Camera::Main();
    const engine::Node* pCentre = Centre();
    if (pCamera && pCentre)
        pItem->Refresh(CalculateNodeData(*pCamera, *pCentre, *pTrackObj, RectsToKeepClearOf(*pCamera)));
}

void CUI_Game_TrackPosition::RemoveTrackNode(CTrackPosition_Base* pTrackObj) {
    const auto* pItem = m_dicUIItem.Find(pTrackObj);
    if (!pItem) return;
    if (const CUITrackPosition* pMarker = pItem->Get()) pMarker->GetNode().Destroy();
    m_dicUIItem.erase(pTrackObj);
}

CUITrackPosition* CUI_Game_TrackPosition::MarkerOf(const CTrackPosition_Base* pTrackObj) const {
    for (const auto& [pObj, pItem] : m_dicUIItem) {
        if (pObj == pTrackObj) return pItem.Get();
    }
    return nullptr;
}

CUITrackPosition::sNodeData CUI_Game_TrackPosition::CalculateNodeData(const engine::Camera& pCamera,
                                                                      const engine::Node& pCenterTransform,
                                                                      const CTrackPosition_Base& trackObj,
                                                                      std::span<const engine::Rect> listClear) {
    // Read every time, so that a resized window places the markers right.
    const engine::Vec2 v2Screen = engine::Screen::Size();
    m_fHalfWidth = v2Screen.x / 2;
    m_fHalfHeight = v2Screen.y / 2;

    CUITrackPosition::sNodeData data{.pSprite_Icon = trackObj.m_pSprite, .pSprite_Arrow = trackObj.m_pSprite_Arrow};
    const engine::Vec2 s = pCamera.WorldToScreen(engine::Vec2(trackObj.GetNode().Position()));
    const engine::Vec2 v2FromCentre{s.x - m_fHalfWidth, s.y - m_fHalfHeight};
    const bool bOffScreen = s.x < 0 || s.y < 0 || s.x > v2Screen.x || s.y > v2Screen.y;
    if (bOffScreen) {
        const engine::Vec2 n = engine::Normalized(v2FromCentre);
        const float fDist = glm::length(v2FromCentre);
        const float k = std::max(std::abs(v2FromCentre.x) / m_fHalfWidth, std::abs(v2FromCentre.y) / m_fHalfHeight);
        const float fTheta =
            engine::AngleBetween(engine::Vec3(n, 0), engine::Vec3(v2FromCentre.x > 0 ? 1.0f : -1.0f, 0, 0));
        const float fRadians = fTheta * engine::kRadiansPerDegree;
        const float f = fTheta >= kStraightAngle ? std::sin(fRadians) : std::cos(fRadians);
        const float fLength = fDist / k - m_fItemR / f;
        const float fScale = CanvasScale();
        const engine::Vec2 v2AtEdge =
            ClearOfTheHud(n * fLength, n, m_fItemR * fScale, {m_fHalfWidth, m_fHalfHeight}, false, listClear);
        data.v2RectPos = v2AtEdge / fScale;
        data.v3Dir = {n.x, n.y, 0};
        data.bActive = true;
    } else if (trackObj.m_bActiveInScreen) {
        const engine::Vec2 v2Centre = pCamera.WorldToScreen(engine::Vec2(pCenterTransform.Position()));
        const engine::Vec2 v2Dir = engine::Normalized(s - v2Centre);
        // A place behind the task panel, the small map, a stick, someone's words or a name that is seen there is
        // still pointed at: its marker comes in along the line from the player until it and its arrow stand clear,
        // and the arrow still points on to the place. Over a beetle's name, it hid whose the name was.
        std::vector<engine::Rect> listInSight(listClear.begin(), listClear.end());
        // Her own name it stands beside, below; her bars and hit points over her head it keeps clear of, as the
        // names of others.
        for (const engine::Rect& name : NamesInTheWorld(&pCenterTransform))
            listInSight.push_back(ScreenRectOf(pCamera, name));
        const std::vector<engine::Rect> listHerBars = HerBarsOnTheScreen(pCenterTransform, pCamera);
        listInSight.insert(listInSight.end(), listHerBars.begin(), listHerBars.end());
        const float fScale = CanvasScale();
        engine::Vec2 v2Clear = ClearOfTheHud(s - v2Centre, v2Dir, m_fItemR * fScale, v2Centre, true, listInSight);
        if (const auto name = NameOnTheScreen(pCenterTransform, pCamera))
            v2Clear = BesideHerName(v2Clear, v2Dir, m_fItemR * fScale, v2Centre, *name);
        data.v2RectPos = (v2Centre + v2Clear - engine::Vec2{m_fHalfWidth, m_fHalfHeight}) / fScale;
        data.v3Dir = {v2Dir.x, v2Dir.y, 0};
        data.bFlip = true;
        data.bActive = true;
    }
    return data;
}

void CUI_Game_TrackPosition::OnFrameCallback(float /*fDt*/) {
    m_nFrameCount = 0;
    PlaceMarkers();
}

void CUI_Game_TrackPosition::PlaceAfterTheWords() {
    auto* pWnd = FindWnd<CUI_Game_TrackPosition>();
    if (pWnd && pWnd->IsVisable()) pWnd->PlaceMarkers();
}

void CUI_Game_TrackPosition::PlaceMarkers() {
    // The map of the valley is drawn by a camera of its own under the windows: the markers that its opening put away
    // stay away until it closes, or they would point into the painted valley.
    if (IsWndVisible(eUIWnd::UI_Game_GoOutMap)) return m_labelCover.Release();
    const engine::Camera* pCamera = engine::Camera::Main();
    const engine::Node* pCentre = Centre();
    if (m_dicUIItem.empty() || !pCamera || !pCentre) return m_labelCover.Release();
    const std::vector<engine::Rect> listClear = RectsToKeepClearOf(*pCamera);
    for (const auto& [pObj, pItem] : m_dicUIItem) {
        const CTrackPosition_Base* pTracked = pObj.Get();
        CUITrackPosition* pMarker = pItem.Get();
        if (pTracked && pMarker) pMarker->Refresh(CalculateNodeData(*pCamera, *pCentre, *pTracked, listClear));
    }
    m_labelCover.Cover(EdgeMarkersOnTheScreen(), *pCamera);
}

std::vector<engine::Rect> CUI_Game_TrackPosition::EdgeMarkersOnTheScreen() const {
    std::vector<engine::Rect> list;
    for (const auto& [pObj, pItem] : m_dicUIItem) {
        const CUITrackPosition* pMarker = pItem.Get();
        const engine::Image* pIcon = pMarker ? pMarker->m_pImg_Icon.Get() : nullptr;
        // A marker over a place in sight shows its arrow alone, over the place: it is not at the edge.
        if (!pIcon || !pIcon->GetNode().IsActiveInHierarchy()) continue;
        list.push_back(pIcon->GetNode().GetRect().WorldRect());
        if (const engine::Image* pArrow = pMarker->m_pImg_Arrow.Get();
            pArrow && pArrow->GetNode().IsActiveInHierarchy())
            list.push_back(pArrow->GetNode().GetRect().WorldRect());
    }
    return list;
}

void CUI_Game_TrackPosition::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    const auto* pWnd = sData.Get<eMSG::sUI_Wnd>();
    if (!pWnd || pWnd->eWnd != eUIWnd::UI_Game_GoOutMap) return;
    const bool bShow = eEvent == eMSG::UI_Wnd_Hide;
    for (const auto& [pObj, pItem] : m_dicUIItem) {
        if (const CUITrackPosition* pMarker = pItem.Get()) pMarker->GetNode().SetActive(bShow);
    }
}
