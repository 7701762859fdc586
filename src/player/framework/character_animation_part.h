#pragma once

#include <memory>

#include "core/events.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

class CAnimationEventTrigger;
class CAnimationSetting;
class CEntity;
namespace engine {
class AnimationController;
class Animator;
class Node;
}  // namespace engine

/// The body animations of a character. The animator state played is the member's name.
enum class eCharacterAnimationEnum {
    zhanli = 0,
    paobu = 1,
    gongji_pre = 2,
    gongji_keep = 3,
    gongji_do = 4,
    siwang = 5,
    chongfeng = 6,
    dead = 7,
    caozuo_0 = 101,
    caozuo_1 = 102,
    caozuo_2 = 103,
    caozuo_famu = 111,
    caozuo_caikuang = 121,
    caozuo_diaoyu = 131,
    kongshouzhanli = 200,
    huishou = 201,
    tool_kanshu = 301,
    tool_caikuang = 302,
    tool_banshou = 304,
    tool_diandonggongju = 305,
    tool_dianju = 306,
    tool_zaoyanji = 307,
    mount_xiaoyezhu_idle = 401,
    mount_xiaoyezhu_run = 402,
    mount_motuo_idle = 403,
    mount_motuo_run = 404,
};

/// The animator state of an animation; empty for a value that has no member.
std::string_view AnimationStateName(eCharacterAnimationEnum eEnum);

/// What the body of the single-player character and those of a two-player game's characters share.
namespace CharacterBody {

/// Puts the animator on another controller at once, its pose bound anew; false when it already had that one or
/// none is given.
bool SwitchController(engine::Animator& animator, const std::shared_ptr<engine::AnimationController>& pController);
/// Puts the weapon model in the bone at rest, making it from its template first when there is none yet (an existing
/// one is kept whatever the template), and plays the weapon's clip for the body's animation. Nothing when the
/// template does not load.
void HoldWeapon(engine::Node& owner, engine::Ref<engine::Node>& pWeapon, std::string_view szPrefab, engine::Node& bone,
                eCharacterAnimationEnum eEnum, float fSpeed);

}  // namespace CharacterBody

/// Plays a character's body by animation, on the controller of its shortcut weapon's skeleton, with the weapon's
/// model in the bone that the animation names. It passes a clip's trigger and end events to the caller.
class CCharacterAnimationPart : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CCharacterAnimationPart>& schema);

    /// Both callbacks replace those of the last call, and run one frame after their event; once only unless kept.
    /// An animation that is already playing goes on, at the new speed.
    void PlayAnimation(eCharacterAnimationEnum eEnum, float speed, engine::Callback<> onTriggerCallback = {},
                       engine::Callback<> onEndCallback = {}, bool bKeepCallblack = false);
    /// Puts the shortcut weapon in the animation's bone and plays its matching clip, or takes it away.
    void PlayWeaponAnimation(eCharacterAnimationEnum eEnum, float speed);
    /// The animation speed that matches a movement in world units per second.
    static float GetAnimationSpeed(float fMoveSpeed) { return fMoveSpeed / 5 * 1.1f; }
    /// Takes the shortcut weapon's skeleton and replays the current animation with it.
    void UpdateSkeletonID();
    void ResetWeapon();

    /// The animator that it was given, or else the one on its node; null without either.
    engine::Animator* pAnimator() const;
    /// The animation last asked for, whether or not it is playing; and the skeleton of the shortcut weapon, 0 until one
    /// is taken.
    eCharacterAnimationEnum GetCurAnimation() const { return m_eCurAnimation; }
    int GetSkeletonID() const { return m_nSkeletonID; }
    /// The attached weapon model, if any.
    engine::Node* GetWeapon() const { return m_pWeapon.Get(); }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    void Init();

    eCharacterAnimationEnum m_eCurAnimation = eCharacterAnimationEnum::zhanli;
    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pEventTrigger;
    engine::Ref<CAnimationSetting> m_pAnimationSetting;
    bool m_bInit = false;
    engine::Ref<engine::Node> m_pWeapon;
    /// Whether the last animation played without callbacks, and nothing that it depends on has changed since: the
    /// weapon, the skeleton, the gear. Whether it left a weapon in the bone.
    bool m_bSteady = false;
    bool m_bSteadyWeapon = false;
    int m_nSkeletonID = 0;
    engine::Ref<CEntity> m_pOwner;
};
