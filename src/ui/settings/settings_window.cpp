/*
 * Runs the two settings windows on a shared base. CSettingsWindowBase binds the sound, difficulty,
 * delete and copy controls on load and refreshes its rows on show; the derived windows call it
 * first and then add controls of their own. A press goes to a handler that stores or applies the
 * choice, and the rows are redrawn from the stored state. Redrawing sets the same toggles that
 * players press, so g_bShowingChoice tells the two apart. Deleting data goes from the base's
 * question to the window's own ExDelete and ends in the launch scene.
 */
#include "ui/settings/settings_window.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/game_config.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/text.h"
#include "engine/platform/desktop.h"
#include "engine/scene/engine.h"
#include "online/account_mgr.h"
#include "online/platform_util.h"
#include "online/steam_launcher.h"
#include "save/db_server.h"
#include "ui/dialogs/service_notices.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/scene_system.h"

namespace {

constexpr int kTextDeleteTitle = 1807;
constexpr int kTextDeleteAsk = 1808;
constexpr int kTextExitTitle = 4917;
constexpr int kTextExitAsk = 4918;
constexpr int kTextGroupCopied = 4922;
constexpr int kTextDifficultyTitle = 4927;
constexpr int kTextDifficultySaved = 4928;

/// The game's languages in the order of LanguageEnum, each named in its own words, so that the choice shows the
/// language that the game speaks.
constexpr const char* kLanguagesOffered[] = {"简体中文", "繁體中文", "English"};

/// The policy pages, and the group that players chat in, are settings of the build.
struct sPolicyPage {
    // The name of the button's node, the key looked up in the settings, and the address passed
    // along as the fallback.
    const char* szButton;
    const char* szSetting;
    const char* szDefault;
};
constexpr sPolicyPage kPolicyPages[] = {
    {"Bt_Yinsi", "policy.privacy", "https://www.kelpridge.com/shelter/privacy.html"},
    {"Bt_Xieyi", "policy.agreement", "https://www.kelpridge.com/shelter/agreement.html"},
    {"Bt_ErtongXieyi", "policy.children", "https://www.kelpridge.com/shelter/children.html"},
};
constexpr char kChatGroupSetting[] = "group.chat";
constexpr char kDefaultChatGroup[] = "638104275";

// May be null, so each caller tests the result before it shows a tip.
ITipsSystem* Tips() {
    return Systems().tipsSystem.Get();
}

// Accepts a null node and a node without a control, so the result of GetNode or Find can be passed
// straight in.
void SetInteractable(engine::Node* pNode, bool bInteractable) {
    if (auto* pControl = pNode ? pNode->Get<engine::Control>() : nullptr) pControl->SetInteractable(bInteractable);
}

/// Set while a row is made to show what is stored, which is no choice of the player's.
bool g_bShowingChoice = false;

/// A choice of a row is a toggle of the row's group: the player's press switches it on, and the group the others off.
void BindChoice(engine::Node* pNode, engine::Callback<> onChoose) {
    auto* pToggle = pNode ? pNode->Get<engine::Toggle>() : nullptr;
    if (!pToggle) return;
    // The click sound is wrapped into the callback, so the test below holds it back as well when a
    // row is only being shown.
    pToggle->onChanged.Add(pToggle, [onChoose = WithClickSound(std::move(onChoose))](bool bOn) {
        // When the player goes from Normal to Easy, Easy reports true and Normal false; only
        // Easy's callback may run.
        if (bOn && !g_bShowingChoice) onChoose();
    });
}

/// Shows the row's present state: its toggle is on, and cannot be pressed.
void ShowChosen(engine::Node* pNode, bool bChosen) {
    if (!pNode) return;
    // An unchosen row is only unlocked here; its toggle is switched off by the group when the
    // chosen one goes on.
    SetInteractable(pNode, !bChosen);
    auto* pToggle = pNode->Get<engine::Toggle>();
    if (!pToggle || !bChosen) return;
    // SetOn can reach the listener that BindChoice added. Without the flag, showing a stored
    // difficulty could store it again and bring up the tip that it was saved.
    g_bShowingChoice = true;
    pToggle->SetOn(true);
    g_bShowingChoice = false;
}

/// Shows a path whole in its row: the row wraps it and shrinks it as far as its smallest size. Only one too long for
/// that keeps no more than its end, which names the save, behind an ellipsis, cut where a folder begins when it can
/// be. It is shown as it is written: a folder's name is no markup.
void ShowPathInRow(engine::Text& text, const std::string& szPath) {
    text.SetMarkup(false);
    text.SetText(szPath);
    if (!text.Overflows()) return;
    // Cutting by code points keeps a character of several UTF-8 bytes, such as a Chinese one, from
    // being split.
    const std::u32string path = engine::DecodeUtf8(szPath);
    // Measures by writing the shortened path into the row, so the first try that fits is already
    // on show when the loops return.
    const auto fits = [&](std::size_t nFrom) {
        text.SetText("\u2026" + engine::EncodeUtf8(std::u32string_view(path).substr(nFrom)));
        return !text.Overflows();
    };
    // Goes from the longest end to the shortest. "/data/games/shelter/save.db" is tried as
    // "…/games/shelter/save.db", then "…/shelter/save.db", then "…/save.db". It starts at 1
    // because the whole path has just failed.
    for (std::size_t nFrom = 1; nFrom < path.size(); ++nFrom) {
        if (path[nFrom] == U'/' && fits(nFrom)) return;
    }
    // Not even the file's name fits after a folder's mark: as much of its end as there is room for.
    for (std::size_t nFrom = 1; nFrom < path.size(); ++nFrom) {
        if (fits(nFrom)) return;
    }
}

}  // namespace

