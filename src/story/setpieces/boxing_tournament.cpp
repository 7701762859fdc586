/*
 * Runs an eight-entrant boxing bracket in which the player's bouts are fought and the other
 * pairings are decided by rule or by a random draw. ExecuteActive builds and fills the tree, and
 * the bracket window's button leads to OnClickStart, which spawns the opponent. An opponent's
 * death starts a timer that leads to ExecuteStep or, after the last bout, to ExecuteWin; the
 * Character_ExecuteDead event leads to ExecuteLose. Both endings go through EndBouts, and the
 * final button triggers the state machine. m_bActive and m_bOver gate the bout callbacks, and
 * m_eCurOrder tells which rounds the tree already holds.
 */
#include "story/setpieces/boxing_tournament.h"

#include <algorithm>
#include <deque>

#include "buildings/staff/boxing_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "combat/properties/prop_value.h"
#include "combat/properties/property_part.h"
#include "core/prefab_template_pool.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/unit_config.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/input/input_main_character.h"
#include "story/fsm/fsm_part.h"
#include "story/setpieces/character_placing.h"
#include "ui/ui_mgr.h"
#include "windows/world/boxing_record.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

using eAnimationEnum = sUI_Game_Boxing::eAnimationEnum;
using FighterList = std::vector<sUI_Game_Boxing::sFighterData>;
using eFightOrder = CFSMSpecialFunction_Boxing::eFightOrder;
using ePanel = CUIInputPanelVisible::ePanelEnum;

constexpr int kTextBeforeFirstBout = 2671;
constexpr int kTextBetweenBouts = 2672;
constexpr int kTextFinalBracket = 2673;
// Eight entrants less the player and the three opponents leave four slots to fill, so this has to
// change with the size of the bracket or the number of bouts.
constexpr int kFillerCount = 4;
/// Seconds in game time between an opponent going down and the bracket moving on.
constexpr float kStepDelay = 2;
constexpr int kStepTimerID = 1;
/// The slot of the first bout's opponent, and the ranges from which the others are drawn.
constexpr int kFirstOpponentSlot = 14;
// The ranges follow from the shape of the tree. The player in 15 meets 14 under slot 7, then the
// winner of 12 and 13 under slot 3, then the finalist from 8 to 11 under slot 1. An opponent
// placed outside his range would meet the player in the wrong round.
constexpr int kSecondOpponentSlots[] = {12, 14};
constexpr int kLastOpponentSlots[] = {8, 12};
// Where the player stands after two wins: 15 moves up to 7, and 7 to 3.
constexpr int kPlayerFinalistSlot = 3;
constexpr ePanel kHiddenPanels[] = {ePanel::ChangeShortcut, ePanel::DownLeft, ePanel::DownRight, ePanel::TopLeft,
                                    ePanel::TopRight};
// Listed in fighting order, which is also the order of the values that HitPointsOfTheBouts
// returns.
constexpr eFightOrder kOrders[] = {eFightOrder::First, eFightOrder::Second, eFightOrder::Last};

// Gives 0 for the root and for an index outside the tree. No slot has the number 0, so GetNode
// then finds nothing and WinnerUpper passes over it.
int ParentOf(const CFSMSpecialFunction_Boxing::CBoxingTree& tree, int nIndex) {
    const auto* pNode = tree.GetNode(nIndex);
    return pNode && pNode->pParentNode ? pNode->pParentNode->nIndex : 0;
}

