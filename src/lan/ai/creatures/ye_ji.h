#pragma once

#include <string>
#include <utility>

#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_state.h"

namespace LAN {

class CLanEntity;

enum class eLanAIState_YeJi {
    H_Normal = 0,
    Normal_Partrol = 1,
    H_Hide = 2,
    Hide_Idle = 3,
    Hide_WalkAway = 4,
    H_Flee = 5,
    Flee_Idle = 6,
    Flee_RunAway = 7,
    Flee_WalkAway = 8,
};

/// The pheasant of the shared places, which never fights back: it patrols; watched, it stands and walks off
/// whenever the watcher comes close in sight; in a fight it stands, walks off from its target coming close and runs
/// when it is struck. Every move stays inside its territory.
class CLanAIFSM_YeJi final : public TLanAIFSM_Creature<eLanAIState_YeJi> {
protected:
    void OnCreateState() override;

private:
    bool m_bWarnedNoRecord = false;
};

/// What the two moves of the pheasant share: a move behaviour to a grid cell at a distance drawn from its record,
/// inside its territory and clear of the footprints near whom it moves off from. It ends when the move does.
class CLanAIState_YeJi_Move : public CLanAIState {
public:
    explicit CLanAIState_YeJi_Move(std::string szBehaviorName) : m_szBehaviorName(std::move(szBehaviorName)) {}

    void OnFinishCallback(const std::string& szBehaviorName);
    bool IsValidPos(engine::Vec3 v3Pos) const;

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

    /// Whom it moves off from; none: it stays without a behaviour.
    virtual CLanEntity* Reference() const = 0;
    /// The radius drawn for this move; 0 without the record.
    virtual float DrawRadius() const = 0;
    /// Whether the grid lies about the pheasant itself rather than about whom it moves off from.
    virtual bool CentredOnItself() const = 0;

private:
    void OnForeignBreakOff(const std::string& szBehaviorName);

    std::string m_szBehaviorName;
};

/// Moving in a fight, walking or running: to the farthest usable cell about itself, whichever way that lies.
class CLanAIState_YeJi_Flee final : public CLanAIState_YeJi_Move {
public:
    using CLanAIState_YeJi_Move::CLanAIState_YeJi_Move;

protected:
    CLanEntity* Reference() const override;
    float DrawRadius() const override;
    bool CentredOnItself() const override { return true; }
};

/// Walking off from the player it watches.
class CLanAIState_YeJi_Hide final : public CLanAIState_YeJi_Move {
public:
    using CLanAIState_YeJi_Move::CLanAIState_YeJi_Move;

protected:
    CLanEntity* Reference() const override;
    float DrawRadius() const override;
    bool CentredOnItself() const override { return false; }
};

}  // namespace LAN