// Runs once per load, before the derived window binds its own controls. What can change between
// two shows is filled in by OnShowPre instead.
bool CSettingsWindowBase::OnLoadWidget() {
    BindClose();
    BindAudioPanel("Panel_Audio_Music", &CSettingsWindowBase::OnClickOpenMusic, &CSettingsWindowBase::OnClickCloseMusic,
                   &CSettingsWindowBase::OnMusicSliderChange);
    BindAudioPanel("Panel_Audio_Sound", &CSettingsWindowBase::OnClickOpenSound, &CSettingsWindowBase::OnClickCloseSound,
                   &CSettingsWindowBase::OnSoundSliderChange);
    BindButton("Bt_Delete", {this, &CSettingsWindowBase::OnClickDelete});
    BindButton("Bt_CopyQQ", {this, &CSettingsWindowBase::OnClickCopyQQ});
    BindChoice(GetNode("Bt_Easy"), {this, &CSettingsWindowBase::OnClickEasy});
    BindChoice(GetNode("Bt_Normal"), {this, &CSettingsWindowBase::OnClickNormal});
    BindChoice(GetNode("Bt_Difficul"), {this, &CSettingsWindowBase::OnClickDifficul});
    SetNodeText("Lb_QQ", engine::Settings::Shared().Get(kChatGroupSetting, kDefaultChatGroup));
    return true;
}

void CSettingsWindowBase::BindAudioPanel(std::string_view szPanel, void (CSettingsWindowBase::*onOpen)(),
                                         void (CSettingsWindowBase::*onClose)(),
                                         void (CSettingsWindowBase::*onSlider)(float)) {
    // Both panels use the same names for their children, so these are looked up below the panel
    // and not in the whole window.
    engine::Node* pPanel = GetNode(szPanel);
    if (!pPanel) return;
    BindChoice(pPanel->Find("Bt_OpenToggle"), {this, onOpen});
    BindChoice(pPanel->Find("Bt_CloseToggle"), {this, onClose});
    if (auto* pSlider = pPanel->Find<engine::Slider>("Slider_Audio")) pSlider->onChanged.Add(this, onSlider);
}

void CSettingsWindowBase::SwitchChannel(AudioMixerChannel eChannel, bool bOn) const {
    // The switch comes first, because UpdateAudio reads the channel's state back to draw the
    // panels.
    CAudioMgr::SetToggle(eChannel, bOn);
    UpdateAudio();
}

// Stored at once, even while the channel is off.
void CSettingsWindowBase::OnMusicSliderChange(float fValue) {
    CAudioMgr::SetVolume(AudioMixerChannel::Music, fValue, true);
}

void CSettingsWindowBase::OnSoundSliderChange(float fValue) {
    CAudioMgr::SetVolume(AudioMixerChannel::Sound, fValue, true);
}

void CSettingsWindowBase::OnShowPre(const engine::Any& /*pData*/) {
    // LeaveToLaunchScene returns this pause when the window is left for the launch scene.
    TakePause();
    SetNodeText("Lb_UserID", fmt::format("{}", CAccountMgr::Instance().GetUserID()));
    UpdateAudio();
    RefreshDifficultyButton();
}