/// The whole bracket as it stands, with the fighters of the listed slots moving up.
FighterList CalculateFighterData(const CFSMSpecialFunction_Boxing::CBoxingTree& tree,
                                 const std::vector<int>& listIndex) {
    // Takes null, so that a leaf's missing children and a missing sibling count as not listed.
    const auto isListed = [&](const CFSMSpecialFunction_Boxing::CBoxingNode* pNode) {
        return pNode && std::ranges::count(listIndex, pNode->nIndex) > 0;
    };
    FighterList listFighter;
    for (int nIndex = 1; nIndex <= CFSMSpecialFunction_Boxing::TREE_NODE_NUM; ++nIndex) {
        const auto* pNode = tree.GetNode(nIndex);
        if (!pNode) continue;
        sUI_Game_Boxing::sFighterData fighter{
            .nIndex = nIndex, .szName = pNode->szName, .nBaseAvatarID = pNode->nAvatarID};
        // The avatar alone decides whether a slot is empty; a name without an avatar still shows
        // as empty.
        if (pNode->nAvatarID == 0) {
            // The slot was filled in this very round, because one of its children is a listed
            // winner. With winners 15, 12, 9 and 10, slots 7, 6, 4 and 5 take this case.
            fighter.eAnimation = eAnimationEnum::empty;
        } else if (isListed(pNode->pLeftnode) || isListed(pNode->pRightnode)) {
            fighter.eAnimation = eAnimationEnum::show;
        } else if (const auto* pParent = pNode->pParentNode) {
            const auto* pSibling = pParent->pLeftnode == pNode ? pParent->pRightnode : pParent->pLeftnode;
            // Only a loss of this round gets the lose animation; older losses keep their final
            // look through bIsDead. When 15 has just won, 14 gets lose; one round later, with 7
            // listed, 14 gets lose_keep and 6 gets lose.
            if (isListed(pSibling)) {
                fighter.eAnimation = eAnimationEnum::lose;
            } else {
                fighter.eAnimation = pNode->bIsDead ? eAnimationEnum::lose_keep : eAnimationEnum::show_keep;
            }
        }
        listFighter.push_back(std::move(fighter));
    }
    return listFighter;
}

void OpenUI(const std::string& szButtonText, std::vector<FighterList> listDataGroup, engine::Callback<> callback) {
    sUI_Game_Boxing record;
    for (FighterList& group : listDataGroup) record.listDataGroup.push_back(std::move(group));
    record.onClickConfirm = std::move(callback);
    record.szButtonText = szButtonText;
    ShowWnd(eUIWnd::UI_Game_Boxing, std::move(record));
}

CUI_Game_Input_MainCharacter* MainInput() {
    return FindWnd<CUI_Game_Input_MainCharacter>();
}

}  // namespace

// Builds the subtree under nIndex by recursion and stops past nNodeCount: with 15 nodes, slot 8
// asks for 16 and 17 and gets null for both. m_listNode owns the nodes; the raw links between them
// stay valid while the vector grows, since each node has its own allocation.
CFSMSpecialFunction_Boxing::CBoxingNode* CFSMSpecialFunction_Boxing::CBoxingTree::CreateTree(int nIndex, int nNodeCount,
                                                                                             CBoxingNode* pParent) {
    if (nIndex > nNodeCount) return nullptr;
    CBoxingNode* pNode = m_listNode.emplace_back(std::make_unique<CBoxingNode>()).get();
    pNode->nIndex = nIndex;
    pNode->pParentNode = pParent;
    pNode->pLeftnode = CreateTree(2 * nIndex, nNodeCount, pNode);
    pNode->pRightnode = CreateTree(2 * nIndex + 1, nNodeCount, pNode);
    return pNode;
}

CFSMSpecialFunction_Boxing::CBoxingNode* CFSMSpecialFunction_Boxing::CBoxingTree::GetNode(int nIndex) const {
    if (!m_pRootNode) return nullptr;
    if (m_pRootNode->nIndex == nIndex) return m_pRootNode;
    std::deque<CBoxingNode*> listOpen{m_pRootNode};
    while (!listOpen.empty()) {
        CBoxingNode* pNode = listOpen.front();
        listOpen.pop_front();
        if (pNode->nIndex == nIndex) return pNode;
        for (CBoxingNode* pChild : {pNode->pLeftnode, pNode->pRightnode}) {
            if (pChild) listOpen.push_back(pChild);
        }
    }
    return nullptr;
}

