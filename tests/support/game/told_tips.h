#pragma once

#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ui/tips_system.h"

/// A tips system that only notes what the player is told, for tests that run without the windows.
class CToldTips final : public ITipsSystem {
public:
    struct sTip {
        eTipsUrgentType eType;
        std::string szText;
        bool operator==(const sTip&) const = default;
    };

    static sGameSystemEntry Entry() { return {.construct = &ConstructSystem<CToldTips, &sGameSystems::tipsSystem>}; }
    static CToldTips& Running() { return dynamic_cast<CToldTips&>(*Systems().tipsSystem); }

    void ShowFlowTips(eTipsUrgentType eType, std::string_view szText) override {
        listTip.push_back({eType, std::string(szText)});
    }
    void ShowReadingTips(eTipsUrgentType eType, std::string_view szText) override { ShowFlowTips(eType, szText); }
    bool ShowTipsUntilSeen(eTipsUrgentType eType, std::string_view szText) override {
        ShowFlowTips(eType, szText);
        return true;
    }
    void ShowLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText) override {
        HideLastingTips(nKey);
        listLasting.emplace_back(nKey, sTip{eType, std::string(szText)});
    }
    void HideLastingTips(int nKey) override {
        std::erase_if(listLasting, [nKey](const auto& each) { return each.first == nKey; });
    }
    void ShowWndTips(eTipsUrgentType eType, std::string_view, std::string_view szText, Action onClickYes, Action,
                     engine::Any, eTipsWndAnchor) override {
        ShowFlowTips(eType, szText);
        onYes = std::move(onClickYes);
    }
    void ShowHeadTips(engine::Uid, eTipsUrgentType, std::string_view) override {}
    void ShowHeadTips(CEntity*, eTipsUrgentType, std::string_view) override {}
    void ShowImportantTips(std::string_view szIcon, std::string_view szTitle, std::string_view szDesc) override {
        listImportant.push_back(fmt::format("{} {} {}", szIcon, szTitle, szDesc));
    }
    void ShowImportantTips_Blueprint(int) override {}
    void ShowImportantTips_Material(std::string_view, std::string_view) override {}
    void ShowImportantTips_Map(int) override {}
    void ShowImportantTips_EventShow(std::string_view szName) override {
        listImportant.push_back(fmt::format("shown {}", szName));
    }
    void ShowImportantTips_EventFinish(std::string_view szName) override {
        listImportant.push_back(fmt::format("finished {}", szName));
    }
    void ShowDropTips(int nMaterialID, int nNum) override { listDrop.emplace_back(nMaterialID, nNum); }
    void ShowHeadTalk(engine::Node*, int nTalkID) override { listHeadTalk.push_back(nTalkID); }
    void ShowHeadTalk(engine::Node*, std::string_view szText) override { listHeadLine.emplace_back(szText); }

    std::vector<sTip> listTip;
    /// The lasting lines up now, by key, oldest first.
    std::vector<std::pair<int, sTip>> listLasting;
    /// Material and count of each drop tip.
    std::vector<std::pair<int, int>> listDrop;
    /// The text ids said over heads.
    std::vector<int> listHeadTalk;
    /// The lines said over heads as they stand.
    std::vector<std::string> listHeadLine;
    /// The banners: icon, title and text, or whether a scene event was shown or finished, and its name.
    std::vector<std::string> listImportant;
    Action onYes;
};
