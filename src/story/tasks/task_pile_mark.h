#pragma once

#include <vector>

#include "hud/fight/track_position.h"

/// The marker of a task that asks for something gathered about a place: it stands over one pile that is still there
/// and goes on to another once that one is picked, and it is off while the goal is reached, while the goal's task is
/// not in hand, or once every pile is gone.
class CTaskPileMark final : public CTrackPosition_Base {
public:
    static void Describe(engine::Schema<CTaskPileMark>& schema);

    bool CanShow() const override { return m_pLeading && WantsMore(); }
    /// The pile that it stands over, or null while it has none.
    engine::Node* Leading() const { return m_pLeading.Get(); }

    /// The goal that the piles count for, by its row of the task-trigger table; 0 leads for as long as the node is on.
    int m_nTriggerID = 0;
    /// What can be gathered for it. A pile is still there while its child "Point", which picks it, is live.
    std::vector<engine::Ref<engine::Node>> m_listPile;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    /// Keeps the pile that it leads to while that is still there; else takes the one nearest to the player.
    void ChoosePile();
    bool WantsMore() const;

    engine::Ref<engine::Node> m_pLeading;
    bool m_bShown = false;
};