void CFSMSpecialFunction_Boxing::Describe(engine::Schema<CFSMSpecialFunction_Boxing>& schema) {
    schema.Field("m_pFSMPart", &CFSMSpecialFunction_Boxing::m_pFSMPart);
    schema.Field("m_nFSMParam_Win", &CFSMSpecialFunction_Boxing::m_nFSMParam_Win);
    schema.Field("m_nFSMParam_Lose", &CFSMSpecialFunction_Boxing::m_nFSMParam_Lose);
    schema.Field("m_nPersonLibraryGroup", &CFSMSpecialFunction_Boxing::m_nPersonLibraryGroup);
    schema.Field("m_pPlayerSpwanTransform", &CFSMSpecialFunction_Boxing::m_pPlayerSpwanTransform);
    schema.Field("m_pPrefabSpwanTransform", &CFSMSpecialFunction_Boxing::m_pPrefabSpwanTransform);
    schema.Method("ExecuteActive", &CFSMSpecialFunction_Boxing::ExecuteActive);
    schema.Method("ExecuteShutDown", &CFSMSpecialFunction_Boxing::ExecuteShutDown);
}

// An enabling that comes before the launch does nothing, so the launch itself begins the
// tournament when the node is already active. From then on OnEnabled does it.
void CFSMSpecialFunction_Boxing::OnMonoLaunchActive() {
    m_bInit = true;
    if (GetNode().IsActiveInHierarchy()) ExecuteActive();
}

void CFSMSpecialFunction_Boxing::OnEnabled() {
    if (m_bInit) ExecuteActive();
}

// A tournament that failed to begin never set m_bActive, so no panel lock is released that was not
// taken. One that has ended still has m_bActive set and is cleaned up here.
void CFSMSpecialFunction_Boxing::OnDisabled() {
    if (m_bActive) ExecuteShutDown();
}

int CFSMSpecialFunction_Boxing::FighterIndex(eFightOrder eOrder) const {
    const auto found = m_dicFigherIndex.find(eOrder);
    return found == m_dicFigherIndex.end() ? 0 : found->second;
}

// Called again for each bout, so the result must not be recorded before the bouts are over, or the
// group could change midway. With groups 1 to 3, a last win of 1 gives 2, and a last win of 3
// gives 3 again, because 4 is not in the table.
int CFSMSpecialFunction_Boxing::ChooseGroupID() {
    const std::vector<int> listGroupID = Table<CBoxingConfigLoader>().GetGroupIDList();
    const IBoxingSystem* pBoxing = Systems().boxingSystem.Get();
    const int nNext = (pBoxing ? pBoxing->GetLastWinBoxingID() : 0) + 1;
    if (std::ranges::count(listGroupID, nNext) > 0) return nNext;
    // The maximum of an empty range is undefined, hence the test; 0 then stands for no group.
    return listGroupID.empty() ? 0 : std::ranges::max(listGroupID);
}

std::vector<int> CFSMSpecialFunction_Boxing::HitPointsOfTheBouts(int nGroupID) {
    const CBoxingConfigLoader::Group* pGroup = CompleteGroup(nGroupID);
    if (!pGroup) return {};
    std::vector<int> listHP;
    // CompleteGroup has already checked that each order has a row, so the result of GetOr can be
    // dereferenced here.
    for (const eFightOrder eOrder : kOrders) listHP.push_back(pGroup->GetOr(eOrder)->nPropertyMaxHP);
    return listHP;
}

const CBoxingConfigLoader::Group* CFSMSpecialFunction_Boxing::CompleteGroup(int nGroupID) {
    const CBoxingConfigLoader::Group* pGroup = Table<CBoxingConfigLoader>().GetConfigGroup(nGroupID);
    if (!pGroup) return nullptr;
    const bool bComplete =
        std::ranges::all_of(kOrders, [&](eFightOrder eOrder) { return pGroup->GetOr(eOrder) != nullptr; });
    return bComplete ? pGroup : nullptr;
}

