#include "ui/dialogs/save_windows.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "core/string_format.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween.h"
#include "online/account_mgr.h"
#include "presentation/animation_triggers.h"
#include "save/db_server.h"
#include "ui/palette.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/window_covers.h"
#include "world/clock/clock_system.h"

namespace {

constexpr int kTextSaving = 1053;
constexpr int kTextSaved = 1054;
constexpr int kTextSaveFailed = 1055;
constexpr int kTextNotOpen = 1056;
constexpr int kTextUploadTitle = 1057;
constexpr int kTextUploaded = 1058;

/// How far the saving note keeps within the frame of a window that it stands on, clear of the frame's wooden border.
constexpr float kInsideFrame = 44;
/// How near the saving note comes to the screen's edge where it moves out of a window's way, in canvas units, tried in
/// turn: a window as large as the screen allows at most its own edge's strip, where the note may stand flush.
constexpr float kNearTheEdge[] = {40, 4, 0};
/// The steps in which it looks along the screen's edges for a place clear of the windows, in canvas units.
constexpr float kPlaceStep = 12;

/// The place along the screen's edges nearest to `home`, which a window stands over, where a note of its size stands
/// clear of every window, as far from the edge as the windows allow; none when they leave no such place. The controls
/// of the play screen beneath are kept clear too while there is room for that.
std::optional<engine::Rect> ClearPlaceNear(const engine::Rect& home, const WindowCoverList& listCover, float fPixels) {
    const WindowCoverList listControls = WindowCoversBetween(std::numeric_limits<int>::min(), kPlayScreensTop + 1);
    const engine::Vec2 v2Screen = engine::Screen::Size();
    const engine::Vec2 v2Size = home.Size();
    const float fStep = kPlaceStep * fPixels;
    for (const bool bControlsToo : {true, false}) {
        for (const float fNear : kNearTheEdge) {
            const float fGap = fNear * fPixels;
            std::optional<engine::Rect> best;
            float fBest = std::numeric_limits<float>::max();
            const auto consider = [&](engine::Vec2 v2Min) {
                const engine::Rect rect{v2Min, v2Min + v2Size};
                const float fDistance = glm::length(rect.min - home.min);
                if (fDistance >= fBest || AnyStandsOver(listCover, rect)) return;
                if (bControlsToo && AnyStandsOver(listControls, rect)) return;
                fBest = fDistance;
                best = rect;
            };
            for (float x = fGap; x + v2Size.x <= v2Screen.x - fGap; x += fStep) {
                consider({x, fGap});
                consider({x, v2Screen.y - fGap - v2Size.y});
            }
            for (float y = fGap; y + v2Size.y <= v2Screen.y - fGap; y += fStep) {
                consider({fGap, y});
                consider({v2Screen.x - fGap - v2Size.x, y});
            }
            if (best) return best;
        }
    }
    return std::nullopt;
}

}  // namespace

bool CUI_Game_Save::OnLoadWidget() {
    BindClose();
    BindButton("Bt_SaveLocal", {this, &CUI_Game_Save::OnClickSave});
    if (auto* pToggle = GetPart<engine::Toggle>("Toggle_AutoSave")) {
        pToggle->SetOn(CDBServer::IsAutoSaveInHome());
        pToggle->onChanged.Add(this, [](bool bAuto) { CDBServer::SetAutoSaveInHome(bAuto); });
    }
    BindButton("Bt_SaveCloud", {this, &CUI_Game_Save::OnClickSaveCloud});
    return true;
}

void CUI_Game_Save::Refresh() const {
    if (!GetNode("Bt_SaveLocal")) return;
    SetNodeText("Lb_GameTime", sGameTime::FormatString(CDBServer::Instance().GetGameTime()));
    SetNodeText("Lb_FileTime", CDBServer::GetFileTime().ToString());
}

void CUI_Game_Save::OnClickSave() {
    CUIMgr::Instance().SubBlock();
    CGameSystem::Instance().SaveToDB({this, &CUI_Game_Save::OnSaveEnd}, true);
}

void CUI_Game_Save::OnSaveEnd(bool /*bSucc*/) const {
    CUIMgr::Instance().UnSubBlock();
    Refresh();
}

// The cloud is not offered from here yet.
void CUI_Game_Save::OnClickSaveCloud() {
    if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(kTextNotOpen));
    Hide();
}

