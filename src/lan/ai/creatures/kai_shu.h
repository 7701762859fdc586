#pragma once

#include <string>
#include <utility>

#include "engine/base/math.h"
#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_state.h"

namespace LAN {

class CLanEntity;

enum class eLanAIState_Kaishu {
    Partrol = 0,
    QuitFight = 1,
    Support = 2,
    H_Attack = 3,
    Attack_Seek = 4,
    Attack_Attack = 5,
    Attack_Confront = 6,
    Flee = 7,
};

/// The tree rat of the shared places: it roams and watches, helps its friends, fights with the chase, the bite and
/// the stand-off, and once badly hurt runs from its foes, hides until none is near or it has hidden long enough, and
/// then runs again or, with the fight over, goes home.
class CLanAIFSM_Kaishu final : public TLanAIFSM_Creature<eLanAIState_Kaishu> {
protected:
    void OnCreateState() override;
};

/// Runs to a cell away from every foe, inside its territory, hides there, keeps hidden while a foe is near (for a
/// limited time) and comes out; then runs again while the fight goes on, or leaves by its exit.
class CLanAIState_Kaishu_Flee final : public CLanAIState {
public:
    CLanAIState_Kaishu_Flee(std::string szRunBehaviorName, std::string szHideBehaviorName,
                            std::string szHideKeepBehaviorName, std::string szHideEndBehaviorName)
        : m_szRunBehaviorName(std::move(szRunBehaviorName)),
          m_szHideBehaviorName(std::move(szHideBehaviorName)),
          m_szHideKeepBehaviorName(std::move(szHideKeepBehaviorName)),
          m_szHideEndBehaviorName(std::move(szHideEndBehaviorName)) {}

    void FindPosFlee();
    void OnMoveFinishCallback(const std::string& szBehaviorName);
    void OnHideFinishCallback(const std::string& szBehaviorName);
    void OnHideEndCallBack(const std::string& szBehaviorName);
    bool IsValidPos(engine::Vec3 v3Pos) const;

    bool IsHidden() const { return m_bHide; }
    float HideFleeDist() const { return m_fHideFleeDist; }

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void StartHideEnd();
    void OnForeignBreakOff(const std::string& szBehaviorName);
    CLanEntity* ReferenceTarget() const;
    bool TargetWithin(engine::Vec3 v3Pos, float fDist) const;

    std::string m_szRunBehaviorName;
    std::string m_szHideBehaviorName;
    std::string m_szHideKeepBehaviorName;
    std::string m_szHideEndBehaviorName;
    bool m_bHide = false;
    float m_fHideKeepTimeCount = 0;
    float m_fHideFleeDist = 0;
};

}  // namespace LAN
