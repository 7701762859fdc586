#pragma once

#include <string>

#include "data/config_loader.h"
#include "data/tables/trade_config.h"
#include "engine/base/uid.h"

namespace NetCore::Define::DNetwork {
struct sNetwork_RequestExchange_Req;
struct sNetwork_RequestExchange_Res;
}  // namespace NetCore::Define::DNetwork

// How a merchant's offers are priced and settled, the same for every trade window. "The player" is the scene's current
// character: its unique id for the condition groups, its custom id for the bag.
namespace ExchangeRules {

engine::Uid PlayerUID();
int PlayerCustomID();
/// The diamonds the player holds; none without a pay system.
int Diamonds();

/// Not recorded, and its show group holds.
bool IsOffered(const sExchangeConfig& config);
/// On offer, and its material is in the material table: what the windows list.
bool IsListed(const sExchangeConfig& config);
/// Every offer of the group is recorded; an empty group has run out too. Show groups do not count.
bool IsRunOut(int nGroupID);
/// Limitless, or not recorded yet.
bool IsStillOpen(const sExchangeConfig& config);
/// The condition group of the price holds for that many units.
bool CanPayMaterials(const sExchangeConfig& config, int nUnits);
/// It has a diamond price and the player holds at least that many diamonds.
bool CanPayDiamonds(const sExchangeConfig& config);

/// Buys that many units for materials. False, with nothing done, when a check fails; the price failing also tells
/// the player that text.
bool SettleWithMaterials(int nExchangeID, int nUnits, int nPriceFailTextID);
/// Gives one offer for nothing. False when a check fails.
bool SettleFree(int nExchangeID);
/// One-time offers bought only with diamonds are kept by the server too: 1, else 2.
int NeedRecordFlag(int nExchangeID);

/// The request to buy one unit for diamonds, signed.
NetCore::Define::DNetwork::sNetwork_RequestExchange_Req MakeDiamondRequest(const sExchangeConfig& config,
                                                                           int nNeedRecord);
std::string SignOf(const NetCore::Define::DNetwork::sNetwork_RequestExchange_Req& request);
std::string SignOf(const NetCore::Define::DNetwork::sNetwork_RequestExchange_Res& reply);
/// The reply of the server, already checked: sets the diamonds and gives the offer once. False when nothing was
/// given.
bool SettleDiamondReply(const NetCore::Define::DNetwork::sNetwork_RequestExchange_Res& reply);

}  // namespace ExchangeRules
