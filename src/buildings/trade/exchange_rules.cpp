/*
 * Decides which exchange offers a player sees and can pay for, and settles a purchase by
 * materials, for free or through the server's diamond reply. The three Settle functions look the
 * offer up by id and test its show group and record again before goods are handed over, then meet
 * in Deliver, which fills the bag and records the offer. A diamond purchase starts with
 * MakeDiamondRequest, and its goods come only with the reply.
 */
#include "buildings/trade/exchange_rules.h"

#include <fmt/format.h>

#include "buildings/trade/exchange_system.h"
#include "data/tables/material_config.h"
#include "items/containers/container_system.h"
#include "items/windows/item_window_kit.h"
#include "online/account_mgr.h"
#include "online/network_mgr.h"
#include "online/network_records.h"
#include "online/pay_system.h"
#include "presentation/audio_mgr.h"
#include "story/condition_factory.h"
#include "world/game_scene_mgr.h"

namespace ExchangeRules {

namespace {

using NetCore::Define::DNetwork::sNetwork_RequestExchange_Req;
using NetCore::Define::DNetwork::sNetwork_RequestExchange_Res;

constexpr std::string_view kSoundTrade = "sound_ui_jiaoyi.mp3";

bool IsRecorded(int nExchangeID) {
    const auto* pExchanges = Systems().exchangeSystem.Get();
    return pExchanges && pExchanges->IsExchanged(nExchangeID);
}

void Record(const sExchangeConfig& config) {
    // A limitless offer leaves no record here, so buying it does not take it off the list.
    if (config.bLimitless) return;
    if (auto* pExchanges = Systems().exchangeSystem.Get()) pExchanges->RecordExchange(config.nID);
}

bool ShowGroupHolds(const sExchangeConfig& config) {
    return CConditionFactory::Instance().JudgeGroup(PlayerUID(), config.nCondition_Show);
}

/// Puts the goods in the bag, records a one-time offer, and tells the player with the trade sound.
void Deliver(const sExchangeConfig& config, int nCount) {
    Containers().AddMaterialToContainer(PlayerCustomID(), eContainerTypeEnum::Bag, config.nMaterielID, nCount, true);
    Record(config);
    if (const auto pMaterial = ItemWindows::ConfigOf(config.nMaterielID)) ItemWindows::TellReceived(*pMaterial, nCount);
    PlaySound2D(kSoundTrade);
}

}  // namespace

engine::Uid PlayerUID() {
    return CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterUID() : engine::Uid{};
}

int PlayerCustomID() {
    return ItemWindows::CurrentCharacter();
}

int Diamonds() {
    const auto* pPay = Systems().paySystem.Get();
    return pPay ? pPay->GetDiamondNum() : 0;
}

bool IsOffered(const sExchangeConfig& config) {
    return !IsRecorded(config.nID) && ShowGroupHolds(config);
}

bool IsListed(const sExchangeConfig& config) {
    return IsOffered(config) && ItemWindows::ConfigOf(config.nMaterielID);
}

bool IsRunOut(int nGroupID) {
    for (const auto& pConfig : Table<CExchangeConfigLoader>().GetConfigListByGroupID(nGroupID)) {
        if (!IsRecorded(pConfig->nID)) return false;
    }
    return true;
}

bool IsStillOpen(const sExchangeConfig& config) {
    return config.bLimitless || !IsRecorded(config.nID);
}

bool CanPayMaterials(const sExchangeConfig& config, int nUnits) {
    return CConditionFactory::Instance().JudgeGroup(PlayerUID(), config.nCondition, static_cast<float>(nUnits));
}

bool CanPayDiamonds(const sExchangeConfig& config) {
    // Holding exactly the price is enough: 30 diamonds pay for a price of 30.
    return config.bCanUseDiamond && Diamonds() >= config.nDiamond;
}

bool SettleWithMaterials(int nExchangeID, int nUnits, int nPriceFailTextID) {
    const auto pConfig = Table<CExchangeConfigLoader>().GetConfig(nExchangeID);
    if (!pConfig || !ShowGroupHolds(*pConfig) || !IsStillOpen(*pConfig) || pConfig->bDiamondOnly) return false;
    if (!CanPayMaterials(*pConfig, nUnits)) {
        ItemWindows::TellError(nPriceFailTextID);
        return false;
    }
    // The price is taken only after all the checks have passed, and with the same unit count that
    // CanPayMaterials judged, so what was tested is what is paid.
    CConditionFactory::Instance().ExecuteGroup(PlayerUID(), pConfig->nCondition, static_cast<float>(nUnits));
    // An offer of 5 pieces bought for 3 units delivers 15, while a one-time offer is recorded once
    // whatever the units.
    Deliver(*pConfig, inte(pConfig->nNum) * nUnits);
    return true;
}

// No price is tested or taken, and diamond-only offers pass too, so the caller decides when a gift
// is due.
bool SettleFree(int nExchangeID) {
    const auto pConfig = Table<CExchangeConfigLoader>().GetConfig(nExchangeID);
    if (!pConfig || !ShowGroupHolds(*pConfig) || !IsStillOpen(*pConfig)) return false;
    Deliver(*pConfig, pConfig->nNum);
    return true;
}

int NeedRecordFlag(int nExchangeID) {
    const auto pConfig = Table<CExchangeConfigLoader>().GetConfig(nExchangeID);
    // A diamond-only, one-time offer that refreshes daily gives 2, as does an id without a row.
    const bool bNeed = pConfig && pConfig->bDiamondOnly && !pConfig->bLimitless && !pConfig->bRefreshDaily;
    return bNeed ? 1 : 2;
}

sNetwork_RequestExchange_Req MakeDiamondRequest(const sExchangeConfig& config, int nNeedRecord) {
    const auto pMaterial = ItemWindows::ConfigOf(config.nMaterielID);
    sNetwork_RequestExchange_Req request;
    request.nUserID = CAccountMgr::Instance().GetUserID();
    request.nExchangeID = config.nID;
    request.nNeedRecord = nNeedRecord;
    request.szToken = CAccountMgr::Instance().GetLoginToken();
    request.nExchangeDesc = fmt::format("从NPC处购买{0}x{1}，消耗了{2}个钻石", pMaterial ? pMaterial->szStringName : "",
                                        static_cast<int>(config.nNum), static_cast<int>(config.nDiamond));
    request.nPrice = config.nDiamond;
    // Signed last, because SignOf reads the fields set above; one changed later would no longer
    // match the signature.
    request.szSignMD5 = SignOf(request);
    return request;
}

// The order of the fields is part of what is signed, and so is the wording of the description.
std::string SignOf(const sNetwork_RequestExchange_Req& request) {
    return CNetworkMgr::Sign(fmt::format("{}{}{}{}{}{}", request.nUserID, request.nExchangeID, request.nNeedRecord,
                                         request.szToken.szText, request.nExchangeDesc.szText, request.nPrice));
}

std::string SignOf(const sNetwork_RequestExchange_Res& reply) {
    // The two numbers are joined with nothing between them: exchange 12 with 300 diamonds signs
    // the text 12300.
    return CNetworkMgr::Sign(fmt::format("{}{}", reply.nExchangeID, reply.nDiamond));
}

bool SettleDiamondReply(const sNetwork_RequestExchange_Res& reply) {
    // The balance in the reply replaces the local one before the offer is checked, so it is taken
    // over even when no goods follow.
    if (auto* pPay = Systems().paySystem.Get()) pPay->SetDiamondNum(reply.nDiamond);
    const auto pConfig = Table<CExchangeConfigLoader>().GetConfig(reply.nExchangeID);
    // CanPayDiamonds is not asked here, since the balance now comes from the reply: after spending
    // 30 out of 30 it would be 0, and the test would refuse goods already paid for.
    if (!pConfig || !ShowGroupHolds(*pConfig) || !IsStillOpen(*pConfig) || !pConfig->bCanUseDiamond) return false;
    // One unit, whatever count the window showed.
    Deliver(*pConfig, pConfig->nNum);
    return true;
}

}  // namespace ExchangeRules
