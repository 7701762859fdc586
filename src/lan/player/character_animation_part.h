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
    void ResetWeapon();
    void UpdateSkeletonID(int nID);
    /// From the weapon in the shortcut slot; nothing when the slot is empty.
    void UpdateSkeletonID();

    void ExWeaponDisplay(eCharacterAnimationEnum eEnum, const std::string& szPrefab, const std::string& szParent);
    void ExResetWeapon();
    void ExUpdateSkeletionID(int nID);

    void CmdSetSpeed(float fSpeed);
    void RpcSetSpeed(float fSpeed);
    void CmdWeaponDisplay(int eEnum, std::string szPrefab, std::string szParent);
    void RpcWeaponDisplay(int eEnum, std::string szPrefab, std::string szParent);
    void CmdResetWeapon();
    void RpcResetWeapon();
    void CmdUpdateSkeletonID(int nID);
    void RpcUpdateSkeletonID(int nID);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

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
