#pragma once

#include <string>

#include "core/events.h"
#include "engine/base/signal.h"
#include "lan/entities/lan_entity.h"
#include "player/framework/character_animation_part.h"

class CAnimationEventTrigger;
class CAnimationSetting;
namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace LAN {

/// The body animations of a player's character, played on its player's machine and shown on the other. The owner's
/// machine plays the states (they reach the other machine through the body's animator synchroniser); the speed, the
/// skeleton of the weapon kind and the weapon in the hand travel as messages.
class CLanCharacterAnimationPart : public CLanEntityPartNetBase, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CLanCharacterAnimationPart>& schema);

    /// On the owner's machine. Both callbacks replace those of the last call and run one frame after their event;
    /// once only unless kept.
    void PlayAnimation(eCharacterAnimationEnum eEnum, float speed, engine::Callback<> onTriggerCallback = {},
                       engine::Callback<> onEndCallback = {}, bool bKeepCallblack = false);
    /// The run animation's speed for a movement in world units a second.
    static float GetAnimationSpeed(float fMoveSpeed) { return CCharacterAnimationPart::GetAnimationSpeed(fMoveSpeed); }
    /// Every copy, the owner's too, changes its speed only once the host's remote call arrives.
    void SetSpeed(float fSpeed);
    /// The owner's copy changes at once and the others through the host.
    void WeaponDisplay(eCharacterAnimationEnum eEnum, const std::string& szPrefab, const std::string& szParent);
    /// Takes the weapon out of the hand: the owner's copy at once, the others through the host.
    void ResetWeapon();
    /// Switches every copy to that skeleton's clips, through the host; the owner's copy too waits for the host's call.
    void UpdateSkeletonID(int nID);
    /// From the weapon in the shortcut slot; nothing when the slot is empty.
    void UpdateSkeletonID();

    /// Puts the named weapon model in the hand at that bone, on this machine only; nothing without the bone.
    void ExWeaponDisplay(eCharacterAnimationEnum eEnum, const std::string& szPrefab, const std::string& szParent);
    /// Destroys the weapon model in the hand, on this machine only.
    void ExResetWeapon();
    /// Switches this machine's copy to that skeleton's controller for the animation playing now.
    void ExUpdateSkeletionID(int nID);

    /// Runs on the host, from the owner only: passes the speed on to every machine.
    void CmdSetSpeed(float fSpeed);
    /// Every machine sets the animator's speed; the last one sent also reaches a machine that joins later.
    void RpcSetSpeed(float fSpeed);
    /// Runs on the host, from the owner only: passes a weapon model that the equipment rows know on to every machine,
    /// and drops any other.
    void CmdWeaponDisplay(int eEnum, std::string szPrefab, std::string szParent);
    /// The other machines put the weapon in the hand; the owner's, which did it already, and an unknown model are left
    /// out.
    void RpcWeaponDisplay(int eEnum, std::string szPrefab, std::string szParent);
    /// Runs on the host, from the owner only: passes the empty hand on to every machine.
    void CmdResetWeapon();
    /// The other machines take the weapon out of the hand; the owner's did it already.
    void RpcResetWeapon();
    /// Runs on the host, from the owner only: passes the skeleton on to every machine.
    void CmdUpdateSkeletonID(int nID);
    /// The other machines switch to that skeleton; the last one sent also reaches a machine that joins later.
    void RpcUpdateSkeletonID(int nID);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The body's animator, its trigger relay, the animation played last, the skeleton in use and the weapon model in
    /// the hand; null while there is none.
    engine::Animator* Animator() const { return m_pAnimator.Get(); }
    CAnimationEventTrigger* EventTrigger() const { return m_pEventTrigger.Get(); }
    eCharacterAnimationEnum GetCurAnimation() const { return m_eCurAnimation; }
    int GetSkeletonID() const { return m_nSkeletonID; }
    engine::Node* GetWeapon() const { return m_pWeapon.Get(); }

    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<CAnimationEventTrigger> m_pEventTrigger;
    engine::Ref<CAnimationSetting> m_pAnimationSetting;

private:
    void OnStartLocalPlayer() override;
    void OnDestroyed() override;

    /// The controller of that skeleton's clip of the animation, or the animator's own.
    std::shared_ptr<engine::AnimationController> WantedController(int nSkeletonID, eCharacterAnimationEnum eEnum) const;
    /// A weapon model that this machine's own equipment rows could name; anything else is refused with a line.
    static bool IsKnownWeapon(const std::string& szPrefab);

    engine::Ref<engine::Node> m_pWeapon;
    eCharacterAnimationEnum m_eCurAnimation = eCharacterAnimationEnum::zhanli;
    int m_nSkeletonID = 0;
    bool m_bListening = false;
};

}  // namespace LAN
