#pragma once

#include <string>

#include "engine/base/subscriptions.h"
#include "lan/ai/creatures/calling_creature.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/fight_data.h"

namespace engine {
class AudioSource;
}

namespace LAN {

enum class eLanAIState_FaDianJi {
    OnHit = 0,
    Call = 1,
};

/// The dynamo of the old workshop: it never moves, and the players' blows charge it. The charge drains by itself; as
/// it rises the machine steps through its discharge clips and its two hums climb. Full, it empties at once and calls
/// its sleeping creatures out, one at each tick of its call, with a sound that both players hear. The charge is the
/// one value that the host keeps for every machine; each machine reads it every frame for the bar and the hum.
class CLanAIFSM_FaDianJi final : public TLanAIFSM_Caller<eLanAIState_FaDianJi, CLanAIData_FaDianJi> {
public:
    static void Describe(engine::Schema<CLanAIFSM_FaDianJi>& schema);

    /// Only a change is sent to the other machine.
    void SetEnergyPercent(float fEnergyPercent);
    /// Always within 0 and 1, whatever the host sent.
    float GetEnergyPercent() const;
    void UpdateEnergyBar();
    /// Every machine plays the spawn sound once.
    void RpcPlaySpawnSound();

    engine::Ref<engine::AudioSource> m_pAudioSourceRotate;
    engine::Ref<engine::AudioSource> m_pAudioSourceLightning;
    float m_fEnergyPercentSync = 0;

protected:
    void OnCreated() override;
    void OnCreateState() override;
    void OnUpdate() override;

private:
    void UpdatePitch();
};

/// Charging: each counted blow adds its share, the charge drains on its own, and the host shows the discharge step
/// that the charge has reached. A full charge leaves for the call.
class CLanAIState_FaDianJi_OnHit final : public CLanAIState {
public:
    /// The step shown for a charge: 0 at none, 1 below a tenth, then one more for each tenth begun.
    static int AnimStateFor(float fEnergy);
    /// The charge after one counted blow: never above 1, and a charge a hair's breadth below 1 counts as full.
    static float AddHit(float fEnergy, int nHitCountSpawn);

    int m_nAnimState = -1;
    float m_fLastEnergyReduceTime = 0;

protected:
    void OnRelease() override { Unsubscribe(); }
    void OnActive() override;
    void OnBreakOff() override { Unsubscribe(); }
    void OnShutDown() override { Unsubscribe(); }
    void OnUpdate() override;

private:
    void OnHitCallBack(const sLanFightData& pFightData, const sLanFightResultData& pResultData);
    void Unsubscribe();
    CLanAIFSM_FaDianJi* Machine() const;

    engine::Ref<CLanFightObj> m_pSubscribed;
    engine::Subscriptions m_heard;
};

/// The call: the spawn sound on every machine, then the call behaviour, which wakes one sleeping creature at each of
/// its ticks; when it ends, charging starts again.
class CLanAIState_FaDianJi_Call final : public CLanAIState {
public:
    explicit CLanAIState_FaDianJi_Call(std::string szCallBehaviorName)
        : m_szCallBehaviorName(std::move(szCallBehaviorName)) {}

    std::string m_szCallBehaviorName;

protected:
    void OnActive() override;
    void OnBreakOff() override { Leave(); }
    void OnShutDown() override { Leave(); }

private:
    void Leave();
    void OnCallTick(const std::string& szBehaviorName, const std::string& szParam);
    void OnCallFinish(const std::string& szBehaviorName);
};

}  // namespace LAN
