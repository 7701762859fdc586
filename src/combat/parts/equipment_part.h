#pragma once

#include <vector>

#include "combat/entity.h"
#include "combat/entity_parts.h"
#include "core/clock_listeners.h"
#include "core/events.h"
#include "engine/base/ordered_map.h"

struct sEquipmentConfig;

/// What worn equipment gives a character, the same for the single-player character and for the characters of a
/// two-player game: slot by slot from Start to Bag, each item's row followed by the rows of the parts fitted to it.
namespace EquipmentGains {

/// The rows of what the character of that custom id wears, each followed by the rows of its fitted parts; empty for
/// custom id 0.
std::vector<const sEquipmentConfig*> WornRowsWithRefits(int nCustomID);
/// Only the worn items' own rows: fitted parts bind no buffs.
std::vector<const sEquipmentConfig*> WornRows(int nCustomID);
/// Per property key, the summed gain of the rows; a gain of 0 still makes its key.
engine::OrderedMap<int, int> PropertyGains(const std::vector<const sEquipmentConfig*>& listRow);
/// Per buff id, the summed chance that a hit gives it.
engine::OrderedMap<int, int> AttackBuffChances(const std::vector<const sEquipmentConfig*>& listRow);
/// Per attack type, the summed defence.
engine::OrderedMap<int, int> Defences(const std::vector<const sEquipmentConfig*>& listRow);
/// The buffs the rows bind, in order; an id bound by two items comes twice.
std::vector<int> BoundBuffs(const std::vector<const sEquipmentConfig*>& listRow);

}  // namespace EquipmentGains

/// Lets what a persistent character wears and holds act on it, and wears down what ages with time.
class CEquipmentPart final : public CLaunched<eMonoLaunchPriority::Equipment, CEntityPartBase>,
                             public BaseCore::IEventExecuteSink,
                             public IClockChangeHandler {
public:
    /// Each takes back what it gave before, and gives what the equipment gives now.
    void UpdatePropertyDic();
    void UpdateATKBuffDic();
    void UpdateDefenseEnum();
    /// A buff that was bound before is removed even if something else has added it too.
    void UpdateBuff();

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;

private:
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override { RemoveBoundBuffs(); }
    void OnMonoLaunchRelease() override { StopListening(); }
    void OnEnabled() override;
    void OnDisabled() override { StopListening(); }

    int CustomID() const { return EntityParts::CustomIDOf(entity()); }
    void UpdateAll();
    void RemoveBoundBuffs();
    void StartListening();
    void StopListening();

    /// What is applied now: gains by property key, chances by buff, and defences by attack type.
    engine::OrderedMap<int, int> m_dicProperty;
    engine::OrderedMap<int, int> m_dicATKBuffProp;
    engine::OrderedMap<int, int> m_dicDefenseEnum;
    std::vector<int> m_listAddBuff;
    /// Clock ticks carried over to the next step of wear.
    int m_nRealSecondTime = 0;
    bool m_bInit = false;
};