bool CUI_Game_SaveCloud::OnLoadWidget() {
    BindClose({this, &CUI_Game_SaveCloud::OnClickClose});
    BindButton("Bt_SaveCloud", {this, &CUI_Game_SaveCloud::OnClickUpload});
    return true;
}

void CUI_Game_SaveCloud::OnShowPre(const engine::Any& /*pData*/) {
    Events::Sub(this, eMSG::SaveCloudFinish);
    Refresh();
}

void CUI_Game_SaveCloud::Refresh() {
    engine::LogInfo("刷新");
    if (!GetNode("Bt_SaveCloud")) return;
    const CAccountMgr& account = CAccountMgr::Instance();
    const std::int64_t nGameTime = account.GetDbGameTime();
    const sDateTime uploadTime = account.GetDbUploadTime();
    engine::LogInfo("{}<>{}", nGameTime, uploadTime.ToString());
    if (nGameTime == 0) {
        SetNodeText("Lb_GameTime", "");
        SetNodeText("Lb_FileTime", "");
        SetNodeText("Lb_Time", "");
        EndCoolDown();
        return;
    }
    SetNodeText("Lb_GameTime", sGameTime::FormatString(static_cast<std::int32_t>(nGameTime & 0xFFFFFFFF)));
    SetNodeText("Lb_FileTime", uploadTime.ToString());
    SetNodeActive("Img_SaveCold", true);
    StartCoolDown(sDateTime::Now().SecondsSince(uploadTime));
}

// A second cool-down started while one runs leaves the first to run out too.
void CUI_Game_SaveCloud::StartCoolDown(double fUploadSecondsAgo) {
    const float fRemaining = static_cast<float>(kCoolDownHours * kSecondsPerHour - fUploadSecondsAgo);
    if (fRemaining < 0) return EndCoolDown();
    ShowTime(fRemaining);
    countdownTween =
        &engine::tween::Float(*this, fRemaining, 0, fRemaining, [this](float fSeconds) { ShowTime(fSeconds); })
             .Linear()
             .Then({this, &CUI_Game_SaveCloud::EndCoolDown});
}

void CUI_Game_SaveCloud::ShowTime(float fSeconds) const {
    const std::string szTime = CStringFormat::GetTimeWithMath_HMS(engine::TruncToInt(fSeconds));
    SetNodeText("Lb_Time", szTime);
    engine::LogInfo("{}", szTime);
}

void CUI_Game_SaveCloud::OnClickUpload() {
    CGameSystem::Instance().SaveToDB({this, &CUI_Game_SaveCloud::OnSaveEnd}, true);
}

// The block is taken before the request: the save server gives it back itself when the upload fails.
void CUI_Game_SaveCloud::OnSaveEnd(bool bSucc) {
    if (!bSucc) return;
    engine::LogInfo("请求上传云存");
    CUIMgr::Instance().SubNetworkBlock("");
    CDBServer::Instance().UploadDBToServer();
}

void CUI_Game_SaveCloud::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    CUIMgr::Instance().UnSubNetworkBlock();
    SetNodeActive("Img_SaveCold", true);
    Refresh();
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowWndTips(eTipsUrgentType::Normal, Tr(kTextUploadTitle), Tr(kTextUploaded));
}

void CUI_Game_SaveCloud::OnClickClose() {
    Hide();
    StopListening();
}

void CUI_Game_SaveCloud::StopListening() {
    Events::UnSub(this, eMSG::SaveCloudFinish);
    if (countdownTween) countdownTween->Kill();
    countdownTween = nullptr;
}

bool CUI_Common_SaveTips::OnLoadWidget() {
    engine::Node* pPanel = GetNode("Panel_Tips");
    if (!pPanel) return true;
    m_v2Rest = pPanel->GetRect().AnchoredPosition();
    if (auto* pRelay = pPanel->Get<CAnimationEventTrigger>())
        pRelay->SetOnEndCallback({this, [this] { SetNodeActive("Panel_Tips", false); }}, true);
    pPanel->SetActive(false);
    return true;
}

void CUI_Common_SaveTips::OnShowPre(const engine::Any& /*pData*/) {
    Events::Sub(this, {eMSG::GameWorldSave_Start, eMSG::GameWorldSave_Finish, eMSG::GameWorldSave_Error});
    CLanguageMgr::Instance().SubHandler(this);
    Frames::Sub(this);
}

