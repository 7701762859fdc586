#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/state_owner.h"
#include "data/language_mgr.h"
#include "engine/base/math.h"
#include "engine/base/subscriptions.h"
#include "engine/base/uid.h"
#include "engine/physics/collider.h"
#include "lan/ai/machine/ai_interfaces.h"
#include "lan/entities/lan_entity.h"

class CUISliderFollow;
struct sNavmeshNode;

namespace LAN {

class CLanAutoLookAt;

/// The mind of one networked creature: a graph of states and transitions that each creature kind builds in code in
/// `OnCreateState`. It thinks on the host alone (`sendMessagesAllowed`); every machine shows the creature's name label
/// and hit-point bar, which the host keeps up to date through remote calls. Scene and template data start it
/// (`Active`) and stop it (`ShutDown`); nothing in the game's logic does.
class CLanAIFSM : public CLanEntityPartNetBase,
                  public TAIFSMGraph<sLanAISide>,
                  public engine::TriggerListener,
                  public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CLanAIFSM>& schema);
    ~CLanAIFSM() override;

    /// This machine is the host, or has authority over the creature.
    bool sendMessagesAllowed() const;

    /// Builds the graph on the host, once: on the first frame, or before it when the creature is started earlier.
    void Create();
    void Active() final;
    void ShutDown() final;
    /// When the creature is destroyed; it need not have been shut down.
    void Release();

    /// The creature's record; a creature without one gets a record of defaults, with one warning.
    CLanAIData* GetData() const final;
    using ILanAIFSM::GetData;
    CLanEntity* entity() const final { return CLanEntityPartNetBase::entity(); }
    /// The record property of the same object, looked up on first use.
    CLanAIData* m_pAIData() const { return GetData(); }

    /// Between `Active` and the shut-down or release; false on a machine without `sendMessagesAllowed`, where the
    /// machine never starts.
    bool IsActive() const { return m_bIsActive; }
    /// The unit name shown on the label.
    const std::string& name() const { return m_szName; }
    /// Names the creature again in the new language, keeping the hit points that its label shows.
    void OnLanguageChange(LanguageEnum eLanguage) override;

    // Handlers of the fight object's target events.
    void SetAutoLookAtTarget(CLanEntity* pTarget);
    void RemoveAutoLookAtTarget();
    // Handlers of the movement part's destination events.
    void OnDestinationSetCallback(engine::Vec3 v3TargetPos);
    void OnDestinationReachCallback(engine::Vec3 v3TargetPos);

    // The footprints of the creatures of the scene: the ground they stand on or walk to. Kept with the scene, so that
    // a new scene starts without any.
    static void AddNavmeshNode(const sNavmeshNode& pNode);
    static void RemoveNavmeshNode(engine::Uid UID);
    /// The footprints that may reach into the ring about the centre, widened by one grid cell either way.
    static std::vector<sNavmeshNode> GetNavmeshNodeList(engine::Vec3 v3Center, float fInvalidRange_Inner,
                                                        float fInvalidRange_Outter, float fGridSize);

    // Run on every machine, the host's own included, when the host sends them.
    void RpcRefreshHP(float fProgress, float fPercent);
    void RpcRefreshNameWithHP(int nValue);
    /// Each player sees the line over their own character.
    void RpcLocalPlayerHeadTalk(int nHeadTalkID);

protected:
    virtual void OnCreate() {}
    /// Builds the whole graph and sets the initial state.
    virtual void OnCreateState() = 0;
    virtual void OnRelease() {}
    virtual void OnActive() {}
    virtual void OnShutDown() {}
    /// Every machine, whether the machine runs or not.
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    /// Kinds that override it call this first.
    virtual void OnDead();

    CLanAutoLookAt* autoLookAt() const { return m_pAutoLookAt.Get(); }

    void OnCreated() override;
    void OnFirstFrame() override { Create(); }
    void OnDestroyed() override { Release(); }
    /// It thinks only where the host runs: when the host stops, so does the machine, while this is still the host.
    void OnStopServer() override { ShutDown(); }
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerStayed(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

private:
    void Subscribe();
    void PutFootprint(engine::Vec3 v3Pos) const;
    void AdjustHPByDifficulty();
    void RefreshBar();

    engine::Ref<CLanAutoLookAt> m_pAutoLookAt;
    bool m_bIsActive = false;
    engine::Ref<CUISliderFollow> m_pSlider_HP;
    engine::Ref<engine::Node> m_pNameLabel;
    std::string m_szName;
    /// The hit points that the label shows after the name; none before the first count.
    std::optional<int> m_optLabelHP;
    /// The name and bar were put away at its fall, to come back should it rise again.
    bool m_bLabelDownWithIt = false;
    float m_fPreHPPercent = 0;
    int m_nPreHPCur = 0;
    bool m_bInitHPByDifficulty = false;
    bool m_bBuilt = false;
    bool m_bSubAutoLookAt = false;
    mutable engine::Ref<CLanAIData> _pAIData;
    /// Stands in for a record that the template lacks.
    mutable std::shared_ptr<CLanAIData> m_pDefaultData;
    /// Its listening to its fight object, from `Subscribe` to the shut-down or release, so that a destroyed creature
    /// leaves no handler behind.
    engine::Subscriptions m_fightHeard;
    /// Its listening to its movement part, from `Create` to `Release`.
    engine::Subscriptions m_movementHeard;
};

}  // namespace LAN