void CSettingsWindowBase::UpdateAudio() const {
    UpdateAudioPanel("Panel_Audio_Music", AudioMixerChannel::Music);
    UpdateAudioPanel("Panel_Audio_Sound", AudioMixerChannel::Sound);
}

void CSettingsWindowBase::UpdateAudioPanel(std::string_view szPanel, AudioMixerChannel eChannel) const {
    engine::Node* pPanel = GetNode(szPanel);
    if (!pPanel) return;
    // While the channel is on, the open toggle is lit and locked, the close toggle can be pressed
    // and the slider is visible; while it is off, the reverse holds.
    const bool bOn = CAudioMgr::GetToggle(eChannel);
    ShowChosen(pPanel->Find("Bt_OpenToggle"), bOn);
    ShowChosen(pPanel->Find("Bt_CloseToggle"), !bOn);
    if (engine::Node* pSliderNode = pPanel->Find("Slider_Audio")) {
        // The slider gets the stored volume even while it is hidden, so it is right as soon as the
        // channel is switched on.
        if (auto* pSlider = pSliderNode->Get<engine::Slider>())
            pSlider->SetValue(CAudioMgr::GetVolumeFromPlayerPref(eChannel));
        pSliderNode->SetActive(bOn);
    }
}

void CSettingsWindowBase::RefreshDifficultyButton() const {
    // Counts as normal until a choice is stored. A stored value that is none of the three would
    // leave all three rows open to a press.
    const int nDifficulty = engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY, kDifficultyNormal);
    ShowChosen(GetNode("Bt_Easy"), nDifficulty == kDifficultyEasy);
    ShowChosen(GetNode("Bt_Normal"), nDifficulty == kDifficultyNormal);
    ShowChosen(GetNode("Bt_Difficul"), nDifficulty == kDifficultyHard);
}

void CSettingsWindowBase::ChooseDifficulty(int nDifficulty) const {
    auto& preferences = engine::Preferences::Shared();
    preferences.SetInt(DPlayerPrefs::GAME_DIFFICULTY, nDifficulty);
    // Flushed at once, so the choice does not wait for a later write. The rows are redrawn only
    // afterwards, since they read the preference back.
    preferences.Flush();
    RefreshDifficultyButton();
    if (ITipsSystem* pTips = Tips())
        pTips->ShowWndTips(eTipsUrgentType::Normal, Tr(kTextDifficultyTitle), Tr(kTextDifficultySaved));
}

void CSettingsWindowBase::OnClickCopyQQ() const {
    const auto* pGroup = GetPart<engine::Text>("Lb_QQ");
    if (!pGroup) return;
    // Copies what the label shows, so a group that the Steam window has put there is the one
    // copied.
    engine::Desktop::SetClipboard(pGroup->GetText());
    if (ITipsSystem* pTips = Tips()) pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextGroupCopied));
}

void CSettingsWindowBase::OnClickDelete() {
    ITipsSystem* pTips = Tips();
    // Without the tips system the question cannot be asked, and then nothing is deleted.
    if (!pTips) return;
    // Deleting waits for the answer: the callback leads to ExDelete, which each of the two windows
    // defines for itself.
    pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextDeleteTitle), Tr(kTextDeleteAsk),
                       {this, [this](const engine::Any&) { ExDelete(); }});
}

void CSettingsWindowBase::DeleteLocalData() {
    auto& preferences = engine::Preferences::Shared();
    // Clears every preference and not just those of this window; the difficulty, for one, reads as
    // normal afterwards. The save database goes separately below.
    preferences.DeleteAll();
    preferences.Flush();
    CDBServer::Instance().DeleteDB();
}

void CSettingsWindowBase::LeaveToLaunchScene() {
    // Gives back the pause taken in OnShowPre before the scene changes, and does so even when
    // there is no scene system.
    ReturnPause();
    if (ISceneSystem* pScenes = Systems().sceneSystem.Get()) pScenes->BackToLaunchScene();
}

bool CUI_Game_Setting::OnLoadWidget() {
    CSettingsWindowBase::OnLoadWidget();
    BindButton("Bt_Logout", {this, &CUI_Game_Setting::OnClickLogout});
    BindSilentButton("Bt_KeFu", &CUI_Game_Setting::OnClickKeFu);
    BindSilentButton("Bt_JoinQQGroup", &CUI_Game_Setting::OnClickJoinQQ);
    ShowPlatformContacts(*this);
    for (const sPolicyPage& page : kPolicyPages) {
        // Read once, when the window loads. The button's callback takes its own copy, because this
        // string ends with each turn of the loop.
        const std::string szAddress = engine::Settings::Shared().Get(page.szSetting, page.szDefault);
        BindButton(page.szButton, [szAddress] { engine::Desktop::OpenAddress(szAddress); });
    }
    return true;
}

