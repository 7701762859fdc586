#pragma once

#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/world/kill_count_record.h"

/// One boss of the challenge: its picture and name, how often it has been beaten, and the silver and golden trophies
/// that so many kills earn.
class CUIKillCountItem final : public CScrollListItem {
public:
    struct sItemData : sBaseData {
        std::string szIcon;
        std::string szName;
        int nKillCount = 0;
        int nSilver = 0;
        int nGolden = 0;
    };

    static void Describe(engine::Schema<CUIKillCountItem>& /*schema*/) {}

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The bosses of the challenge and the player's record against each.
class CUI_Game_KillCount final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_KillCount;
    CUI_Game_KillCount() : CUIBase_SecondWnd(kID) {}

private:
    bool OnLoadWidget() override;
    bool CanShow(const engine::Any& pData) const override { return pData.Get<sUI_Game_KillCount>() != nullptr; }
    void OnShowPre(const engine::Any& pData) override;
};
