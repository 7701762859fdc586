#pragma once

#include <string>
#include <vector>

#include "combat/buffs/effect.h"
#include "core/events.h"
#include "engine/base/subscriptions.h"

class CBuffTable;
namespace engine {
class Node;
}

/// The seconds of play in one cycle of a buff: one gap of the clock.
inline constexpr float kBuffCycleSeconds =
    static_cast<float>(kGameSecondsPerGap) / static_cast<float>(kGameSecondsPerTick);

/// The seconds of play that a buff of that time type has left with that many of its cycles passed, as its icon
/// drains: a cycle's seconds for each cycle to come, a second each for one counted in real time, 0 for any other.
float BuffSecondsLeft(sBuffConfig::eTimeType eTimeType, int nCurCycle, int nKeepCycle);

/// A buff's display, made from its template under the root and placed at it; null for an unknown template.
engine::Node* MakeBuffDisplay(const std::string& szDisplayPrefab, engine::Node& root);
/// Lets a buff's display go: off its root, its particles stopped and the rest unseen, gone once the last particle
/// has faded. Nothing for one already on its way out.
void FadeOutBuffDisplay(engine::Node& display);

/// One buff on one entity: its stack, its time, its effects, and what is seen and heard of it. Its table owns it.
class CBuff final : public engine::Object,
                    public IClockGapHandler,
                    public BaseCore::IEventExecuteSink,
                    public IClockChangeHandler {
public:
    /// Null for an unknown row.
    static engine::Owned<CBuff> create(int nID, CBuffTable& owner, const CBuffTrigger& trigger);

    /// Takes the row and makes its effects; false for an unknown row. An effect of an unknown row is left out.
    bool Create(int nID, CBuffTable& owner, const CBuffTrigger& trigger);
    /// Starts the time, the effects, the sound and the display; `ShutDown` stops them. Both do nothing the second
    /// time. An effect may end the buff, or its owner, while `Active` runs.
    bool Active();
    void ShutDown();
    /// Lets go of the effects, the sound and the display at once, without fading.
    void Release();
    /// It has been added again.
    void Reset(const CBuffTrigger& trigger);

    /// These three reach the saved record too.
    void SetCurCycle(int nTargetCycle);
    void SetCurNum(int nNum);
    void SetAddedGameTime(int nGameTime);
    /// Takes the counts of the saved record.
    void SetDBData(int nCurCycle, int nNum);

    /// Asks the owner to remove a timed buff whose cycles are all counted.
    void CheckEnd();
    /// Of the displays on one root, those of the highest priority show.
    void CheckDisplay();
    /// Fades its display out, or has the owner relay that where the owner shows displays on every machine.
    void DestroyDisplay();

    const ConfigPtr<sBuffConfig>& GetConfig() const { return m_pConfig; }
    int GetCurNum() const { return m_nCurNum; }
    int GetCurCycle() const { return m_nCurCycle; }
    /// The share of its time that has passed; -1 when it does not end by time.
    float GetProgress() const;

    /// Another buff of the owner came or went, which may change whose display shows.
    void OnBuffAddOrRemove(int /*nBuffID*/) { CheckDisplay(); }
    /// Counts a cycle for each gap of the game clock, for a buff that counts by game time.
    void OnClockGap(int nClockID, int nGapNum, int nGameTimeSecond) override;
    /// The owner used the material that the row names as the cure: the buff ends.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    /// Counts a cycle for each whole tick of the clock that passed, for a buff that counts in real time.
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;

private:
    bool IsTimed() const;
    bool IsOutshone() const;
    void StartCounting();
    void StopCounting();
    void CountCycles(int nCycles);
    void ActivateEffects();
    void ShutDownEffects();
    void StartSound();
    void StopSound();

    int m_nCurCycle = 0;
    int m_nCurNum = 1;
    engine::Ref<CBuffTable> m_pOwner;
    /// Its listening to the owner's buffs coming and going, from `Active` to `ShutDown`.
    engine::Subscriptions m_ownerHeard;
    CBuffTrigger m_pTriggerEntity;
    ConfigPtr<sBuffConfig> m_pConfig;
    std::uint64_t m_nAudioIndex = 0;
    engine::Ref<engine::Node> m_pDisplayGO;
    std::vector<engine::Owned<CEffect>> m_vecEffect;
    bool m_bActive = false;
};

/// The share of a buff's time that is left, as its icon fills: 2 for one that does not end by time, which shows full.
inline float BuffShareLeft(const CBuff& buff) {
    return 1 - buff.GetProgress();
}
