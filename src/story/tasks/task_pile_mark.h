#pragma once

#include <string>
#include <vector>

#include "hud/fight/track_position.h"

/// Whether one of the tasks is in hand and the player fails the condition group: a task that wants something that no
/// goal of it counts, such as the map that a road is found by, while it is still lacking. False with no group.
bool TaskWantsWhatIsLacking(const std::vector<int>& listTaskID, int nConditionID);

/// A task's marker that asks each frame whether it may show, and adds or removes itself on the track window as that
/// changes.
class CTaskMark_Base : public CTrackPosition_Base {
public:
    static void Describe(engine::Schema<CTaskMark_Base>& schema);

    /// A pin in the world over what is marked, shown while the marker is: in sight, the track window draws only the
    /// marker's arrow, which points at the place from the player's side.
    engine::Ref<engine::Node> m_pPin;
    /// Tasks that want what the marker leads to without a goal that counts it, such as a worker's tool or the wood that
    /// a fire burns: it is shown while one of them is in hand and the condition group `m_nNeedConditionID` fails for
    /// the player.
    std::vector<int> m_listNeedTaskID;
    int m_nNeedConditionID = 0;

protected:
    bool Needed() const;

    /// Moves the marker, where it follows something, before it asks whether it may show.
    virtual void Follow() {}

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void ShowPin(bool bShow) const;

    bool m_bShown = false;
};

/// The marker of the place where tasks are done: it stands over its own place while one of its tasks is in hand, and is
/// off while the story waits on another task there, such as gathering what the thing made there takes.
class CTaskPlaceMark final : public CTaskMark_Base {
public:
    static void Describe(engine::Schema<CTaskPlaceMark>& schema);

    bool CanShow() const override;
    /// Marks that give way round a circle would all stand down together whenever each is wanted.
    void FindFaults(std::vector<std::string>& listFault) const override;

    /// The tasks done at the place, by their rows of the task table.
    std::vector<int> m_listTaskID;
    /// The marks of a step to be taken first: while one of them shows, the step in hand lies there, and this one is
    /// off, such as the signpost's while the workbench is marked for what a task in another place waits on.
    std::vector<engine::Ref<CTaskPlaceMark>> m_listGiveWayTo;

private:
    /// Whether one of its tasks is in hand, or a task waits on what it marks, whatever the marks it gives way to show.
    bool Wanted() const;
    bool GivesWay() const;
};

/// The marker of tasks that ask for something gathered about a place: it stands over one pile that is still there and
/// goes on to another once that one is picked, and it is off while none of its goals in a task in hand is short and
/// the bag holds what the things still to be made for the tasks in hand take of what the piles give and no task that
/// needs them waits, or once every pile is gone.
class CTaskPileMark final : public CTaskMark_Base {
public:
    static void Describe(engine::Schema<CTaskPileMark>& schema);

    bool CanShow() const override { return m_pLeading && (WantsMore() || Needed()); }
    /// The pile that it stands over, or null while it has none.
    engine::Node* Leading() const { return m_pLeading.Get(); }

    /// The goals that the piles count for, by their rows of the task-trigger table: it leads while one of them is in a
    /// task in hand and not reached. With none it leads for as long as the node is on.
    std::vector<int> m_listTriggerID;
    /// What can be gathered for it. A pile is still there while its child "Point", which picks it, is live.
    std::vector<engine::Ref<engine::Node>> m_listPile;
    /// What the piles give, by its row of the item table; 0 leads by the goals alone.
    int m_nMaterialID = 0;

private:
    void Follow() override;
    /// Keeps the pile that it leads to while that is still there; else takes the one nearest to the player.
    void ChoosePile();
    bool WantsMore() const;
    /// Whether the things that the tasks in hand want and the bag lacks take more of what the piles give than it holds.
    bool ShortForMaking() const;

    engine::Ref<engine::Node> m_pLeading;
};
