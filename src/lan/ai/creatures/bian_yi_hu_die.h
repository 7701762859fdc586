#pragma once

#include <string>
#include <utility>

#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_state.h"

namespace LAN {

enum class eLanAIState_BianYi_HuDie {
    Partrol = 0,
    H_Attack = 1,
    Attack_Seek = 2,
    Attack_Confront = 3,
    Attack_Jump = 4,
    Attack_Near = 5,
    FightHide = 6,
    QuitFight = 7,
};

/// The blighted butterfly of the shared places: it feeds while left alone, fights with the chase, a near strike, a
/// stand-off and now and then a leap at one of its foes, and after a while in the fight, or once hurt enough, it
/// hides: it folds away, is gone to a far hiding place, unfolds there out of the fight, and each player's own
/// character says a line.
class CLanAIFSM_BianYi_HuDie final : public TLanAIFSM_Creature<eLanAIState_BianYi_HuDie> {
protected:
    void OnCreateState() override;
};

/// Hides and leaves the fight: see the butterfly.
class CLanAIState_BianYi_HuDie_FightHide final : public CLanAIState {
public:
    CLanAIState_BianYi_HuDie_FightHide(std::string szHideBehaviorName, std::string szHideEndBehaviorName)
        : m_szHideBehaviorName(std::move(szHideBehaviorName)),
          m_szHideEndBehaviorName(std::move(szHideEndBehaviorName)) {}

    void OnHideFinishCallBack(const std::string& szBehaviorName);
    void OnHideEndFinishCallBack(const std::string& szBehaviorName);
    /// The hiding place used last; none before the first hide.
    const engine::Node* MarkTransform() const { return m_pMarkTransform.Get(); }

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    std::string m_szHideBehaviorName;
    std::string m_szHideEndBehaviorName;
    engine::Ref<engine::Node> m_pMarkTransform;
};

}  // namespace LAN
