#pragma once

#include <limits>

#include "combat/behaviours/attack_behaviors.h"
#include "combat/behaviours/attack_shape.h"
#include "combat/behaviours/behavior_timers.h"
#include "combat/behaviours/timed_attack.h"
#include "combat/fight/fight_unit.h"

class AutoLookAt;

extern template class TBehavior_Attack<sSoloBehaviorFamily>;

/// The standard attack of creatures: the shared timed attack, with the single-player game's hit records, warnings and
/// weapons. Its two-player twin is `LAN::CLanBehavior_Attack` (lan/ai/behaviours/attack_behavior.h).
class CBehavior_Attack : public TBehavior_Attack<sSoloBehaviorFamily> {
protected:
    /// A character's weapon in the shortcut slot decides the kind of attack.
    void OnActive(const engine::Any& obj) override;

    /// The owner's attack as it stands now, struck from that point.
    void BuildFightData(engine::Vec2 v2AttackPos);
    /// Builds the record from that point and resolves a hit on every foe in the shape, up to the cap.
    CFightUnit::Results Strike(const sAttackShape& shape, engine::Vec2 v2AttackPos, bool bCheckLOS,
                               int nAttackNum = CFightUnit::kNoCap);
    /// Shows the warning of that shape, replacing any that the attack holds.
    void ShowIndicator(const sAttackShape& shape, engine::Node* pFollow, float fFadeIn, float fKeep);
    void ShutDownIndicator() override { m_pIndicator.ShutDown(); }

    // What the strikes shared by both games ask of their attack, in this game's terms. The two flags are where the
    // games' creatures differ by design, not for the network; LAN::CLanBehavior_Attack (lan/ai/behaviours/
    // attack_behavior.h) holds the other choice.
    using HeadLook_t = AutoLookAt;
    /// A flash-and-sector strike with nobody to flash to strikes where its owner stands.
    static constexpr bool kStrikeWithoutFlashTarget = true;
    void ShowWarning(const sAttackShape& shape, bool bFollowOwner, float fFadeIn, float fKeep);
    void MoveOwnerTo(engine::Vec3 v3Pos);
    AutoLookAt* HeadLook() const;
    /// The thrust's warning moves with its owner.
    static constexpr bool kBoxWarningFollows = true;
    /// The creatures of this game give themselves nothing for a thrust that lands, and mark no slam.
    void AfterBoxHit() {}
    void ShowStrikeDisplay(engine::Vec3 /*v3Centre*/) {}

    CIndicatorHandle m_pIndicator;
};