void CUI_Common_SaveTips::StopListening() {
    Frames::UnSub(this);
    Events::UnSub(this, {eMSG::GameWorldSave_Start, eMSG::GameWorldSave_Finish, eMSG::GameWorldSave_Error});
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

void CUI_Common_SaveTips::OnLanguageChange(LanguageEnum /*eLanguage*/) {
    auto* pText = GetPart<engine::Text>("Lb_Text");
    if (pText && m_nSaidID != 0) pText->SetText(Tr(m_nSaidID));
}

void CUI_Common_SaveTips::OnFrameCallback(float /*fDt*/) {
    KeepClearOfWindows();
}

// The note is drawn over most windows, and rests in its corner. Where a window that opens comes over that corner, the
// note would hide the window's frame or what it shows: it moves to the nearest place along the screen's edges that is
// clear of every window, and goes back once the window has gone. Only where the windows leave no such place does it
// stand on the front one, wholly within its frame's corner. It catches no pointer, so that what it covers still works.
void CUI_Common_SaveTips::KeepClearOfWindows() {
    engine::Node* pPlace = GetOptionalNode("Panel_Place");
    engine::Node* pPanel = GetOptionalNode("Panel_Tips");
    const auto* pCanvas = GetRootNode()->Get<engine::Canvas>();
    if (!pPlace || !pPanel || !pCanvas) return;
    auto& place = pPlace->GetRect();
    if (!pPanel->IsActiveInHierarchy()) {
        if (place.AnchoredPosition() != engine::Vec2{0}) place.SetAnchoredPosition(engine::Vec2{0});
        return;
    }
    auto& panel = pPanel->GetRect();
    const engine::Rect now = panel.WorldRect();
    if (panel.Size().x <= 0 || now.Size().x <= 0) return;
    const float fPixels = now.Size().x / panel.Size().x;
    const engine::Vec2 v2Away = (place.AnchoredPosition() + panel.AnchoredPosition() - m_v2Rest) * fPixels;
    const engine::Rect home{now.min - v2Away, now.max - v2Away};
    const WindowCoverList listCover = WindowCoversBetween(kPlayScreensTop, pCanvas->order.value_or(0));
    engine::Vec2 v2To{0};
    if (AnyStandsOver(listCover, home)) {
        if (const std::optional<engine::Rect> clear = ClearPlaceNear(home, listCover, fPixels)) {
            v2To = (clear->min - home.min) / fPixels;
        } else {
            const sWindowCover& front = *listCover.back();
            const float fInside = kInsideFrame * fPixels;
            if (front.panel.Size().x >= home.Size().x + 2 * fInside &&
                front.panel.Size().y >= home.Size().y + 2 * fInside) {
                const engine::Vec2 v2Corner{front.panel.max.x - fInside, front.panel.min.y + fInside};
                v2To = (v2Corner - engine::Vec2{home.max.x, home.min.y}) / fPixels;
            }
        }
    }
    if (place.AnchoredPosition() != v2To) place.SetAnchoredPosition(v2To);
}

void CUI_Common_SaveTips::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    using Colors = CUIDefine::sTextProp;
    engine::Node* pPanel = GetNode("Panel_Tips");
    if (!pPanel) return;
    const bool bStart = eEvent == eMSG::GameWorldSave_Start;
    const bool bError = eEvent == eMSG::GameWorldSave_Error;
    if (bStart && !pPanel->IsActiveSelf()) pPanel->SetActive(true);
    KeepClearOfWindows();
    if (auto* pAnimator = pPanel->Get<engine::Animator>()) pAnimator->Play(bStart ? "enter" : "exit");
    auto* pText = GetPart<engine::Text>("Lb_Text");
    if (!pText) return;
    const std::string* pWhy = bError ? sData.Get<std::string>() : nullptr;
    m_nSaidID = pWhy ? 0 : bStart ? kTextSaving : bError ? kTextSaveFailed : kTextSaved;
    pText->SetText(pWhy ? *pWhy : Tr(m_nSaidID));
    pText->SetColor(bError ? Colors::redColor_BlackBG : Colors::defaultColor_BlackBG);
}
