#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/behaviours/behavior_queue.h"
#include "combat/fight/indicators.h"
#include "lan/ai/behaviours/behavior.h"
#include "lan/combat/fight_data.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// The networked behaviour queue of a creature. Every machine builds the behaviours; only the host queues and runs
/// them. What players must see beyond the networked transform and animator (warning indicators, the attached effect
/// object and its animation, one-shot effects) the host relays to every machine, its own included.
class CLanBehaviorPart : public CLanEntityPartNetBase {
public:
    /// A broken-off behaviour leaves the queue for good.
    using Queue = TBehaviorQueue<CLanBehavior, eBrokenOffHead::Drop>;
    using sBehaviorQueueNode = Queue::sBehaviorQueueNode;

    static void Describe(engine::Schema<CLanBehaviorPart>& schema);

    /// Starts or updates a behaviour by name; an unknown name does nothing.
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                     BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback,
                     BehaviorTickCallback onTickCallback, bool bCanNotBreakOff);
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, BehaviorCallback onActiveCallback,
                     BehaviorCallback onBreakOffCallback, BehaviorCallback onFinishCallback, bool bCanNotBreakOff);
    void SetBehavior(const std::string& szBehaviorName, engine::Any obj, bool bCanNotBreakOff);
    void SetBehavior(const std::string& szBehaviorName, bool bCanNotBreakOff);
    void RemoveBehavior(const std::string& szBehaviorName) { m_queue.RemoveBehavior(szBehaviorName); }
    void ClearBehavior() { m_queue.ClearBehavior(); }

    /// The first record of that name, shared with its behaviour; null when there is none.
    CBehaviorConfig* GetBehaviorConfig(const std::string& szBehaviorName) const;
    CLanBehavior* GetBehavior(const std::string& szBehaviorName) const;
    std::string GetCurrentBehaviorName() const { return m_queue.GetCurrentBehaviorName(); }
    std::vector<std::string> GetBehaviorStackList() const { return m_queue.GetBehaviorStackList(); }

    void SetBehaviorParam(std::string szParam) { m_szBehaviorParam = std::move(szParam); }
    const std::string& GetBehaviorParam() const { return m_szBehaviorParam; }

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

    // What every machine runs when the host asks.
    void RpcPlayIndicator_Circle(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, float fRadius, float fTime_FadeIn,
                                 float fTime_Keep);
    void RpcPlayIndicator_Box(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fWidth,
                              float fHeight, float fTime_FadeIn, float fTime_Keep);
    void RpcPlayIndicator_Sector(std::uint32_t nFollowNetID, engine::Vec3 v3Pos, engine::Vec3 v3Dir, float fDist,
                                 float fAngle, float fTime_FadeIn, float fTime_Keep);
    void RpcShutDownIndicator();
    void RpcCreatePrefab(std::string szPrefabName, std::string szParent);
    void RpcUpdatePrefabParent(std::string szParent);
    void RpcClearPrefab();
    void RpcPlayPrefabAnimation(std::string szAnimationName);
    /// Sent by the attacks themselves: a one-shot effect at a place, destroyed after its time.
    void RpcAttackCreatePrefab(std::string szPrefabName, engine::Vec3 v3Pos, engine::Vec3 v3Rot, float fDestroyTime);

    /// Set in the editor; one behaviour is built from each, in this order.
    std::vector<std::shared_ptr<CBehaviorConfig>> m_listConfigBehavior;

    /// The animation last asked for on the attached object.
    const std::string& PrefabAnimation() const { return m_szPrefabAnimation; }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    /// Logs when this machine is not the host.
    bool HostOnly(const char* szWhat) const;
    engine::Node* FindParentNode(const std::string& szParent);
    engine::Routine PlayPrefabAnimationCoroutine(engine::Ref<CLanBehaviorPart> pSelf);
    void ReleaseBehaviors();

    std::string m_szBehaviorParam;
    std::vector<engine::Owned<CLanBehavior>> m_listRuntimeBehavior;
    Queue m_queue;
    std::vector<CIndicatorHandle> m_listIndicator;
    engine::Ref<engine::Node> m_pPrefab;
    std::string m_szPrefabAnimation;
    engine::RoutineRef m_pPrefabRoutine;
};

/// Whether a name that came over the network is a template this game ships; nothing is loaded for one that is not.
bool IsKnownTemplate(const std::string& szPrefabName);

}  // namespace LAN
