#pragma once

#include <span>
#include <utility>
#include <vector>

#include "combat/fight/fight_data.h"
#include "combat/fight/fight_ui_system.h"
#include "engine/base/object.h"

namespace engine {
template <class T>
class Schema;
}

/// Scales the damage of one attack type: a negative percent is a resistance, a positive one a weakness.
struct sDefenseEnumNode {
    static void Describe(engine::Schema<sDefenseEnumNode>& schema);

    int nAttackEnum = 0;
    int nPercentValue = 0;
};

/// The arithmetic of a hit, apart from whatever takes it.
namespace HitRules {

/// An empty list lets every attack type through.
bool IsImmune(std::span<const int> arrayAttackValidEnum, int nAttackEnum);
/// The gain and then each matching defence, rounded up at every step.
int Damage(const sFightData& data, std::span<const sDefenseEnumNode> listDefense);
/// The same from the parts of the record: its attack type, attack and damage gain in percent.
int Damage(int nAttackEnum, int nATK, int nDamageGain, std::span<const sDefenseEnumNode> listDefense);
/// The hit points after a change, kept from 0 to the maximum (0 under a maximum below 0); summed wide, so that no
/// change wraps.
int HPAfterChange(int nCur, int nChange, int nMax);
/// Adds to the first node of that type, or appends one.
void ChangeDefense(std::vector<sDefenseEnumNode>& listDefense, int nAttackEnum, int nPercent);
/// Draws for one on-hit buff. Nothing is drawn for a buff that is unknown or of a kind that is not accepted.
bool RollBuff(int nBuffID, int nChance, std::span<const int> arrayBuffValidEnum);

/// Of the triggers that a hit touched, the one of lowest priority that no armour of the owner's hides from where the
/// blow came; of equals, the first. It empties the list, and is null when armour hides every one. `Unit` is the
/// attack geometry of the owner's game.
template <class Unit, class Trigger, class Owner>
Trigger* ChooseHitTrigger(std::vector<engine::Ref<Trigger>>& listPushTrigger, engine::Vec2 v2From,
                          const Owner* pOwner) {
    Trigger* pChosen = nullptr;
    for (const auto& pTrigger : std::exchange(listPushTrigger, {})) {
        if (!pTrigger || (pChosen && pChosen->priority <= pTrigger->priority)) continue;
        Trigger* pArmour = nullptr;
        const engine::Vec2 v2At(pTrigger->GetNode().Position());
        if (Unit::CheckLOSWithFightCollider(v2From, v2At, pArmour, pOwner)) pChosen = pTrigger.Get();
    }
    return pChosen;
}

/// The outcome told back to the attacker: its id, camp, place and direction, the damage, and success for every outcome
/// but a block.
sFightResultData Result(const sFightData& data, eFightResultEnum eResult, int nDamage = 0);
/// The floating text of a hit on a target at that place.
sFightFlyTextData FlyText(const sFightData& data, const sFightResultData& result, bool bWeakPoint, engine::Vec3 v3Pos);
/// The same from the parts of a hit, for either game's records: the outcome and damage, the charge of the blow, the
/// way it came and whether a weak point took it.
sFightFlyTextData FlyText(eFightResultEnum eResult, int nDamage, float fChargePercent, engine::Vec3 v3AttackDir,
                          bool bWeakPoint, engine::Vec3 v3Pos);

}  // namespace HitRules

/// Paces the healing of a fighter that is left in peace: after `TIME_START_ADD` seconds of peace, a share of
/// `HP_PERCENT_ADD` percent of its maximum every `TIME_GAP_ADD` seconds. It counts time only; its owner says what peace
/// is and calls `RestartDelay` when it ends. Both games' fighters use it.
class CRegeneration {
public:
    static constexpr float TIME_START_ADD = 2;
    static constexpr float TIME_GAP_ADD = 0.5f;
    static constexpr int HP_PERCENT_ADD = 10;

    /// Whether this much more peace brings the next share of healing.
    bool Tick(float fDt);
    /// The hit points of one share of healing.
    static int Share(int nMaxHP);
    /// The hit points that this much more peace brings.
    int Advance(float fDt, int nMaxHP) { return Tick(fDt) ? Share(nMaxHP) : 0; }
    /// Peace begins again: the first share waits the whole delay.
    void RestartDelay() { m_fAddHPStartTimeCount = 0; }
    /// As new, both counts at zero.
    void Reset() { *this = {}; }

private:
    float m_fAddHPStartTimeCount = 0;
    float m_fAddHPGapTimeCount = 0;
};
