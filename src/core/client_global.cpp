#include "core/client_global.h"

#include "core/events.h"
#include "core/framework/base_core.h"
#include "core/game_system.h"
#include "core/kept_component.h"
#include "core/string_format.h"
#include "data/language_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/input/input.h"
#include "engine/net/network_manager.h"
#include "engine/scene/engine.h"
#include "online/platform_util.h"
#include "online/real_time_mgr.h"
#include "ui/layouts.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"

namespace {

constexpr int kAdultAge = 18;
/// Minors play during this hour alone, and are warned five minutes before it ends.
constexpr int kMinorsHour = 20;
constexpr int kMinorsNoticeMinute = 55;
constexpr int kTextQuitTitle = 13176;
constexpr std::string_view kKickTipsText =
    "根据国家新闻出版署发布的《关于进一步严格管理 切实防止未成年人沉迷网络游戏的通知》<R><R>"
    "未成年人仅可在周五、周六、周日和法定节假日每日20时至21时体验1小时服务<R><R>"
    "您目前游戏时长已达到55分钟，目前剩余5分钟";

void ReleaseLayouts(bool bKeepLoadingLayout) {
    CLayoutMgr* pLayouts = CLayoutMgr::Existing();
    if (!pLayouts) return;
    pLayouts->CloseLayout(eUILayout::GameLayout);
    pLayouts->CloseLayout(eUILayout::CommonLayout);
    pLayouts->CloseLayout(eUILayout::LanLayout);
    if (!bKeepLoadingLayout) pLayouts->CloseLayout(eUILayout::LoadingLayout);
}

/// Out on a trip, and not still in the room at home before setting out: there the player's own place is up, with its
/// save button, and the trip has gained nothing yet.
bool InAGameForTwo() {
    const engine::NetworkManager* pNetwork = engine::NetworkManager::Singleton();
    if (!pNetwork || !pNetwork->IsClientConnected()) return false;
    return !engine::NetworkManager::IsSceneLoaded(pNetwork->offlineScene);
}

/// Draws the question box over every window of its layout that is up: asked over a window that Esc does not close,
/// such as the rating request, it would otherwise stand behind that window, unseen and out of reach of the pointer.
void BringTheQuestionToTheFront() {
    CUIMgr& windows = CUIMgr::Instance();
    CUIBase* pBox = windows.GetWnd(eUIWnd::UI_Game_TipsWnd);
    engine::Node* pRoot = pBox ? pBox->GetRootNode() : nullptr;
    auto* pCanvas = pRoot ? pRoot->Get<engine::Canvas>() : nullptr;
    if (!pCanvas || !pCanvas->order) return;
    for (const CUIBase* pWnd : windows.GetShownWnds()) {
        const engine::Node* pOther = pWnd != pBox ? pWnd->GetRootNode() : nullptr;
        const auto* pOtherCanvas =
            pOther && pOther->Parent() == pRoot->Parent() ? pOther->Get<engine::Canvas>() : nullptr;
        if (pOtherCanvas && pOtherCanvas->order && *pOtherCanvas->order >= *pCanvas->order)
            pCanvas->order = *pOtherCanvas->order + 1;
    }
}

void AskToQuit(ITipsSystem& tips) {
    const int nQuestion = InAGameForTwo() ? kTextQuitQuestionTogether : kTextQuitQuestion;
    tips.ShowWndTips(eTipsUrgentType::Warning, Tr(kTextQuitTitle), Tr(nQuestion),
                     [](const engine::Any&) { engine::Engine::RequestQuit(); });
    BringTheQuestionToTheFront();
}

/// Closing the window in the game world asks first, as Esc does, so that what has not been saved is not lost unasked.
/// Closing it again while a question stands quits.
bool AskBeforeClosing() {
    const auto pTips = Systems().tipsSystem;
    if (!pTips || IsWndVisible(eUIWnd::UI_Game_TipsWnd)) return true;
    AskToQuit(*pTips);
    return false;
}

/// The quit dialog opens whatever the vote says.
void HandleEscape(bool bInputFree) {
    CUIMgr& windows = CUIMgr::Instance();
    if (windows.HaveEscapeAction()) {
        if (bInputFree) windows.ExEscapeAction();
    } else if (const auto pTips = Systems().tipsSystem) {
        AskToQuit(*pTips);
    }
}

void ShowFiveMinuteNotice() {
    const std::string szText = CStringFormat::GetStringAfterReplace(CStringFormat::RemoveSpaceN(kKickTipsText));
    if (const auto pTips = Systems().tipsSystem) pTips->ShowWndTips(eTipsUrgentType::Normal, "防沉迷系统", szText);
}

}  // namespace

