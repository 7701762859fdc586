#pragma once

#include "combat/behaviours/attack_flight.h"
#include "combat/behaviours/move_behavior.h"
#include "lan/ai/behaviours/behavior.h"
#include "lan/combat/fight_data.h"

namespace LAN {

class CLanAnimationPart;
class CLanRotationPart;

/// The networked creatures' side of the behaviours that both kinds of entity share.
struct sLanBehaviorFamily {
    using Behavior = CLanBehavior;
    using Entity = CLanEntity;
    using BehaviorPart = CLanBehaviorPart;
    using RotationPart = CLanRotationPart;
    using AnimationPart = CLanAnimationPart;
    using AttackBase = TBehavior_AttackBase<sLanBehaviorFamily>;
    using FightData = sLanFightData;
    // Where the networked behaviours differ from the single-player ones (sSoloBehaviorFamily in combat/behaviours/
    // move_behavior.h). The first three are each game's own rule for its creatures' attacks, which the network does not
    // need; the last two come from the networked animation part, which calls an event's callbacks on the frame after
    // the event.
    /// The attack turns to its target first and then warns. Its warning leaves for every machine with the facing of
    /// the moment it is drawn (`RpcPlayIndicator_*`), so turning first sends it already aimed; the single-player attack
    /// warns before it turns.
    static constexpr bool bTurnBeforeWarning = true;
    /// A combo follows on whatever the creature now fights, though the new wind-up turns to the first target, so that
    /// a creature whose target the host's search moves to the other player between strikes goes on with its combo.
    /// Alone, a combo follows only on the aimed target.
    static constexpr bool bComboOnlyOnTheAimedTarget = false;
    /// The first strike of a run tells whoever started the attack, through the behaviour's tick callback, so that a
    /// networked state may act at the blow (`CLanAIState_CallBehavior` calls out its group at a tick). The
    /// single-player attack tells nobody.
    static constexpr bool bFirstStrikeTellsTheStarter = true;
    /// A strike whose clip raises no end event ends this long after the clip has played, so that a real end event,
    /// which the animation part reports a frame late, comes first.
    static constexpr float fStrikeEndGrace = 0.1f;
    /// A finished animation must not tick again at a later clip of the creature: its events are reported a frame late,
    /// and one that arrives after the run would otherwise reach the behaviour that follows.
    static constexpr bool bEventCallbacksEndWithTheRun = true;
};

/// Walks or runs the creature on the host; the other machine sees it through the transform and animator.
using CLanBehavior_Move = TBehavior_Move<sLanBehaviorFamily>;

}  // namespace LAN