void CUI_Game_Setting::OnClickKeFu() {
    CPlatformUtil::ShowContact_Service();
}

void CUI_Game_Setting::OnClickJoinQQ() {
    CPlatformUtil::JoinQQGroup();
}

void CUI_Game_Setting::OnClickLogout() {
    // Unlike ExDelete, logging out leaves the preferences and the save on the machine.
    CPlatformUtil::RequestLogout();
    LeaveToLaunchScene();
}

// The network mask blocks input until the world has been left.
void CUI_Game_Setting::ExDelete() {
    CUIMgr::Instance().SubNetworkBlock("");
    DeleteLocalData();
    PlaySound2D(kSoundClick);
    LeaveToLaunchScene();
}

bool CUI_Game_Setting_Steam::OnLoadWidget() {
    CSettingsWindowBase::OnLoadWidget();
    BindButton("Bt_Exit", {this, &CUI_Game_Setting_Steam::OnClickExit});
    BindButton("Bt_WindowMode", {this, &CUI_Game_Setting_Steam::OnClickWindowMode});
    BindButton("Bt_FullScreenMode", {this, &CUI_Game_Setting_Steam::OnClickFullScreenMode});
    BindButton("Bt_DBPath", {this, &CUI_Game_Setting_Steam::OnClickDBPath});
    FillResolutions();
    // Has to be read before UpdateResolution, which draws the mode buttons and the dropdown from
    // this flag alone.
    m_bIsFullScreen = engine::Screen::IsFullScreen();
    UpdateResolution();
    FillLanguages();
    return true;
}

void CUI_Game_Setting_Steam::OnShowPre(const engine::Any& pData) {
    // The base runs first; the lines below then replace or add to what it has shown.
    CSettingsWindowBase::OnShowPre(pData);
    // The label keeps the group from the build's settings when there is no launcher or it names no
    // group.
    if (const CSteamLauncher* pLauncher = CSteamLauncher::Instace(); pLauncher && !pLauncher->GetQQGroup().empty())
        SetNodeText("Lb_QQ", pLauncher->GetQQGroup());
    if (auto* pPath = GetPart<engine::Text>("Lb_DBPath")) ShowPathInRow(*pPath, CDBServer::GetDBFilePath());
    // The language may have changed since the window was loaded; choosing the one spoken now changes nothing.
    if (auto* pDropdown = GetPart<engine::Dropdown>("Dp_SetLanguage"))
        pDropdown->SetValue(static_cast<int>(CLanguageMgr::Instance().GetCurrentLanguage()));
}

// Keeps the modes that share the present refresh rate, and turns their order round. At 60 Hz, the
// modes 1280 x 720 at 60, 1920 x 1080 at 60 and 1920 x 1080 at 144 give 1920 x 1080, then 1280 x
// 720. SwitchMode takes the first entry for the largest, so it relies on this order.
std::vector<engine::DisplayMode> CUI_Game_Setting_Steam::ResolutionsOffered() {
    const int nRefreshRate = engine::Screen::CurrentMode().refreshRate;
    std::vector<engine::DisplayMode> listMode;
    for (const engine::DisplayMode& mode : engine::Screen::Modes()) {
        if (mode.refreshRate == nRefreshRate) listMode.push_back(mode);
    }
    std::ranges::reverse(listMode);
    return listMode;
}

void CUI_Game_Setting_Steam::FillResolutions() {
    auto* pDropdown = GetPart<engine::Dropdown>("Dp_SetResolution");
    // The list then stays empty, and SwitchMode changes the mode but no resolution.
    if (!pDropdown) return;
    m_listResolutions = ResolutionsOffered();
    m_listResolutionOptionDatas.clear();
    for (const engine::DisplayMode& mode : m_listResolutions)
        m_listResolutionOptionDatas.push_back(fmt::format("{} * {}", mode.width, mode.height));
    // The texts are built from m_listResolutions in the same order, so the dropdown's index can be
    // used on either list.
    pDropdown->SetOptions(m_listResolutionOptionDatas);
    // Searches from the back, so the last of several equal entries wins. The distance to rend()
    // less 1 is the forward index: for a match in the last of three entries, 3 - 1 = 2. Without a
    // match the dropdown is left as it is.
    const auto current = std::find(m_listResolutions.rbegin(), m_listResolutions.rend(), engine::Screen::CurrentMode());
    if (current != m_listResolutions.rend())
        pDropdown->SetValue(static_cast<int>(m_listResolutions.rend() - current) - 1);
    // Bound last, so that filling the list changes nothing.
    pDropdown->onChanged.Add(this, &CUI_Game_Setting_Steam::SetScreenResolution);
}

