#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/behaviours/behavior_roster.h"
#include "combat/fight/indicators.h"
#include "lan/ai/behaviours/behavior.h"
#include "lan/combat/fight_data.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// The networked behaviour queue of a creature. Every machine builds the behaviours; only the host queues and runs
/// them. What players must see beyond the networked transform and animator (warning indicators, the attached effect
/// object and its animation, one-shot effects) the host relays to every machine, its own included. A broken-off
/// behaviour leaves the queue for good.
class CLanBehaviorPart : public CLanEntityPartNetBase, public TBehaviorRoster<CLanBehavior, eBrokenOffHead::Drop> {
public:
    static void Describe(engine::Schema<CLanBehaviorPart>& schema);

    /// The effect object attached on this machine; on the host, the one its own client built.
    engine::Node* GetPrefab() const { return m_pPrefab.Get(); }

    // Host only: each sends its remote call to every machine; elsewhere it only logs a warning.
    void PlayIndicator_Circle(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, float fRadius, float fTime_FadeIn,
                              float fTime_Keep);
    void PlayIndicator_Box(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fWidth,
                           float fHeight, float fTime_FadeIn, float fTime_Keep);
    void PlayIndicator_Sector(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fDist,
                              float fAngle, float fTime_FadeIn, float fTime_Keep);
    void ShutDownIndicator();
    void CreatePrefab(const std::string& szPrefabName, const std::string& szParent);
    void UpdatePrefabParent(const std::string& szParent);
    void ClearPrefab();
    void PlayPrefabAnimation(const std::string& szAnimationName);
    /// A shot of that template from the creature, its right axis along the direction, spawned on every machine and
    /// flown on the host with a copy of the record at that speed, over that range and that wide. Host only.
    void AttackWithAmmo(const std::string& szPrefab, const sLanFightData& pFightData, engine::Vec3 v3Dir,
                        float fFlySpeed, float fFlyDist, float fColliderRadius);
    /// A free effect object at a point, destroyed after that many seconds on each machine.
    void AttackCreatePrefab(const std::string& szPrefabName, engine::Vec3 v3Pos, engine::Vec3 v3Rot,
                            float fDestroyTime);

    // What every machine runs when the host asks. A warning follows the object of that net id here, or stays where it
    // is put when the id is 0 or unknown; one with a value that is not finite is dropped. `RpcShutDownIndicator` ends
    // every warning that this part has shown here.
    void RpcPlayIndicator_Circle(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, float fRadius, float fTime_FadeIn,
                                 float fTime_Keep);
    void RpcPlayIndicator_Box(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fWidth,
                              float fHeight, float fTime_FadeIn, float fTime_Keep);
    void RpcPlayIndicator_Sector(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fDist,
                                 float fAngle, float fTime_FadeIn, float fTime_Keep);
    void RpcShutDownIndicator();
    /// The attached effect object: made from a template that this machine knows, under the node of that name below
    /// the creature, at rest there; nothing when either is missing. It then moves under another node, goes, or plays
    /// an animation (from its start, once its animator is live; an empty name changes nothing).
    void RpcCreatePrefab(std::string szPrefabName, std::string szParent);
    void RpcUpdatePrefabParent(std::string szParent);
    void RpcClearPrefab();
    void RpcPlayPrefabAnimation(std::string szAnimationName);
    /// Sent by the attacks themselves: a one-shot effect at a place, destroyed after its time.
    void RpcAttackCreatePrefab(std::string szPrefabName, engine::Vec3 v3Pos, engine::Vec3 v3Rot, float fDestroyTime);

    /// The animation last asked for on the attached object.
    const std::string& PrefabAnimation() const { return m_szPrefabAnimation; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    /// Plays a warning shape that the host relayed, by one of the indicator system's ways, and keeps it for the
    /// host's shut-down; a value that is not finite drops it.
    template <auto Play, class... Args>
    void PlayIndicatorHere(std::uint32_t nFollowNetID, Args... args);
    /// Logs when this machine is not the host.
    bool HostOnly(const char* szWhat) const;
    engine::Node* FindParentNode(const std::string& szParent);
    engine::Routine PlayPrefabAnimationCoroutine(engine::Ref<CLanBehaviorPart> pSelf);
    void ReleaseBehaviors();

    std::vector<CIndicatorHandle> m_listIndicator;
    engine::Ref<engine::Node> m_pPrefab;
    std::string m_szPrefabAnimation;
    engine::RoutineRef m_pPrefabRoutine;
};

/// Whether a name that came over the network is a template this game ships; nothing is loaded for one that is not.
bool IsKnownTemplate(const std::string& szPrefabName);

}  // namespace LAN
