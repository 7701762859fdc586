#pragma once

#include <string>

#include "lan/ai/creatures/creature_machine.h"
#include "lan/ai/machine/ai_state.h"

namespace LAN {

enum class eLanAIState_LiuHuangChong {
    Spawn = 0,
    H_Partrol = 1,
    Partrol_Partrol = 2,
    QuitFight = 3,
    Support = 4,
    H_Attack = 5,
    Attack_Seek = 6,
    Attack_Attack = 7,
    Attack_Confront = 8,
    Attack_Multi_Seek = 9,
    Attack_Multi = 10,
    Attack_Area = 11,
};

/// The sulphur worm: it comes out with a show, roams, helps its friends and fights with a plain strike, a spread of
/// shots after closing in and a poison cloud left where it strikes, the last two on timers of their own that count
/// while it chases or stands off.
class CLanAIFSM_LiuHuangChong final : public TLanAIFSM_Creature<eLanAIState_LiuHuangChong> {
public:
    static void Describe(engine::Schema<CLanAIFSM_LiuHuangChong>& schema);

    /// Host only: the cloud of its record at its feet, on every machine.
    void SpawnAreaAttackPrefab();
    /// Host only: brings the first worm under its spawn root that is switched off to life where it stands.
    void SpawnDeadPrefab();

protected:
    void OnCreateState() override;

private:
    /// Every machine lets the host spawn the cloud.
    void OnStartClient() override;
    bool HostOnly(const char* szWhat) const;
};

/// The worm's cloud attack: a strike whose first blow leaves the cloud, and then the stand-off.
class CLanAIState_LiuHuangChong_AreaAttack final : public CLanAIState {
public:
    explicit CLanAIState_LiuHuangChong_AreaAttack(std::string szAttackBehaviorName)
        : m_szAttackBehaviorName(std::move(szAttackBehaviorName)) {}

    void OnBehaviorTriggerCallBack(const std::string& szBehaviorName, const std::string& szParam);
    void OnBehaviorFinishCallBack(const std::string& szParm);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    std::string m_szAttackBehaviorName;
};

}  // namespace LAN
