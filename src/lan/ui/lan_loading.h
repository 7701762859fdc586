#pragma once

#include "core/events.h"
#include "ui/ui_base.h"

namespace LAN {

/// The black cover over a shared place while it loads. It stays while any lock is held and keeps the player's input
/// from the game; when the last lock is given back it fades out over a second.
class CUI_Lan_Loading final : public CUIBase, public BaseCore::IEventVoteSink {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Lan_Loading;
    static constexpr float kFadeSeconds = 1;
    CUI_Lan_Loading() : CUIBase(kID) {}

    /// Raised by the game-scene hooks, given back by each player's character once it stands in the scene.
    static void SubLock();
    /// Never below 0.
    static void UnSubLock();
    static int LockCount();

    bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnRelease() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void UpdateVisibility();
};

}  // namespace LAN