void CUI_Game_Setting_Steam::FillLanguages() const {
    auto* pDropdown = GetPart<engine::Dropdown>("Dp_SetLanguage");
    if (!pDropdown) return;
    // The position in the list is the value of LanguageEnum, both here and in SetLanguage, so the
    // names and the enum must keep the same order.
    pDropdown->SetOptions({std::begin(kLanguagesOffered), std::end(kLanguagesOffered)});
    pDropdown->SetValue(static_cast<int>(CLanguageMgr::Instance().GetCurrentLanguage()));
    pDropdown->onChanged.Add(this, &CUI_Game_Setting_Steam::SetLanguage);
}

void CUI_Game_Setting_Steam::SetScreenResolution(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_listResolutions.size())) return;
    const engine::DisplayMode& mode = m_listResolutions[nIndex];
    // Asks for full screen in every case, as UpdateResolution lets the dropdown be used only then.
    engine::Screen::SetResolution(mode.width, mode.height, true);
}

void CUI_Game_Setting_Steam::SetLanguage(int nIndex) const {
    // Three names are offered, so only 0 to 2 may reach the cast.
    if (nIndex < 0 || nIndex >= static_cast<int>(std::size(kLanguagesOffered))) return;
    CLanguageMgr::Instance().ChangeLanguage(static_cast<LanguageEnum>(nIndex));
}

void CUI_Game_Setting_Steam::OnClickFullScreenMode() {
    SwitchMode(true);
}

void CUI_Game_Setting_Steam::OnClickWindowMode() {
    SwitchMode(false);
}

// Moves to the first resolution offered and then changes the mode. The old mode has to stay in
// m_bIsFullScreen until the end, since both steps compare with it.
void CUI_Game_Setting_Steam::SwitchMode(bool bFullScreen) {
    auto* pDropdown = GetPart<engine::Dropdown>("Dp_SetResolution");
    if (pDropdown && !m_listResolutions.empty()) {
        const engine::DisplayMode& largest = m_listResolutions.front();
        // True in both directions of a real switch: on the way to a window the screen is still
        // full here, and only SetFullScreen below takes it out.
        engine::Screen::SetResolution(largest.width, largest.height, bFullScreen || m_bIsFullScreen);
        // Index 0 is the entry just applied, so the dropdown agrees with the screen.
        pDropdown->SetValue(0);
    }
    if (m_bIsFullScreen != bFullScreen) {
        engine::Screen::SetFullScreen(bFullScreen);
        m_bIsFullScreen = bFullScreen;
    }
    UpdateResolution();
}

void CUI_Game_Setting_Steam::UpdateResolution() const {
    // The button of the mode in force is locked, so a press can only lead to the other mode.
    SetInteractable(GetNode("Bt_WindowMode"), m_bIsFullScreen);
    SetInteractable(GetNode("Bt_FullScreenMode"), !m_bIsFullScreen);
    SetNodeActive("TranslateText_FullScreen", m_bIsFullScreen);
    SetNodeActive("TranslateText_Window", !m_bIsFullScreen);
    SetInteractable(GetNode("Dp_SetResolution"), m_bIsFullScreen);
}

void CUI_Game_Setting_Steam::OnClickExit() const {
    ITipsSystem* pTips = Tips();
    if (!pTips) return;
    // The callback captures nothing, so it does not depend on this window when the answer comes.
    pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextExitTitle), Tr(kTextExitAsk),
                       [](const engine::Any&) { OnClickExitYes(); });
}

void CUI_Game_Setting_Steam::OnClickExitYes() {
    PlaySound2D(kSoundClick);
    engine::Engine::RequestQuit();
}

void CUI_Game_Setting_Steam::OnClickDBPath() const {
    engine::Desktop::OpenFolder(CDBServer::GetDBFolderPath());
}

// This build has no platform cloud, so only what is on this machine goes.
void CUI_Game_Setting_Steam::ExDelete() {
    DeleteLocalData();
    PlaySound2D(kSoundClick);
    LeaveToLaunchScene();
}
