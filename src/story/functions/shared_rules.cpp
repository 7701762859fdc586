/*
 * Gives out drops, announces and reports boss kills, and finds free spots around a point, for
 * story functions to share. The functions keep no state of their own: they fetch the systems at
 * each call and check them for null before use. The spot search reaches the world only through the
 * caller's isFree test.
 */
#include "story/functions/shared_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "combat/fight/fight_system.h"
#include "combat/fight/fight_ui_system.h"
#include "combat/fight/kill_count_system.h"
#include "core/events.h"
#include "core/game_system.h"
#include "core/math_util.h"
#include "data/config_loader.h"
#include "data/tables/trade_config.h"
#include "data/tables/unit_config.h"
#include "engine/base/log.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "ui/dialogs/end_screens.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"

namespace {

constexpr char kIconTrophyGold[] = "new_ui_chengjiu_jiangbei_jin.png";
constexpr char kIconTrophySilver[] = "new_ui_chengjiu_jiangbei_yin.png";

}  // namespace

void GiveDropTo(int nCustomID, const engine::OrderedMap<int, int>& dicDrop) {
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    // Without containers nothing is given, so no tip may claim a gain either.
    if (!pContainers) return;
    for (const auto& [nMaterialID, nNum] : dicDrop) {
        pContainers->AddMaterialToContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID, nNum, true);
        if (ITipsSystem* pTips = Systems().tipsSystem.Get()) pTips->ShowDropTips(nMaterialID, nNum);
    }
}

void CountBossKill(int nBossID, engine::Vec3 v3Pos) {
    const auto pGoal = Table<CChallegeCountConfigLoader>().GetConfig(nBossID);
    const auto pUnit = FindConfig<sUnitConfig>(nBossID);
    const IKillCountSystem* pKills = Systems().killCountSystem.Get();
    if (pGoal && pUnit) {
        // This kill is counted only once the event below has gone out.
        const int nKill = (pKills ? pKills->GetDictionaryByID(nBossID) : 0) + 1;
        // A trophy needs an exact match, so it shows on that one kill and not on later ones. If
        // both goals are equal, gold wins.
        const char* szIcon = nKill == pGoal->Golden   ? kIconTrophyGold
                             : nKill == pGoal->Silver ? kIconTrophySilver
                                                      : nullptr;
        if (szIcon) {
            ShowWnd(eUIWnd::UI_Common_GetChallege, sUI_Common_GetChallege{.szIcon = szIcon, .szName = pUnit->Name()});
        }
        // With goals of 10 and 50, the tenth kill reads 10/10 and the eleventh 11/50.
        const int nTarget = nKill <= pGoal->Silver ? pGoal->Silver : pGoal->Golden;
        const auto& pFight = Systems().fightSystem;
        if (IFightUISystem* pFightUI = pFight ? pFight->fightUISystem() : nullptr) {
            pFightUI->PlayKillCount({.szText = fmt::format("{}：{}/{}", pUnit->Name(), nKill, nTarget), .pos = v3Pos});
        }
    } else {
        engine::LogWarning("Boss {} has no kill-count or unit row: its kill is counted without a notice", nBossID);
    }
    // Sent even when the notice was left out for want of a row, so that the kill still reaches its
    // listeners.
    Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{.bossID = nBossID, .bossCount = 1});
}

std::vector<engine::Vec2> SpotsAround(engine::Vec2 v2Pos, engine::Vec2 v2Right, float fDist, float fGapAngle,
                                      int nStartAngle, const std::function<bool(engine::Vec2)>& isFree) {
    constexpr int kMostDirections = 360;
    // The starting place goes in untested, so the result is never empty and index 0 always means
    // staying.
    std::vector<engine::Vec2> listSpot{v2Pos};
    // A gap of nothing would try the same direction without end, and a tiny one nearly so.
    const int nDirections = fGapAngle > 0 ? std::min(engine::TruncToInt(360 / fGapAngle), kMostDirections) : 0;
    // A gap of 30 gives 12 directions; one of 100 gives 3, as 3.6 is cut down.
    for (int i = 0; i < nDirections; ++i) {
        // Turning keeps the length of v2Right, so it must be 1 for spots to lie exactly fDist
        // away.
        const engine::Vec2 v2Dir =
            CVectorUtil::RotationMatrix(v2Right, fGapAngle * static_cast<float>(i) + static_cast<float>(nStartAngle));
        const engine::Vec2 v2Spot = v2Pos + v2Dir * fDist;
        if (isFree(v2Spot)) listSpot.push_back(v2Spot);
    }
    return listSpot;
}