void CFSMSpecialFunction_Boxing::ExecuteActive() {
    // A table without a whole group is the data's fault: the tournament does not begin, and holds nothing.
    const int nGroupID = ChooseGroupID();
    // Checked before any state changes, so that a failure leaves no subscription, no hidden panel
    // and no active flag behind.
    const CBoxingConfigLoader::Group* pGroup = CompleteGroup(nGroupID);
    if (!pGroup) {
        engine::LogError("拳赛配置错误，组 = {}", nGroupID);
        return;
    }
    m_bActive = true;
    m_bOver = false;
    m_eCurOrder = eFightOrder::First;
    m_dicFigherIndex.clear();
    // The slots must be known before FillEntrants runs, which looks them up to tell opponents from
    // fillers.
    m_dicFigherIndex[eFightOrder::First] = kFirstOpponentSlot;
    m_dicFigherIndex[eFightOrder::Second] = engine::RandomInt(kSecondOpponentSlots[0], kSecondOpponentSlots[1]);
    m_dicFigherIndex[eFightOrder::Last] = engine::RandomInt(kLastOpponentSlots[0], kLastOpponentSlots[1]);
    // A new tree for each tournament drops the winners and losses of the last one.
    m_pBoxingTree = std::make_unique<CBoxingTree>(TREE_NODE_NUM);
    FillEntrants(*pGroup);

    Events::Sub(this, eMSG::Character_ExecuteDead);
    SetPanelsHidden(true);
    ExecuteStart();
}

void CFSMSpecialFunction_Boxing::FillEntrants(const CBoxingConfigLoader::Group& group) {
    const auto listFiller =
        Table<CPersonLibraryConfigLoader>().GetRandomConfigList(m_nPersonLibraryGroup, kFillerCount);
    std::size_t nFiller = 0;
    // Only the leaves are filled; slots 1 to 7 stay empty until WinnerUpper copies fighters into
    // them.
    for (int nIndex = 8; nIndex <= PLAYER_SPAWN_INDEX; ++nIndex) {
        CBoxingNode& slot = *m_pBoxingTree->GetNode(nIndex);
        slot.bIsDead = false;
        if (nIndex == PLAYER_SPAWN_INDEX) {
            if (const auto pPlayer = FindConfig<sCharacterConfig>(CGameSceneMgr::GetCurrentChararcterConfigID())) {
                slot.szName = pPlayer->Name();
                slot.nAvatarID = pPlayer->nAvatarID;
            }
            continue;
        }
        const auto bout =
            std::ranges::find_if(m_dicFigherIndex, [&](const auto& entry) { return entry.second == nIndex; });
        if (bout != m_dicFigherIndex.end()) {
            const auto pBoxer = group.GetOr(bout->first);
            // The bracket's name and portrait come from the same unit id that OnClickStart passes
            // when it spawns the opponent, so both show the same fighter.
            if (const auto pUnit = pBoxer ? FindConfig<sUnitConfig>(pBoxer->nPrefabConfigID) : nullptr) {
                slot.szName = pUnit->Name();
                slot.nAvatarID = pUnit->nAvatarID;
            }
            continue;
        }
        // When the library yields too few people, the first one fills the remaining slots: with
        // two found, the picks are 0, 1, 0, 0. With none found, the slots keep avatar 0 and show
        // as empty.
        const std::size_t nPick = nFiller < listFiller.size() ? nFiller : 0;
        ++nFiller;
        if (nPick < listFiller.size()) {
            slot.szName = listFiller[nPick]->Name();
            slot.nAvatarID = listFiller[nPick]->nAvatarID;
        }
    }
}

// Hiding takes one lock on each panel and showing gives one back, so the calls have to come in
// pairs: ExecuteActive takes the locks and ExecuteShutDown returns them.
void CFSMSpecialFunction_Boxing::SetPanelsHidden(bool bHidden) const {
    const CUI_Game_Input_MainCharacter* pInput = MainInput();
    if (!pInput) return;
    for (const ePanel ePanelEnum : kHiddenPanels) {
        if (bHidden) {
            pInput->PanelVisible_SubHideLock(ePanelEnum);
        } else {
            pInput->PanelVisible_UnsubHideLock(ePanelEnum);
        }
    }
}

