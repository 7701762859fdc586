#pragma once

#include <string>

#include "core/events.h"
#include "player/framework/character_behavior.h"

class CMaterial;
class CFootPrintCreater;
struct sMountConfig;
namespace engine {
class Node;
}

/// Riding the mount that the character's record names: its model under the character, its speed and animations,
/// its own footprints, and a point of its durability at mounting and each second of riding. The ride ends when the
/// Mount control is let go, when the mount is worn out, and when another mount is chosen.
class CMainCharacterBehavior_Mount_Base final : public CCharacterBehaviorBase, public BaseCore::IEventExecuteSink {
public:
    /// The refusal of a worn-out mount, and of one in a fight.
    static constexpr int kTextMountWornOut = 4106;
    static constexpr int kTextMountInFight = 4105;

    void SetInput(const sUIInputData& input) override;
    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }
    void OnUpdate() override;

private:
    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Dismount(); }
    void OnBreakOff() override { Dismount(); }
    void OnEnd() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The item that the character's record names, or null.
    CMaterial* FindMount() const;
    const sMountConfig* FindMountConfig() const;
    CFootPrintCreater* FindFootprints() const;
    void ReduceEndurance();
    void PlayIdle(const sMountConfig& config) const;
    void Dismount();

    engine::Ref<engine::Node> m_pGameObj;
    std::string m_szFootprint;
    float m_fTimeCount = 0;
};

/// Lists the mount behaviour with the behaviour factory.
void RegisterMountBehavior();
