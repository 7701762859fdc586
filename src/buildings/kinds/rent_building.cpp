#include "buildings/kinds/rent_building.h"

#include <optional>

#include "buildings/kinds/worker_bonus.h"
#include "buildings/staff/rent_system.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/tables/scene_config.h"
#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "items/containers/container_system.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "ui/tips/notify_system.h"
#include "windows/buildings/building_window_records.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kTextRentName = 4351;
constexpr int kTextRentTitle = 4352;
constexpr int kTextRentDesc = 5084;  ///< {0} the room's scene, {1} the building, {2} the coins.
constexpr char kIconRent[] = "ui_tongzhi_wupinshouchu.png";

ConfigPtr<sRentConfig> RentRowOf(const sBuildingConfig& config) {
    const auto nRentID = engine::ParseInt(config.szParam);
    return nRentID ? Table<CRentConfigLoader>().GetConfig(*nRentID) : nullptr;
}

// Each talent's parameter is a plain percent; one that is not a number ends the sum with what came before it.
int RentPercentOf(const CWorker& worker) {
    int nPercent = 0;
    bool bBroken = false;
    ForEachTalent(worker, sTalentConfig::eOperatePropertyEnum::RentValuePercent, [&](const sTalentConfig& talent) {
        if (bBroken) return;
        const auto nValue = engine::ParseInt(talent.szOperateParam);
        if (!nValue) {
            bBroken = true;
            return;
        }
        nPercent += *nValue;
    });
    return nPercent;
}

/// The player who takes the coins: the scene's character, or in a two-player game this machine's one; 0 for none.
int Landlord() {
    if (CGameSceneMgr::Instance()) return CGameSceneMgr::GetCurrentChararcterCustomID();
    if (LAN::IsClientActive()) return LAN::CLanMainCharacter::nCustomID();
    return 0;
}

}  // namespace

void CBuilding_Rent::OnReqOperate() {
    const auto pRent = RentRowOf(*GetConfig());
    if (!pRent) return;
    if (pRent->bNeedWorker) {
        OpenWindow(CUIDefine::eUIWnd::UI_Game_RentWithWorker, sUI_Game_RentWithWorker{GetBuildingID()});
    } else {
        OpenWindow(CUIDefine::eUIWnd::UI_Game_Rent, sUI_Game_Rent{GetBuildingID()});
    }
}

void CBuilding_Rent::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Clock_Night_Exit) PayRent();
}

// The percent multiplies before it divides: 20 percent on 50 coins is 60, not 61.
int CBuilding_Rent::MorningRent(int nRentID) const {
    const auto pRent = Table<CRentConfigLoader>().GetConfig(nRentID);
    int nRent = pRent->nRentValue;
    if (auto* pRooms = Systems().rentSystem.Get()) {
        for (const int nFurnitureID : pRooms->GetAllFurniture(nRentID)) {
            if (const auto pFurniture = FindConfig<sFurnitureConfig>(nFurnitureID)) nRent += pFurniture->nRentValue;
        }
    }
    const auto listWorker = GetWorkerList();
    if (listWorker.empty() || listWorker.front() == 0) return nRent;
    const CWorker* pWorker = FirstWorker(*this);
    if (!pWorker || !pWorker->IsPayed()) return nRent;
    const int nPercent = RentPercentOf(*pWorker);
    if (nPercent <= 0) return nRent;
    return engine::CeilToInt(static_cast<float>(nPercent + 100) * static_cast<float>(nRent) / 100.0f);
}

void CBuilding_Rent::PayRent() {
    const auto pRent = RentRowOf(*GetConfig());
    if (!pRent) return;
    const int nRent = MorningRent(pRent->nID);
    const int nLandlord = Landlord();
    auto* pContainers = Systems().containerSystem.Get();
    if (nLandlord != 0 && pContainers) pContainers->AddZCoinNum(nLandlord, nRent);
    const auto pScene = Table<CSceneConfigLoader>().GetConfig(GetSceneID());
    auto* pNotify = Systems().notifySystem.Get();
    if (!pScene || !pNotify) return;
    // Said again in the language that the player picks while the card is still there.
    pNotify->AddNotifyByID(kTextRentName, kIconRent, kTextRentTitle, [pScene, pConfig = GetConfig(), nRent] {
        return Tr(kTextRentDesc, pScene->Name(), TableText(pConfig->nStringName, pConfig->szStringName), nRent);
    });
}
