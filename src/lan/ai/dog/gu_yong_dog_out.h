#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/parts/rotation_part.h"
#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

class AutoLookAt;
class CAIData_GuYong_Dog_Out;
class CAnimationPart;
class CMovementPart;
class CSceneTagObject;

namespace LAN {
class CLanEntity;
class CLanOperatePoint;
}  // namespace LAN

/// The hired dog of a shared place in its plain form: not a networked object, it runs on each machine where it is
/// shown and serves that machine's own player. It keeps near the player, runs after one who walks off from a hint,
/// fetches what is tagged for the dog within the player's sight by working the point as the player would, and points
/// out tagged hints. It moves, turns and plays its clips itself, through the single-player parts on its object.
class CLanAI_GuYong_Dog_Out final : public engine::Component, public CRotationRule {
public:
    enum class eAIState { Null = 0, Partrol = 1, Collect = 2, Tips = 3, Follow = 4 };
    enum class eCompareType { Greater = 0, Less = 1 };

    /// The base of the dog's four states.
    class CAIState_Dog : public engine::Object {
    public:
        explicit CAIState_Dog(CLanAI_GuYong_Dog_Out* pOwn);
        virtual ~CAIState_Dog() = default;
        virtual eAIState m_eState() const = 0;
        virtual eAIState m_eNextState() const = 0;
        virtual void onActive() {}
        virtual void onShutDown() {}
        virtual void onRelease() {}
        virtual void onUpdate() {}
        void GotoNextState();

        CLanAI_GuYong_Dog_Out* m_pOwn = nullptr;
        engine::Ref<engine::Node> transform;
    };

    class CAIPartrol;
    class CAICollectState;
    class CAITipsState;
    class CAIFollowState;

    static void Describe(engine::Schema<CLanAI_GuYong_Dog_Out>& schema);
    CLanAI_GuYong_Dog_Out();
    ~CLanAI_GuYong_Dog_Out() override;

    /// Shuts the present state down and activates that one, and runs the rules again on the next frame; nothing when it
    /// is the present one.
    void SetCurAIState(eAIState eState);
    /// Null before the first state.
    eAIState CurAIState() const;
    /// Runs to the place, facing `pRotateAt` on the way unless the path is forced or there is none, and calls
    /// `onMoveArrive` once within the stopping distance and in sight of it, then stops. Replaces any earlier
    /// destination and its callback.
    void SetMoveDestination(const engine::Node* pRotateAt, bool bForceRotate2Path, engine::Vec3 v3TargetPos,
                            float fStoppingDist, engine::Callback<> onMoveArrive);
    /// Stops running and drops the arrival callback.
    void StopMove();
    /// Plays the idle or the hint clip at speed 1; nothing without an animation part or a clip name.
    void PlayIdle();
    void PlayTips();
    /// Turns towards a heading, a place or a node, at once or over the next steps; a null node does nothing.
    void Rotate2Dir(engine::Vec3 v3Dir, bool bImmediately);
    void Rotate2Point(engine::Vec3 v3Pos, bool bImmediately);
    void Rotate2Transform(const engine::Node* pTargetTransform, bool bImmediately);
    /// Finishes the turn at once.
    void Rotate2End();
    /// Whether a tagged thing to fetch, or a tagged hint, lies within the dog's view of the local player.
    bool CheckFindDrop() const;
    bool CheckFindTip() const;
    /// Whether the local player stands farther than, or nearer than, that distance across the ground; false without
    /// one.
    bool CheckCharacterDist(eCompareType m_eType, float fDist) const;
    /// Within the stopping distance of the destination, with nothing solid between.
    bool CheckAchieve() const;
    /// The heading that the dog faces now, and the one it turns to.
    engine::Vec3 v3CurrentDir() const;
    engine::Vec3 v3TargetDir() const { return m_v3TargetDir; }

    /// Never less than a tenth of a unit.
    float Move_fStoppingDist() const;
    /// The player whom the dog serves here; null when this machine has none.
    static LAN::CLanEntity* LocalPlayer();
    LAN::CLanOperatePoint* FindDrop() const;
    CSceneTagObject* FindTip() const;
    CAIData_GuYong_Dog_Out* Data() const { return aiData.Get(); }
    CAnimationPart* Animation() const { return animationPart.Get(); }
    AutoLookAt* LookAt() const { return autoLookAt.Get(); }

    int Move_fA = 0;
    int Move_SplitSpeed = 0;
    int Move_MaxSpeed = 0;
    engine::Ref<engine::Node> Move_pRotateAt;
    bool Move_bForceRotate2Path = false;
    engine::Vec3 Move_v3TargetPos{};
    float _fStoppingDist = 0.1f;
    engine::Callback<> Move_onMoveArrive;
    std::string m_szIdleAnimationName;
    float m_fWalkAnimationScale = 1;
    std::string m_szWalkAnimationName;
    float m_fRunAnimationScale = 1;
    std::string m_szRunAnimationName;
    std::string m_szTipsAnimationName;
    float m_fLastAnimSpeed = 1;
    std::vector<std::unique_ptr<CAIState_Dog>> m_listAIState;
    CAIState_Dog* m_pCurState = nullptr;
    engine::Ref<CAIData_GuYong_Dog_Out> aiData;
    engine::Ref<CMovementPart> movementPart;
    engine::Ref<CAnimationPart> animationPart;
    engine::Ref<AutoLookAt> autoLookAt;
    float m_fTickTimeCout = 0;
    bool m_bMove = false;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override;

    bool RunSwitchRules();
    void MoveStep();
    void SetAnimatorSpeed(float fSpeed);
};
