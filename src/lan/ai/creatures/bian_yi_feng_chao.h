#pragma once

#include "engine/base/object.h"
#include "engine/base/subscriptions.h"
#include "lan/ai/creatures/calling_creature.h"
#include "lan/ai/machine/ai_state.h"

namespace LAN {

class CLanFightObj;
struct sLanFightData;
struct sLanFightResultData;

enum class eLanAIState_BianYi_FengChao {
    Partrol = 0,
    Fight = 1,
};

/// The poison wasps' nest of the shared places: it hangs where it is, and once it has someone to sting it lets out
/// the wasps that sleep inside it, a few at an interval while the fight lasts and more at each blow it takes. Every
/// time it wakes, all its wasps are inside again.
class CLanAIFSM_BianYi_FengChao final
    : public TLanAIFSM_Caller<eLanAIState_BianYi_FengChao, CLanAIData_BianYi_FengChao> {
protected:
    void OnCreateState() override;
};

/// The nest's fight: a batch of wasps at every interval, and a batch at each blow that is not a buff's, no more than
/// one each half second, each such blow shaking the nest with "hit" unless it already shakes.
class CLanAIState_BianYi_FengChao_Fight final : public CLanAIState {
public:
    /// Wakes up to `nNum` sleeping wasps at the nest, in child order; those already out stay where they are.
    void Spawn(int nNum);
    void OnHitSuccCallback(const sLanFightData& pFightData, const sLanFightResultData& pResultData);

    /// Seconds since the last timed batch.
    float TimeCount() const { return m_fTimeCount; }

protected:
    void OnRelease() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void OnHitFinish(const std::string& szBehaviorName);
    void Unsubscribe();

    /// Level time of the last blow that counted.
    float m_fLastHitTime = 0;
    float m_fTimeCount = 0;
    /// The listening to the fight object's hits, which ends even after the nest has lost it.
    engine::Subscriptions m_heard;
};

}  // namespace LAN
