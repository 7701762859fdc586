#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/mono_launch.h"
#include "engine/base/signal.h"
#include "engine/base/subscriptions.h"
#include "engine/base/uid.h"
#include "engine/physics/collider.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/schema.h"

class CEntity;
struct sBuffConfig;

/// The record that shows the territory window.
struct sUI_Game_Territory {
    int nLanguageID = 0;
};

/// What the areas of both games have in common.
namespace AreaRules {

/// How often the buffs of an area come again, in seconds of scene time.
inline constexpr float kBuffRepeatSeconds = 1;

/// An area's collider is a trigger whatever the scene says.
void MakeTrigger(engine::Node& area);
/// Whether that collider is the entity's own body: one that moves with a body of its own below the entity is not.
bool IsEntityBody(const engine::Collider& other, const engine::Node& entity);
/// Whether a fighter that takes buffs of those kinds is due the row's buff again, having had it last at that time.
bool IsBuffDue(const std::vector<int>& listValidKinds, const sBuffConfig& config, float fLastTime, float fNow);
/// The banner that names a territory; another hides the first.
void ShowTerritory(int nLanguageID);
void HideTerritory();

}  // namespace AreaRules

/// An area that tells who comes in and goes out: every entity, and the current character on its own. Each collider
/// of an entity counts by itself, so enters and exits may repeat.
class CColliderTrigger final : public CLaunched<eMonoLaunchPriority::Default>, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<CColliderTrigger>& schema);

    /// From the current character's last entry until any of its colliders leaves.
    bool IsCharacterInside() const { return m_bCharacterInside; }

    engine::BoundCalls onCharacterEnterVantorEvent;
    engine::Signal<CEntity*> onEntityEnter;
    engine::Signal<CEntity*> onEntityStay;
    engine::Signal<CEntity*> onEntityExit;
    engine::Signal<> onCharacterEnter;
    engine::Signal<> onCharacterStay;
    /// Also when the scene is left with the character inside.
    engine::Signal<> onCharacterExit;

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override { m_bInitialize = true; }
    void OnMonoLaunchRelease() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerStayed(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;

    CEntity* QualifyingEntity(const engine::Collider& other) const;
    void Enter(CEntity& entity);

    std::set<engine::Uid> m_listEntity;
    bool m_bCharacterInside = false;
    bool m_bInitialize = false;
    bool m_bIsDestroy = false;
};

/// What a trigger on the same node does. Without one, the part removes itself.
class CColliderTriggerPart : public engine::Component {
public:
    static void Describe(engine::Schema<CColliderTriggerPart>& /*schema*/) {}

protected:
    virtual void OnEntityEnter(CEntity* /*pEntity*/) {}
    virtual void OnEntityStay(CEntity* /*pEntity*/) {}
    virtual void OnEntityExit(CEntity* /*pEntity*/) {}
    virtual void OnCharacterEnter() {}
    virtual void OnCharacterStay() {}
    virtual void OnCharacterExit() {}

    void OnCreated() override;
    void OnDestroyed() override;

    engine::Ref<CColliderTrigger> m_pColliderTrigger;

private:
    /// What it hears of other objects' signals, from `OnCreated` to `OnDestroyed`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Widens the camera while the character is inside.
class CColliderTriggerPart_CameraSize final : public CColliderTriggerPart {
public:
    static void Describe(engine::Schema<CColliderTriggerPart_CameraSize>& schema);

    float fAddedValue = 0;

private:
    void OnCharacterEnter() override;
    void OnCharacterExit() override;

    std::uint64_t m_nNodeID = 0;
    bool m_bWorking = false;
};

/// Gives the character its buffs on entering, and again every second while it stays.
class CColliderTriggerPart_CharacterAddBuff final : public CColliderTriggerPart {
public:
    static void Describe(engine::Schema<CColliderTriggerPart_CharacterAddBuff>& schema);

    /// Gives the current character each buff now; nothing when it has no buff part.
    void Execute();

    std::vector<int> listBuffID;

private:
    void OnCharacterEnter() override;
    void OnCharacterExit() override { m_bStay = false; }
    void OnDisabled() override { m_bStay = false; }
    void OnFrame() override;

    float m_fLastTime = 0;
    bool m_bStay = false;
};

/// Plays its own music while the character is inside.
class CColliderTriggerPart_PlayMusic final : public CColliderTriggerPart {
public:
    static void Describe(engine::Schema<CColliderTriggerPart_PlayMusic>& schema);

    std::string szAudioClip;

private:
    void OnCharacterEnter() override;
    void OnCharacterExit() override;
};

/// Plays a sound from its node when the character comes in.
class CColliderTriggerPart_PlaySound final : public CColliderTriggerPart {
public:
    static void Describe(engine::Schema<CColliderTriggerPart_PlaySound>& schema);

    std::string szAudioClip;

private:
    void OnCharacterEnter() override;
};

/// Rain before the camera while the character is inside.
class CColliderTriggerPart_Rain final : public CColliderTriggerPart {
public:
    static void Describe(engine::Schema<CColliderTriggerPart_Rain>& schema);

    std::string m_szTemplate = "effect_Rain_camera.prefab";

private:
    void OnCharacterEnter() override;
    void OnCharacterExit() override;

    engine::Ref<engine::Node> m_pGO;
};

/// Names the territory while the character is inside.
class CColliderTriggerPart_ShowUI_Territory final : public CColliderTriggerPart {
public:
    static void Describe(engine::Schema<CColliderTriggerPart_ShowUI_Territory>& schema);

    int m_nLanguageID = 0;

private:
    void OnCharacterEnter() override;
    void OnCharacterExit() override;
};

/// Gives every living unit inside that accepts it a buff, at most once a second.
class CColliderTriggerPart_UnitAddBuff final : public CColliderTriggerPart {
public:
    static void Describe(engine::Schema<CColliderTriggerPart_UnitAddBuff>& schema);

    int buffID = 0;

private:
    void OnEntityEnter(CEntity* pEntity) override;
    void OnEntityExit(CEntity* pEntity) override;
    void OnLateFrame() override;

    std::vector<std::pair<engine::Ref<CEntity>, float>> m_dicEntity;
};
