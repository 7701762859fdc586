/*
 * Runs a stall customer's visit as a two-state machine: walk in, wait and buy, then walk out and
 * switch the figure off. The first state draws its waiting time on arrival, and its update starts
 * the purchase once that time is over and the shared dialog is free. Goods sell at once at the
 * listed price or through a talk whose callback brings the agreed one; both ways end in the same
 * helper, which trades stock for coins. Sold or not, the customer then goes to the exit state.
 */
#include "ai/creatures/customers.h"

#include <algorithm>

#include "ai/graph_builder.h"
#include "buildings/staff/sale_system.h"
#include "combat/behaviours/behavior_part.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/building_config.h"
#include "data/tables/material_config.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "items/containers/container_system.h"
#include "presentation/audio_mgr.h"
#include "ui/common_dialog.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using eState = CAIFSM_BusinessBuyer::eAIState;

constexpr std::string_view kSoundSold = "sound_ui_jiaoyi.mp3";

// The draw's upper bound is exclusive, so a list of three gives index 0, 1 or 2. The result can be
// null for a list with entries too, when the drawn reference holds nothing.
template <class T>
T* PickAtRandom(const std::vector<engine::Ref<T>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(engine::RandomInt(0, static_cast<int>(list.size())))].Get();
}

/// One of the points, or where the customer stands when there is none to go to.
engine::Vec3 DestinationAmong(const CAIState& state, const std::vector<engine::Ref<engine::Node>>& list) {
    if (const engine::Node* pPoint = PickAtRandom(list)) return pPoint->Position();
    const engine::Node* pOwn = state.transform();
    return pOwn ? pOwn->Position() : engine::Vec3{};
}

/// Sells `nNum` wanted units of the goods at `nPrice` each: no more than are on offer or in the bag. Nothing is paid
/// or told when none are left to sell.
void Sell(const sMaterialConfig& material, const sSaleConfig& sale, int nPrice) {
    ISaleSystem* pSale = Systems().saleSystem.Get();
    IContainerSystem* pContainers = Systems().containerSystem.Get();
    if (!pSale || !pContainers) return;
    const int nMaterialID = sale.nMaterialID;
    const int nCustomID = CGameSceneMgr::GetCurrentChararcterCustomID();
    // Bounds given the wrong way round still work: 5 and 2 draw from 2 to 5, the added 1 making 5
    // itself reachable.
    const int nLow = std::min(sale.nNumberMin, sale.nNumberMax);
    const int nHigh = std::max(sale.nNumberMin, sale.nNumberMax);
    int nNum = engine::RandomInt(nLow, nHigh + 1);
    nNum = std::min(nNum, pSale->GetItemNum(nMaterialID));
    // Goods that left the bag since they were put on offer cannot be sold.
    nNum = std::min(nNum, pContainers->GetMaterialNumInContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID));
    // With 4 drawn, 3 on offer and 1 in the bag, one unit is sold; with none in the bag it ends
    // here, before stock or coins change.
    if (nNum <= 0) return;
    pContainers->RemoveMaterialFromContainer(nCustomID, eContainerTypeEnum::Bag, nMaterialID, nNum, true);
    pSale->RemoveItem(nMaterialID, nNum);
    // Widened before multiplying so that a high price times a large number cannot overflow; the
    // product is then clamped to the int range and to at least 0, so a negative price takes no
    // coins away.
    const long long llCoins = static_cast<long long>(nPrice) * nNum;
    const int nCoins = std::max(engine::SaturateToInt(llCoins), 0);
    pContainers->AddZCoinNum(nCustomID, nCoins);
    if (ITipsSystem* pTips = Systems().tipsSystem.Get())
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextSold, material.Name(), nNum, nCoins));
    PlaySound2D(kSoundSold);
}

}  // namespace

