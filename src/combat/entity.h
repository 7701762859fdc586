#pragma once

#include "core/mono_launch.h"
#include "engine/base/uid.h"
#include "engine/scene/node.h"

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

/// What an entity of either game keeps of itself: its ids, and the parts that it finds once, when it is created, of
/// the part types of its game. With `bPartsBelowRoot` the body's parts, animation and avatar, may sit below the root.
/// Any part may be missing.
template <class Property, class Movement, class Rotation, class FSM, class Buff, class Behavior, class Fight,
          class Animation, class Avatar, class Life, class Talent, class ATKBuff, class ATKGain, bool bPartsBelowRoot>
struct TEntityParts {
    /// Keys everything that is saved about a persistent character; 0 for a transient one.
    int nCustomID = 0;
    /// The entity's row, in whichever table its kind uses.
    int nConfigID = 0;

    engine::Ref<Property> propertyPart;
    engine::Ref<Movement> movementPart;
    engine::Ref<Rotation> rotationPart;
    engine::Ref<FSM> FSMPart;
    engine::Ref<Buff> buffPart;
    engine::Ref<Behavior> behaviorPart;
    engine::Ref<Fight> fightObj;
    engine::Ref<Animation> animationPart;
    engine::Ref<Avatar> avatarPart;
    /// The first on the root or below.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<Life> lifePart;
    engine::Ref<Talent> talentPart;
    engine::Ref<ATKBuff> atkBuffPart;
    engine::Ref<ATKGain> atkGainPart;

protected:
    void FindParts(const engine::Node& node) {
        propertyPart = node.Get<Property>();
        movementPart = node.Get<Movement>();
        rotationPart = node.Get<Rotation>();
        FSMPart = node.Get<FSM>();
        buffPart = node.Get<Buff>();
        behaviorPart = node.Get<Behavior>();
        fightObj = node.Get<Fight>();
        lifePart = node.Get<Life>();
        talentPart = node.Get<Talent>();
        atkBuffPart = node.Get<ATKBuff>();
        atkGainPart = node.Get<ATKGain>();
        if constexpr (bPartsBelowRoot) {
            animationPart = node.GetInChildren<Animation>(engine::Inactive::Include);
            avatarPart = node.GetInChildren<Avatar>(engine::Inactive::Include);
        } else {
            animationPart = node.Get<Animation>();
            avatarPart = node.Get<Avatar>();
        }
        audioSource = node.GetInChildren<engine::AudioSource>(engine::Inactive::Include);
    }
};

/// The root of anything that acts in a scene: its identity and its parts. Once launched, it is in the scene manager's
/// registry for as long as it is enabled.
class CEntity final
    : public CLaunched<eMonoLaunchPriority::Entity>,
      public TEntityParts<CPropertyPart, CMovementPart, CRotationPart, CFSMPart, CBuffPart, CBehaviorPart, IFightObj,
                          CAnimationPart, CAvatarPart, CLifePart, CTalentPart, CATKBuffPart, CATKGainPart, true> {
public:
    static void Describe(engine::Schema<CEntity>& schema);

    engine::Uid UID{};

    // Besides those of both games.
    engine::Ref<CEquipmentPart> equipmentPart;
    engine::Ref<CHeadTipsPart> headTipsPart;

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