// Nobody has won yet, so this fills the list directly, without the win and lose animations of
// CalculateFighterData.
void CFSMSpecialFunction_Boxing::ExecuteStart() {
    FighterList listFighter;
    for (int nIndex = 1; nIndex <= TREE_NODE_NUM; ++nIndex) {
        const CBoxingNode& slot = *m_pBoxingTree->GetNode(nIndex);
        listFighter.push_back({.nIndex = nIndex,
                               .szName = slot.szName,
                               .eAnimation = slot.nAvatarID != 0 ? eAnimationEnum::show_keep : eAnimationEnum::empty,
                               .nBaseAvatarID = slot.nAvatarID});
    }
    OpenUI(Tr(kTextBeforeFirstBout), {std::move(listFighter)}, {this, &CFSMSpecialFunction_Boxing::OnClickStart});
}

void CFSMSpecialFunction_Boxing::OnClickStart() {
    // The bracket window may still be open when the tournament is shut down; its button must not
    // spawn an opponent then.
    if (!m_bActive || m_bOver) return;
    if (CGameSceneMgr::GetCurrentCharacterEntity()) {
        ResetCharacterState();
        if (const engine::Node* pSpot = m_pPlayerSpwanTransform.Get()) PlaceCurrentCharacter(*pSpot);
    }
    const CBoxingConfigLoader::Group* pGroup = Table<CBoxingConfigLoader>().GetConfigGroup(ChooseGroupID());
    const auto pBoxer = pGroup ? pGroup->GetOr(m_eCurOrder) : nullptr;
    if (!pBoxer) return;

    const engine::Node* pSpawn = m_pPrefabSpwanTransform.Get();
    engine::Node* pOpponent = CPrefabTemplatePoolMgr::Instance().Instantiate(
        pBoxer->szPrefabTemplate, pSpawn ? pSpawn->Position() : engine::Vec3{0},
        pSpawn ? pSpawn->Angles() : engine::Vec3{0}, 0, pBoxer->nPrefabConfigID);
    if (pOpponent) {
        // Kept so that ExecuteStep can remove the fallen opponent before the next bout.
        m_pGO = pOpponent;
        if (const CEntity* pEntity = pOpponent->Get<CEntity>()) {
            if (CPropertyPart* pProperties = pEntity->propertyPart.Get()) {
                // The limit and the current hit points both take the row's value, so the opponent
                // starts at full health. The attack's lower and upper bounds are equal too, which
                // leaves no spread between them.
                pProperties->SetValue(ePropValueType::Original, DPropertyKey::hp_shangxian, pBoxer->nPropertyMaxHP);
                pProperties->SetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, pBoxer->nPropertyMaxHP);
                pProperties->SetValue(ePropValueType::Original, DPropertyKey::gongji_gongjili_min,
                                      pBoxer->nPropertyAttack);
                pProperties->SetValue(ePropValueType::Original, DPropertyKey::gongji_gongjili_max,
                                      pBoxer->nPropertyAttack);
            }
            if (IFightObj* pFightObj = pEntity->fightObj.Get()) {
                // This callback is what carries the tournament on after a won bout; nothing else
                // here starts the step timer.
                pFightObj->onDead.Add(this, &CFSMSpecialFunction_Boxing::OnPrefabDeadCallback);
            }
        }
    }
    ShowWnd(eUIWnd::UI_Game_BoxingStart);
}

void CFSMSpecialFunction_Boxing::ResetCharacterState() {
    const CEntity* pEntity = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pEntity) return;
    if (IFightObj* pFightObj = pEntity->fightObj.Get()) pFightObj->SetHPToMax();
    // Adding the whole maximum is enough to fill the energy from any level down to zero.
    if (CLifePart* pLife = pEntity->lifePart.Get()) pLife->AddCurEnergy(pLife->GetMaxEnergy());
}

void CFSMSpecialFunction_Boxing::OnPrefabDeadCallback(const sFightData& /*sFightData*/,
                                                      const sFightResultData& /*sFightResultData*/) {
    if (!m_bActive || m_bOver) return;
    // The order stays unchanged during the pause, so if the player falls within it, ExecuteLose
    // still counts this bout as lost and EndBouts cancels the timer.
    Timers::Once(this, kStepTimerID, kStepDelay);
}

