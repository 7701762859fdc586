#pragma once

#include <string>
#include <vector>

#include "combat/traps/placed_rules.h"
#include "engine/base/uid.h"
#include "engine/net/net_component.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"
#include "lan/combat/fight_data.h"

class CAnimationEventTrigger;
struct sEquipmentConfig;
namespace engine {
class Animator;
}

namespace LAN {

/// The networked twin of an item's template: "lan_" and the item's own template name.
std::string NetworkedTemplateOf(const sEquipmentConfig& config);
/// Whether players place or throw the item, so that the host spawns its networked template.
bool IsPlacedOrThrown(const sEquipmentConfig& config);

/// A trap or thrown item of a two-player game. The host makes it for whoever set or threw it and it is on every
/// machine, but it flies and strikes only on the host: there it carries the attack to where it rests, and then tells
/// its state machine that it has landed. The stay component below it does the striking, once that machine arms it.
class CLanPlaceObj final : public engine::NetComponent {
public:
    static void Describe(engine::Schema<CLanPlaceObj>& schema);

    /// Lets the server spawn the networked template of every item that a player may place or throw, where the
    /// content has one: "lan_" and the item's own template name.
    static void RegisterItemTemplates();
    /// On the host: spawns the template on every machine at that place and turning, with the attack, and sends it
    /// flying at that speed to the end. Null, and nothing stays, for a template that is not a placed object.
    static CLanPlaceObj* SpawnAndFly(const std::string& szPrefab, const sLanFightData& pFightData, engine::Vec3 v3Pos,
                                     engine::Vec3 v3Rotation, float fFlySpeed, engine::Vec3 v3EndPos);

    /// Keeps the attack; the stay strikes from where the object is now, not from where it lands. Always true.
    bool Create(const sLanFightData& pFightData);
    /// Carries it to the end at that speed, stopping short at a wall, and lands it there.
    void Fly(float fFlySpeed, engine::Vec3 v3EndPos);
    /// Landed: number 10 to the object's state machine, which the host passes on to every machine.
    void TriggerAfterInit();
    void OnFlyUpdate();
    /// Takes it away from every machine; only the host can.
    void Release();

    /// The attack kept by `Create`.
    const sLanFightData& FightData() const { return m_pFightData; }

private:
    sLanFightData m_pFightData;
    CPlacedFlight m_flight;
};

/// What a networked placed object does once armed. Arming, disarming and the attack are the host's alone: elsewhere
/// they only log a warning, so that no second machine deals the damage.
class CLanPlaceObjStay_Base : public engine::Component {
public:
    static void Describe(engine::Schema<CLanPlaceObjStay_Base>& schema);

    /// Keeps a copy of the attack, arms and disarms; Release only checks that it runs on the host.
    void Create(const sLanFightData& pFightData);
    void Active();
    void ShutDown();
    void Release();
    /// The cue of the clip that arms the stay. Every machine's copy of the clip plays and raises it; the host arms, and
    /// a client's copy, which only shows the clip, leaves it to the host.
    void ArmOnTheHost();
    /// The stay has done its work, on whichever machine saw it end.
    void Finish() { m_onFinishCallback(); }

    /// Between `Active` and `ShutDown`.
    bool IsActive() const { return m_bActive; }
    /// The copy of the attack kept by `Create`.
    const sLanFightData& FightData() const { return m_pFightData; }

    /// What the template does when the stay has done its work.
    engine::BoundCalls m_onFinishCallback;

protected:
    virtual void OnActive() = 0;
    virtual void OnShutDown() = 0;

    sLanFightData m_pFightData;
    bool m_bActive = false;
};

/// Strikes the first hit body that touches its trigger area once it is armed, once in its life. Friends of the
/// setter's camp are struck too; only the setter's own camp is spared.
class CLanPlaceObjStay_ColliderOnce final : public CLanPlaceObjStay_Base, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CLanPlaceObjStay_ColliderOnce>& schema);

    /// Strikes the owner of the hit area that touched it, while armed and not yet struck; a struck blow plays the
    /// attack, shakes the camera and finishes with the clip.
    void TryExecute(engine::Collider& collider);

    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pAnimationTrigger;
    engine::Ref<engine::Collider> m_pColliderAttack;

private:
    void OnActive() override {}
    void OnShutDown() override {}
    void OnTriggerEntered(engine::Collider& other) override { TryExecute(other); }
    void OnTriggerStayed(engine::Collider& other) override { TryExecute(other); }

    bool m_bAttacked = false;
};

/// Strikes everything inside its attack area as soon as it is armed, up to a number of targets.
class CLanPlaceObjStay_Once final : public CLanPlaceObjStay_Base {
public:
    static void Describe(engine::Schema<CLanPlaceObjStay_Once>& schema);

    /// Plays the attack, strikes what its area holds and finishes with the clip; nothing without its animator, relay
    /// and area.
    void ExecuteAttack();

    int m_nAttackNum = 2147483647;
    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pAnimationTrigger;
    engine::Ref<engine::Collider> m_pColliderAttack;

private:
    void OnActive() override { ExecuteAttack(); }
    void OnShutDown() override {}
};

/// A spike trap: three sweeps of twelve spikes around it, each striking the first fighter in its way that this sweep
/// has not struck yet, then done three seconds after the last spike.
class CLanPlaceObjStay_Jicixianjing final : public CLanPlaceObjStay_Base {
public:
    static void Describe(engine::Schema<CLanPlaceObjStay_Jicixianjing>& schema);

    /// One spike, along the next of the twelve directions: each fighter on its line that this sweep has not struck.
    void Fire();

    engine::Ref<engine::Animator> m_pAnimator;

private:
    void OnActive() override;
    void OnShutDown() override { CancelAllCalls(); }
    void OnDisabled() override { CancelAllCalls(); }

    std::vector<engine::Uid> m_listAttackedUID;
    int m_nSpawnIndex = 0;
};

}  // namespace LAN
