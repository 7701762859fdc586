#pragma once

#include "core/mono_launch.h"
#include "engine/base/uid.h"

class CAnimationPart;
class CATKBuffPart;
class CATKGainPart;
class CAvatarPart;
class CBehaviorPart;
class CBuffPart;
class CEquipmentPart;
class CFSMPart;
class CHeadTipsPart;
class CLifePart;
class CMovementPart;
class CPropertyPart;
class CRotationPart;
class CTalentPart;
class IFightObj;
namespace engine {
class AudioSource;
}

/// The root of anything that acts in a scene: its identity and its parts. Once launched, it is in the scene manager's
/// registry for as long as it is enabled.
class CEntity final : public CLaunched<eMonoLaunchPriority::Entity> {
public:
    static void Describe(engine::Schema<CEntity>& schema);

    /// Keys everything that is saved about a persistent character; 0 for a transient one.
    int nCustomID = 0;
    /// The entity's row, in whichever table its kind uses.
    int nConfigID = 0;
    engine::Uid UID{};

    // The parts are found once, when the entity is created. Any of them may be missing.
    engine::Ref<CPropertyPart> propertyPart;
    engine::Ref<CMovementPart> movementPart;
    engine::Ref<CRotationPart> rotationPart;
    engine::Ref<CEquipmentPart> equipmentPart;
    engine::Ref<CFSMPart> FSMPart;
    engine::Ref<CBuffPart> buffPart;
    engine::Ref<CBehaviorPart> behaviorPart;
    engine::Ref<IFightObj> fightObj;
    engine::Ref<CHeadTipsPart> headTipsPart;
    engine::Ref<CAnimationPart> animationPart;
    engine::Ref<CAvatarPart> avatarPart;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<CLifePart> lifePart;
    engine::Ref<CTalentPart> talentPart;
    engine::Ref<CATKBuffPart> atkBuffPart;
    engine::Ref<CATKGainPart> atkGainPart;

private:
    void OnSubscribed() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchRelease() override;

    void FindParts();
    void Register();
    void Unregister();

    bool m_bInit = false;
};

/// The base of an entity's parts. They reach each other through the entity, never by searching.
class CEntityPartBase : public engine::Component {
public:
    /// The entity on this node or the nearest one above it; null when there is none.
    CEntity* entity() const;

private:
    mutable engine::Ref<CEntity> m_pEntity;
};