void CFSMSpecialFunction_Boxing::OnTimer(int /*dwEventID*/) {
    if (!m_bActive || m_bOver) return;
    if (m_eCurOrder == eFightOrder::Last) {
        ExecuteWin();
    } else {
        ExecuteStep();
    }
}

// Settles the one first-round pairing without any of the four main fighters. If the last opponent
// is in 9, his parent is 4, the half is 2 and the other pairing is 5, so the draw is between 10
// and 11.
int CFSMSpecialFunction_Boxing::DrawOtherFirstRoundWinner() const {
    const CBoxingNode* pLastParent = m_pBoxingTree->GetNode(ParentOf(*m_pBoxingTree, FighterIndex(eFightOrder::Last)));
    const CBoxingNode* pHalf = pLastParent ? pLastParent->pParentNode : nullptr;
    if (!pHalf) return 0;
    const CBoxingNode* pOther = pHalf->pLeftnode == pLastParent ? pHalf->pRightnode : pHalf->pLeftnode;
    if (!pOther) return 0;
    const CBoxingNode* pPick = engine::RandomInt(0, 2) == 0 ? pOther->pLeftnode : pOther->pRightnode;
    return pPick ? pPick->nIndex : 0;
}

void CFSMSpecialFunction_Boxing::ExecuteStep() {
    engine::DestroyAndClear(m_pGO);
    // Relies on the enum values following one another in fighting order. OnTimer sends the last
    // bout to ExecuteWin, so the step does not run past Last.
    m_eCurOrder = static_cast<eFightOrder>(static_cast<int>(m_eCurOrder) + 1);
    std::vector<int> listWinner;
    // The order is already the coming bout's, so Second means that the first round has just been
    // won. With opponents in 12 and 9, the winners are 15, 12, 9 and 10 or 11; after the second
    // bout they are 7 and 4.
    if (m_eCurOrder == eFightOrder::Second) {
        listWinner = {PLAYER_SPAWN_INDEX, FighterIndex(eFightOrder::Second), FighterIndex(eFightOrder::Last),
                      DrawOtherFirstRoundWinner()};
    } else {
        listWinner = {ParentOf(*m_pBoxingTree, PLAYER_SPAWN_INDEX),
                      ParentOf(*m_pBoxingTree, FighterIndex(eFightOrder::Last))};
    }
    OpenBracket(kTextBetweenBouts, {listWinner}, &CFSMSpecialFunction_Boxing::OnClickStart);
}

// The winner is copied, not moved, so his lower slot still shows him. Slots must be listed one
// round at a time, because a parent's slot has a fighter to pass on only after its own children's
// round.
void CFSMSpecialFunction_Boxing::WinnerUpper(const std::vector<int>& listIndex) {
    for (const int nIndex : listIndex) {
        CBoxingNode* pNode = m_pBoxingTree->GetNode(nIndex);
        CBoxingNode* pParent = pNode ? pNode->pParentNode : nullptr;
        if (!pParent) continue;
        pParent->nAvatarID = pNode->nAvatarID;
        pParent->szName = pNode->szName;
        pNode->bIsDead = false;
        CBoxingNode* pOther = pParent->pLeftnode == pNode ? pParent->pRightnode : pParent->pLeftnode;
        if (pOther) pOther->bIsDead = true;
    }
}

void CFSMSpecialFunction_Boxing::OpenBracket(int nButtonTextID, const std::vector<std::vector<int>>& listRound,
                                             void (CFSMSpecialFunction_Boxing::*onConfirm)()) {
    std::vector<FighterList> listGroup;
    for (const std::vector<int>& listWinner : listRound) {
        // Each round is applied and captured before the next one, since the view data is read from
        // the tree as it stands. Applying all the rounds first would make every view show the
        // final bracket.
        WinnerUpper(listWinner);
        listGroup.push_back(CalculateFighterData(*m_pBoxingTree, listWinner));
    }
    OpenUI(Tr(nButtonTextID), std::move(listGroup), {this, onConfirm});
}

