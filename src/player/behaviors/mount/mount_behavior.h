#pragma once

#include <string>

#include "core/events.h"
#include "engine/base/math.h"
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
///
/// What it shows and moves goes through the hooks below, which the single-player character answers; the networked
/// character of a two-player game answers them for its own entity and shows the ride on both machines.
class CMainCharacterBehavior_Mount_Base : public CCharacterBehaviorBase, public BaseCore::IEventExecuteSink {
public:
    /// The refusal of a worn-out mount, and of one in a fight.
    static constexpr int kTextMountWornOut = 4106;
    static constexpr int kTextMountInFight = 4105;
    /// The mount's own animations.
    static constexpr char kModelIdle[] = "idle";
    static constexpr char kModelMove[] = "move";

    /// The single-player ride reports no id of its own; the networked one reports the id it is made for.
    explicit CMainCharacterBehavior_Mount_Base(eCharacterBehaviorEnum eBehavior = eCharacterBehaviorEnum::Null);

    void SetInput(const sUIInputData& input) override;
    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }
    void OnUpdate() override;

    /// One point of durability, once a second of riding; the ride ends when none is left.
    void ReduceEndurance();

    /// The mount item that the record of that character names, or null.
    static CMaterial* FindMountOf(int nCustomID);

protected:
    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Dismount(); }
    void OnBreakOff() override { Dismount(); }
    void OnEnd() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    // What the character shows and does.
    virtual int RiderCustomID() const;
    virtual bool IsFighting() const;
    /// Whether the mount's model can be shown; a ride that cannot show it ends before it wears the mount.
    virtual bool CanShowMount(const sMountConfig& config) const;
    /// The mount's model under the rider, once the ride has taken its first point of durability.
    virtual void ShowMount(const sMountConfig& config);
    virtual void HideMount();
    virtual void PlayMount(const char* szAnimation, float fSpeed);
    virtual void PlayRider(int nAnimation, float fSpeed);
    /// Moves this frame along the direction at that speed, facing along it.
    virtual void RideStep(engine::Vec3 v3Dir, float fSpeed);
    /// False when the character leaves no footprints.
    virtual bool PushFootprint(const std::string& szFootprint);
    virtual void PopFootprint();

    CMaterial* FindMount() const { return FindMountOf(RiderCustomID()); }
    const sMountConfig* FindMountConfig() const;

    /// The footprints that this ride pushed; empty when none.
    std::string m_szFootprint;
    float m_fTimeCount = 0;

private:
    CFootPrintCreater* FindFootprints() const;
    void PlayIdle(const sMountConfig& config);
    void Dismount();

    engine::Ref<engine::Node> m_pGameObj;
};