CClientGlobal::CClientGlobal() : m_pBaseCore(std::make_unique<BaseCore::CBaseCore>()) {}

CClientGlobal::~CClientGlobal() = default;

CClientGlobal& CClientGlobal::Instance() {
    CClientGlobal* pRoot = Find();
    return pRoot ? *pRoot : CreateClientGlobal();
}

CClientGlobal* CClientGlobal::Find() {
    return FindKeptComponent<CClientGlobal>();
}

// The root is registered before it is created, because the table loaders ask for it.
CClientGlobal& CClientGlobal::CreateClientGlobal() {
    auto& root = KeptComponent<CClientGlobal>("ClientGlobal");
    root.Create();
    return root;
}

void CClientGlobal::Create() {
    m_pBaseCore->Create();
    Events::Fire(eMSG::SystemInitComplete);
}

// The services' memory lasts until the end of the frame, so a timer or an event may be what leaves the world.
void CClientGlobal::Release() {
    m_pBaseCore->Release();
    GetNode().DestroyNow();
}

void CClientGlobal::EnterGameWorld() {
    if (std::exchange(m_bEntered, true)) return;
    if (!CGameSystem::Instance().Create()) return ShowUnstartedWorld();
    engine::Engine::SetCloseHandler(AskBeforeClosing);
    if (CLayoutMgr* pLayouts = CLayoutMgr::Instance()) pLayouts->OpenLayouts();
    CGameSystem::Instance().LoadFromDB();
}

// A world that is only partly set up is neither loaded nor ever saved; the player is told so, and sent back to the
// title, rather than being left before an empty screen.
void CClientGlobal::ShowUnstartedWorld() {
    CLayoutMgr* pLayouts = CLayoutMgr::Instance();
    if (!pLayouts) return;
    pLayouts->OpenCommonLayout();
    ShowWnd(eUIWnd::UI_Common_End_NoSave);
}

void CClientGlobal::ExitGameWorld() {
    LeaveGameWorld(false);
}

void CClientGlobal::HalfExitGameWorld() {
    LeaveGameWorld(true);
}

void CClientGlobal::LeaveGameWorld(bool bKeepLoadingLayout) {
    m_bEntered = false;
    engine::Engine::SetCloseHandler({});
    Events::Fire(eMSG::ClientGlobalRelease);
    ReleaseLayouts(bKeepLoadingLayout);
    CGameSystem::Instance().Release();
    Release();
}

BaseCore::IEventEngine& CClientGlobal::GetEventSystem() const {
    return m_pBaseCore->GetEventSystem();
}

BaseCore::ITimerAxis& CClientGlobal::GetTimerAxis() const {
    return m_pBaseCore->GetTimerAxis();
}

BaseCore::IFileServer& CClientGlobal::GetFileServer() const {
    return m_pBaseCore->GetFileServer();
}

BaseCore::IFrameEngine& CClientGlobal::GetFrameEngine() const {
    return m_pBaseCore->GetFrameEngine();
}

IGameDataCenter& CClientGlobal::GetGameDataCenter() const {
    return m_pBaseCore->GetGameDataCenter();
}

void CClientGlobal::OnEnabled() {
    m_isShowTips = false;
    CallRepeating(1, 1, &CClientGlobal::CheckPlayTime);
}

void CClientGlobal::OnDisabled() {
    CancelAllCalls();
}

void CClientGlobal::OnLateFrame() {
    const bool bInputFree = Events::Vote(eMSG::Vote_NotBlockInput);
    GetFrameEngine().OnFrame(engine::Time::Delta());
    GetTimerAxis().CheckTimer(engine::Time::Delta());
    if (IsAlive() && engine::Input::WentDown(engine::Key::Escape)) HandleEscape(bInputFree);
}

void CClientGlobal::CheckPlayTime() {
    if (CPlatformUtil::GetAge() >= kAdultAge) return;
    const sDateTime now = CRealTimeMgr::Instance().GetRealTime();
    if (!CPlatformUtil::IsHoliday() || now.Hour() != kMinorsHour) {
        ShowWnd(eUIWnd::UI_Game_TipsSaveClose);
    } else if (now.Minute() == kMinorsNoticeMinute && !std::exchange(m_isShowTips, true)) {
        ShowFiveMinuteNotice();
    }
}

void CGameWorldLauncher::Describe(engine::Schema<CGameWorldLauncher>& schema) {
    schema.Order(engine::StartOrder::First);
}

void CGameWorldLauncher::OnCreated() {
    CClientGlobal::Instance().EnterGameWorld();
}
