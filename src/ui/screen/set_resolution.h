#pragma once

#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Dropdown;
class Text;
}  // namespace engine

/// A desktop panel that switches between full screen and a window, and picks the resolution among the 60 Hz modes.
/// The resolution can be chosen in full screen only; a window always takes the last of those modes.
class CSetResolution : public engine::Component {
public:
    static void Describe(engine::Schema<CSetResolution>& schema);

    /// To a window.
    void OnClickWindowMode();
    void OnClickFullScreenMode();
    /// An index into list_resolutions.
    void SetScreenResolution(int index);

    /// Shown while the screen is windowed; a click goes to full screen.
    engine::Ref<engine::Button> pBt_WindowMode;
    /// Shown while the screen is full; a click goes to a window.
    engine::Ref<engine::Button> pBt_FullScreenMode;
    engine::Ref<engine::Text> text_ScreenMode;
    /// The mode that the panel believes the screen is in.
    bool IsFullScreen = true;
    engine::Ref<engine::Dropdown> pDp_ScreenResolution;
    /// "1920 * 1080", one for each entry of list_resolutions.
    std::vector<std::string> list_optionDatas;
    std::vector<engine::DisplayMode> list_resolutions;

private:
    void OnCreated() override;
    void OnFirstFrame() override;

    void ShowMode() const;
    void SelectLastOption() const;
};