void CAIData_BusinessBuyer::Describe(engine::Schema<CAIData_BusinessBuyer>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("Custom_arrayStayPoint", &CAIData_BusinessBuyer::Custom_arrayStayPoint);
    schema.Field("Custom_pStayLookAtPoint", &CAIData_BusinessBuyer::Custom_pStayLookAtPoint);
    schema.Field("Custom_arrayExitPoint", &CAIData_BusinessBuyer::Custom_arrayExitPoint);
    schema.Field("Custom_pRandomNum", &CAIData_BusinessBuyer::Custom_pRandomNum);
}

void CAIFSM_BusinessBuyer::OnCreateState() {
    using G = CAIGraph<eState>;
    G graph(*this);
    graph.State<CAIState_BusinessBuyer_Enter>(G::Root, eState::Enter, eState::Exit, "stand", "walk").Initial();
    graph.State<CAIState_BusinessBuyer_Exit>(G::Root, eState::Exit, G::Exit::None(), "walk");
}

void CAIFSM_BusinessBuyer::OnEnabled() {
    CAIFSM::OnEnabled();
    // Starts only a machine that has a state and is not running; one still without a state, or
    // already active, is left alone.
    if (GetCurState() && !IsActive()) Active();
}

void CAIFSM_BusinessBuyer::OnDisabled() {
    ShutDown();
    CAIFSM::OnDisabled();
}

CAIState_BusinessBuyer_Enter::CAIState_BusinessBuyer_Enter(std::string szStandBehavior, std::string szMoveBehavior)
    : m_szStandBehaviorName(std::move(szStandBehavior)), m_move(std::move(szMoveBehavior)) {}

void CAIState_BusinessBuyer_Enter::OnActive() {
    // Cleared on each entry: with the flag still set, the update would count, and could buy,
    // during the walk.
    m_bStay = false;
    m_fStayTimeCount = 0;
    m_fTargetStayTime = 0;
    const auto* pData = GetData<CAIData_BusinessBuyer>();
    const engine::Vec3 v3Spot =
        pData ? DestinationAmong(*this, pData->Custom_arrayStayPoint) : DestinationAmong(*this, {});
    m_move.Go(*this, v3Spot, {this, &CAIState_BusinessBuyer_Enter::OnArrive});
}

void CAIState_BusinessBuyer_Enter::OnArrive() {
    PlayBehavior(*this, m_szStandBehaviorName);
    const auto* pData = GetData<CAIData_BusinessBuyer>();
    if (!pData) {
        GoToExitState();
        return;
    }
    if (const engine::Node* pLookAt = pData->Custom_pStayLookAtPoint.Get()) Rotate2Transform(pLookAt, true);
    m_fTargetStayTime = pData->Custom_pRandomNum.Draw();
    m_fStayTimeCount = 0;
    m_bStay = true;
}

// Only one customer talks at a time: the others wait at their spots until the talk is over.
void CAIState_BusinessBuyer_Enter::OnUpdate() {
    if (!m_bStay) return;
    // Tested before the frame's time is added, so a drawn time of 0 buys on the first update at
    // the spot.
    if (m_fStayTimeCount >= m_fTargetStayTime) {
        const CUIBase* pDialog = FindWnd(eUIWnd::UI_Common_Dialog);
        // A missing dialog window holds the customer back just as an open one does. The count
        // stays at its target, so this is tried again on each update.
        if (!pDialog || pDialog->IsVisable()) return;
        // Cleared before the request, because a price talk leaves the customer in this state and
        // the next update would ask again.
        m_bStay = false;
        m_fStayTimeCount = 0;
        ReqSale();
        return;
    }
    m_fStayTimeCount += engine::Time::Delta();
}

