#pragma once

#include <string_view>

#include "core/timers.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

/// The speech bubble beside a merchant's portrait: it grows to its text up to the width of its label in the template,
/// and types the text in at an even speed that a pause does not stop.
class CUIPanelTalk final : public engine::Component, public BaseCore::ITimerHandler {
public:
    static void Describe(engine::Schema<CUIPanelTalk>& schema);

    /// With bHide, the bubble goes fHideTime seconds of game time after the typing ends; else it stays.
    void Show(std::string_view szText, bool bHide, float fHideTime);
    /// Hides every child of the panel; the panel's own node stays active.
    void Hide();
    /// Hides after the time of the last Show.
    void ReqHide();
    void OnTimer(int dwEventID) override;

private:
    static constexpr int kHideTimer = 1;

    /// Finds the label and takes its width, once.
    void Init();
    void OnCreated() override;
    void OnDisabled() override { Hide(); }
    void SetChildrenActive(bool bActive) const;

    bool m_bInit = false;
    engine::Ref<engine::Text> m_pLb_Text;
    /// The label's width in the template: the bubble wraps beyond it.
    float m_fLimitWidth = 0;
    float m_fHideTime = 0;
};