void CFSMSpecialFunction_Boxing::EndBouts() {
    // m_bActive stays set, so that a later OnDisabled still gives the panels back.
    m_bOver = true;
    Timers::Cancel(this, kStepTimerID);
    Events::UnSub(this, eMSG::Character_ExecuteDead);
}

void CFSMSpecialFunction_Boxing::ExecuteWin() {
    EndBouts();
    ResetCharacterState();
    if (IBoxingSystem* pBoxing = Systems().boxingSystem.Get()) {
        const IClockSystem* pClock = Systems().clockSystem.Get();
        pBoxing->SetBoxingResult(pBoxing->GetOrganiseCount() + 1, pBoxing->GetLastWinBoxingID() + 1,
                                 pClock ? pClock->GetGameTimeDisplay().seconds() : 0);
    }
    // The player's slot 3 is the only winner left to move up: he becomes champion in slot 1, and
    // the last opponent in slot 2 is marked as beaten.
    OpenBracket(kTextFinalBracket, {{kPlayerFinalistSlot}}, &CFSMSpecialFunction_Boxing::OnClickWin);
}

// Plays the rest of the bracket out without the player, one view for each round still open: three
// after a loss in the first bout, two in the second, one in the last. The last bout's opponent
// comes out as champion each time.
void CFSMSpecialFunction_Boxing::ExecuteLose() {
    EndBouts();
    ResetCharacterState();
    const int nLast = FighterIndex(eFightOrder::Last);
    const int nLastParent = ParentOf(*m_pBoxingTree, nLast);
    const int nSecondParent = ParentOf(*m_pBoxingTree, FighterIndex(eFightOrder::Second));
    std::vector<std::vector<int>> listRound;
    // With opponents in 12 and 9, a loss in the first bout gives the rounds 14, 12, 9 and 10 or
    // 11, then 4 and 6, then 2. A loss in the second starts at 6 and 4, as ExecuteStep has already
    // applied the first round.
    if (m_eCurOrder == eFightOrder::First) {
        listRound.push_back(
            {kFirstOpponentSlot, FighterIndex(eFightOrder::Second), nLast, DrawOtherFirstRoundWinner()});
    }
    if (m_eCurOrder == eFightOrder::First) listRound.push_back({nLastParent, nSecondParent});
    if (m_eCurOrder == eFightOrder::Second) listRound.push_back({nSecondParent, nLastParent});
    listRound.push_back({ParentOf(*m_pBoxingTree, nLastParent)});
    if (IBoxingSystem* pBoxing = Systems().boxingSystem.Get()) {
        const IClockSystem* pClock = Systems().clockSystem.Get();
        // A loss passes 0 where a win passes the last won number plus one.
        pBoxing->SetBoxingResult(pBoxing->GetOrganiseCount() + 1, 0,
                                 pClock ? pClock->GetGameTimeDisplay().seconds() : 0);
    }
    OpenBracket(kTextFinalBracket, listRound, &CFSMSpecialFunction_Boxing::OnClickLose);
}

void CFSMSpecialFunction_Boxing::OnClickWin() {
    if (CFSMPart* pMachine = m_pFSMPart.Get()) pMachine->Trigger(m_nFSMParam_Win);
}

void CFSMSpecialFunction_Boxing::OnClickLose() {
    if (CFSMPart* pMachine = m_pFSMPart.Get()) pMachine->Trigger(m_nFSMParam_Lose);
}

// Also runs after EndBouts, when the timer and the subscription are already gone; the panels are
// still hidden at that point and are released only here.
void CFSMSpecialFunction_Boxing::ExecuteShutDown() {
    m_bActive = false;
    Timers::Cancel(this, kStepTimerID);
    Events::UnSub(this, eMSG::Character_ExecuteDead);
    SetPanelsHidden(false);
}

void CFSMSpecialFunction_Boxing::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // The ids and data of the event are not looked at: whenever it arrives during a running
    // tournament, it counts as the player's defeat.
    if (eEvent == eMSG::Character_ExecuteDead && m_bActive && !m_bOver) ExecuteLose();
}
