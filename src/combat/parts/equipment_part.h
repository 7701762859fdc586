#pragma once

#include <vector>

#include "combat/entity.h"
#include "core/clock_listeners.h"
#include "core/events.h"
#include "engine/base/ordered_map.h"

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

    int CustomID() const { return entity() ? entity()->nCustomID : 0; }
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
