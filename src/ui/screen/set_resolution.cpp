/*
 * Runs a panel that switches between full screen and a window and offers the display's 60 Hz modes
 * in a dropdown. OnCreated fills the lists; OnFirstFrame then reads the real mode and binds the
 * handlers. From there on the click handlers set IsFullScreen first, and ShowMode draws the
 * controls from it.
 */
#include "ui/screen/set_resolution.h"

#include "data/language_mgr.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"

namespace {

constexpr int kRefreshRate = 60;
constexpr int kTextFullScreen = 9114;
constexpr int kTextWindow = 9115;

}  // namespace

void CSetResolution::Describe(engine::Schema<CSetResolution>& schema) {
    schema.Field("pBt_WindowMode", &CSetResolution::pBt_WindowMode);
    schema.Field("pBt_FullScreenMode", &CSetResolution::pBt_FullScreenMode);
    schema.Field("text_ScreenMode", &CSetResolution::text_ScreenMode);
    schema.Field("IsFullScreen", &CSetResolution::IsFullScreen);
    schema.Field("pDp_ScreenResolution", &CSetResolution::pDp_ScreenResolution);
}

void CSetResolution::OnCreated() {
    for (const engine::DisplayMode& mode : engine::Screen::Modes()) {
        // The match is exact: a mode reported at 59 is left out. Both lists grow together, so an
        // index of the dropdown is also one into list_resolutions.
        if (mode.refreshRate != kRefreshRate) continue;
        list_resolutions.push_back(mode);
        list_optionDatas.push_back(fmt::format("{} * {}", mode.width, mode.height));
    }
    if (pDp_ScreenResolution) pDp_ScreenResolution->SetOptions(list_optionDatas);
}

void CSetResolution::OnFirstFrame() {
    IsFullScreen = engine::Screen::IsFullScreen();
    SelectLastOption();  // before the handlers, so that nothing is applied
    ShowMode();
    // Each button bears the name of the mode in which it can be pressed, so its click leads to the
    // other mode.
    if (pBt_WindowMode) pBt_WindowMode->onClick.Add({this, &CSetResolution::OnClickFullScreenMode});
    if (pBt_FullScreenMode) pBt_FullScreenMode->onClick.Add({this, &CSetResolution::OnClickWindowMode});
    if (pDp_ScreenResolution) pDp_ScreenResolution->onChanged.Add({this, &CSetResolution::SetScreenResolution});
}

void CSetResolution::ShowMode() const {
    if (pBt_WindowMode) pBt_WindowMode->SetInteractable(!IsFullScreen);
    if (pBt_FullScreenMode) pBt_FullScreenMode->SetInteractable(IsFullScreen);
    if (pDp_ScreenResolution) pDp_ScreenResolution->SetInteractable(IsFullScreen);
    if (text_ScreenMode) text_ScreenMode->SetText(Tr(IsFullScreen ? kTextFullScreen : kTextWindow));
}

void CSetResolution::SelectLastOption() const {
    // An empty list would give -1; five options give index 4.
    if (pDp_ScreenResolution && !list_optionDatas.empty())
        pDp_ScreenResolution->SetValue(static_cast<int>(list_optionDatas.size()) - 1);
}

void CSetResolution::OnClickWindowMode() {
    // Set before the dropdown moves, because SetScreenResolution passes this flag on to the
    // screen.
    IsFullScreen = false;
    ShowMode();
    // Without a 60 Hz mode the window keeps the size that the screen has.
    if (!list_resolutions.empty()) {
        const engine::DisplayMode& last = list_resolutions.back();
        engine::Screen::SetResolution(last.width, last.height, IsFullScreen);
    }
    SelectLastOption();
    engine::Screen::SetFullScreen(IsFullScreen);
}

void CSetResolution::OnClickFullScreenMode() {
    IsFullScreen = true;
    ShowMode();
    engine::Screen::SetFullScreen(true);
}

void CSetResolution::SetScreenResolution(int index) {
    // Also covers the empty list, for which no index is valid.
    if (index < 0 || index >= static_cast<int>(list_resolutions.size())) return;
    const engine::DisplayMode& mode = list_resolutions[index];
    engine::Screen::SetResolution(mode.width, mode.height, IsFullScreen);
}
