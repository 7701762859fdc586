#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/mono_launch.h"
#include "core/timers.h"
#include "data/tables/trade_config.h"

class CFSMPart;
struct sFightData;
struct sFightResultData;

/// A boxing tournament in the ring: an eight-fighter bracket with the player in slot 15, three bouts against the
/// opponents of the tournament's group, and the bracket shown before each bout and at the end. The first outcome, a
/// won final or the player knocked out, ends it and is recorded; the final bracket's button moves the machine on by the
/// parameter of that outcome. Each showing of its object draws a new bracket.
class CFSMSpecialFunction_Boxing final : public CLaunched<eMonoLaunchPriority::Default>,
                                         public BaseCore::IEventExecuteSink,
                                         public BaseCore::ITimerHandler {
public:
    using eFightOrder = sBoxingConfig::eFightOrder;

    /// The group to fight next: the group after the last one won, or the largest when that one is not in the table.
    static int ChooseGroupID();
    /// The hit points of the opponents of that group's tournament, one for each bout in the order they are fought;
    /// empty when the table lacks a bout of it.
    static std::vector<int> HitPointsOfTheBouts(int nGroupID);

    /// One slot of the bracket, numbered as a heap: the root is 1 and the children of i are 2i and 2i + 1.
    struct CBoxingNode {
        int nIndex = 0;
        CBoxingNode* pLeftnode = nullptr;
        CBoxingNode* pRightnode = nullptr;
        CBoxingNode* pParentNode = nullptr;
        /// The fighter here has lost a bout.
        bool bIsDead = false;
        std::string szName;
        /// 0 while the slot is empty.
        int nAvatarID = 0;
    };

    /// The bracket: with 15 nodes, slots 8 to 15 are the entrants and 1 the champion.
    class CBoxingTree {
    public:
        explicit CBoxingTree(int nNodeCount) { m_pRootNode = CreateTree(1, nNodeCount, nullptr); }
        /// Searched breadth first; null for an index that the tree lacks.
        CBoxingNode* GetNode(int nIndex) const;

        CBoxingNode* m_pRootNode = nullptr;

    private:
        CBoxingNode* CreateTree(int nIndex, int nNodeCount, CBoxingNode* pParent);

        std::vector<std::unique_ptr<CBoxingNode>> m_listNode;
    };

    static constexpr int PLAYER_SPAWN_INDEX = 15;
    static constexpr int TREE_NODE_NUM = 15;

    static void Describe(engine::Schema<CFSMSpecialFunction_Boxing>& schema);

    /// Begins a tournament: draws the opponents' slots, fills the bracket from the group's entrants and shows it. A
    /// group that the table lacks in part is logged, and nothing begins.
    void ExecuteActive();
    /// Opens the bracket with every entrant; its button starts the first bout.
    void ExecuteStart();
    /// Starts the bout of the current order: heals the player and puts him in his place, and spawns the opponent with
    /// the row's strength. Nothing once the tournament is over or not running.
    void OnClickStart();
    /// Gives the current character full health and energy; nothing without one.
    void ResetCharacterState();
    /// The opponent has fallen: a step follows after a pause, a win after the last bout.
    void OnPrefabDeadCallback(const sFightData& sFightData, const sFightResultData& sFightResultData);
    /// Takes the fallen opponent away, goes on to the next bout and shows who went through; its button starts the bout.
    void ExecuteStep();
    /// Ends the bouts with the player healed and the tournament recorded, won one level higher or lost (as when the
    /// player falls), then shows the final bracket; its button moves the machine on with the number for a win or a
    /// loss.
    void ExecuteWin();
    void ExecuteLose();
    void OnClickWin();
    void OnClickLose();
    /// Stops the tournament where it stands and shows the panels again; a fall after it changes nothing.
    void ExecuteShutDown();
    /// The fighters of these slots move up into their parents' slots, and their opponents are out.
    void WinnerUpper(const std::vector<int>& listIndex);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnTimer(int dwEventID) override;

    /// From ExecuteActive to ExecuteShutDown, the bout in progress, and the bracket; the bracket is null before the
    /// first tournament.
    bool IsRunning() const { return m_bActive; }
    eFightOrder CurrentOrder() const { return m_eCurOrder; }
    const CBoxingTree* Tree() const { return m_pBoxingTree.get(); }
    /// The slot of the opponent of that bout.
    int FighterIndex(eFightOrder eOrder) const;

    engine::Ref<CFSMPart> m_pFSMPart;
    int m_nFSMParam_Win = 0;
    int m_nFSMParam_Lose = 0;
    int m_nPersonLibraryGroup = 0;
    /// Where the player stands at the start of each bout, facing along its x axis.
    engine::Ref<engine::Node> m_pPlayerSpwanTransform;
    engine::Ref<engine::Node> m_pPrefabSpwanTransform;

private:
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// The group's rows by bout, when it has a row for every bout.
    static const CBoxingConfigLoader::Group* CompleteGroup(int nGroupID);
    void FillEntrants(const CBoxingConfigLoader::Group& group);
    /// One of the two children of the other pairing in the half of the last bout's opponent.
    int DrawOtherFirstRoundWinner() const;
    /// The tournament is over: no further knock-out, win or bout counts.
    void EndBouts();
    void SetPanelsHidden(bool bHidden) const;
    /// The bracket view, with the bracket as it stands after each of these rounds of moving up.
    void OpenBracket(int nButtonTextID, const std::vector<std::vector<int>>& listRound,
                     void (CFSMSpecialFunction_Boxing::*onConfirm)());

    engine::Ref<engine::Node> m_pGO;
    bool m_bInit = false;
    bool m_bActive = false;
    bool m_bOver = false;
    eFightOrder m_eCurOrder = eFightOrder::First;
    std::map<eFightOrder, int> m_dicFigherIndex;
    std::unique_ptr<CBoxingTree> m_pBoxingTree;
};