void CAIState_BusinessBuyer_Enter::ReqSale() {
    const ISaleSystem* pSale = Systems().saleSystem.Get();
    const engine::OrderedMap<int, int> dicItem = pSale ? pSale->GetAllItem() : engine::OrderedMap<int, int>{};
    if (dicItem.empty()) {
        GoToExitState();
        return;
    }
    // The ids are copied out so that one can be drawn by index; each kind has the same chance,
    // however many units are on offer.
    std::vector<int> listItem;
    for (const auto& [nMaterialID, nNum] : dicItem) listItem.push_back(nMaterialID);
    const int nMaterialID = listItem[static_cast<std::size_t>(engine::RandomInt(0, static_cast<int>(listItem.size())))];
    const auto pMaterial = FindConfig<sMaterialConfig>(nMaterialID);
    const auto pSaleRow = FindConfig<sSaleConfig>(nMaterialID);
    if (!pMaterial || !pSaleRow) {
        GoToExitState();
        return;
    }
    if (pSaleRow->listRandomReply.empty()) {
        Sell(*pMaterial, *pSaleRow, pSaleRow->nPrice);
        GoToExitState();
        return;
    }
    const auto& listReply = pSaleRow->listRandomReply;
    const int nReplyID = listReply[static_cast<std::size_t>(engine::RandomInt(0, static_cast<int>(listReply.size())))];
    // The material id travels with the dialog and returns to the callback, which ends the visit;
    // until then this state stays current.
    ShowWnd(eUIWnd::UI_Common_Dialog,
            sUI_Common_Dialog{.nReplyID = nReplyID,
                              .bFadeIn = true,
                              .pReceiptData = engine::Any(nMaterialID),
                              .onHideCallback = {this, &CAIState_BusinessBuyer_Enter::OnReplyFinishCallback},
                              .bSaveTalkID = false,
                              .nSaveTalkID = 0});
}

void CAIState_BusinessBuyer_Enter::OnReplyFinishCallback(const engine::Any& obj, int nParam) {
    const int* pMaterialID = obj.Get<int>();
    if (nParam > 0 && pMaterialID) {
        // Looked up again because the talk carries just the id. Sell draws the number of units
        // now, after the talk, so it is limited by the stock left at this moment.
        const auto pMaterial = FindConfig<sMaterialConfig>(*pMaterialID);
        const auto pSaleRow = FindConfig<sSaleConfig>(*pMaterialID);
        if (pMaterial && pSaleRow) Sell(*pMaterial, *pSaleRow, nParam);
    }
    GoToExitState();
}

void CAIState_BusinessBuyer_Enter::OnBreakOff() {
    Leave();
}

void CAIState_BusinessBuyer_Enter::OnShutDown() {
    Leave();
}

// The state can end while walking or while standing, so both behaviours are removed.
void CAIState_BusinessBuyer_Enter::Leave() {
    m_bStay = false;
    RemoveBehaviors(*this, {m_szStandBehaviorName, m_move.BehaviorName()});
}

CAIState_BusinessBuyer_Exit::CAIState_BusinessBuyer_Exit(std::string szMoveBehaviorName)
    : m_move(std::move(szMoveBehaviorName)) {}

// Without data or a usable exit point the destination is the customer's own position.
void CAIState_BusinessBuyer_Exit::OnActive() {
    const auto* pData = GetData<CAIData_BusinessBuyer>();
    const engine::Vec3 v3Exit =
        pData ? DestinationAmong(*this, pData->Custom_arrayExitPoint) : DestinationAmong(*this, {});
    m_move.Go(*this, v3Exit, {this, &CAIState_BusinessBuyer_Exit::OnArrive});
}

// The whole figure goes out, and with it the machine, until the stall sends it again.
void CAIState_BusinessBuyer_Exit::OnArrive() {
    if (CEntity* pEntity = EntityOf(*this)) pEntity->GetNode().SetActive(false);
}

void CAIState_BusinessBuyer_Exit::OnBreakOff() {
    RemoveBehaviors(*this, {m_move.BehaviorName()});
}

void CAIState_BusinessBuyer_Exit::OnShutDown() {
    RemoveBehaviors(*this, {m_move.BehaviorName()});
}
