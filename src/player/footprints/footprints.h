#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

class CAsset;
namespace engine {
class Animator;
class Node;
}  // namespace engine

/// The template of the player character's own prints, in both games: the one at the bottom of the stack.
inline constexpr char kPlayerFootprint[] = "worldobj_footprint_player.prefab";

/// Leaves alternating left and right prints on the ground as its character travels. The print comes from the top of
/// a stack of template names, so that a mount can put its own on while it is ridden.
class CFootPrintCreater final : public engine::Component {
public:
    static void Describe(engine::Schema<CFootPrintCreater>& schema);

    /// Then `Reset`.
    void PushFootprint(const std::string& szAssetName);
    /// Then `Reset`; nothing on an empty stack.
    void PopFootPrint();
    /// Takes the template of the top name, and lets the prints already on the ground vanish 10 seconds later.
    void Reset();

    /// Before each print is placed.
    engine::Signal<> onFootprintCreate;
    /// The legs node: while it is shown, prints take its place and turn.
    engine::Ref<engine::Node> m_pFootAnimation;
    /// World units between prints.
    float m_fFootPrintDist = 0.65f;

    /// The prints of one foot, for tests and tools.
    const std::vector<engine::Ref<engine::Node>>& Prints(bool bLeft) const {
        return bLeft ? m_listFoot_Left : m_listFoot_Right;
    }

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void CreateFootPrint();
    engine::Node* TakePrint(std::vector<engine::Ref<engine::Node>>& listPool, bool bRight) const;
    void ForgetTemplate();

    engine::Vec3 m_v3LastPos{};
    bool m_bIsLeftFoot = false;
    float m_fDistCount = 0;
    std::vector<std::string> m_sAssetString;
    std::shared_ptr<CAsset> m_pRefNode;
    std::vector<engine::Ref<engine::Node>> m_listFoot_Left;
    std::vector<engine::Ref<engine::Node>> m_listFoot_Right;
};

/// The states of the legs, relative to where the body faces.
enum class eAnimationFootState { Idle, MoveFront, MoveBack, MoveLeft, MoveRight };

/// How the legs judge a movement against the body's heading, the same for every character with legs.
namespace FootAngles {

/// The movement's angle from the x axis, 0..360 counter-clockwise, into `fAbsolute`; returns that angle measured
/// from the heading, in 0..360.
float Relative(float fHeading, engine::Vec2 v2Dir, float& fAbsolute);
/// The walk of a relative angle: front, left, back and right sectors in turn; Idle where none holds it.
eAnimationFootState SectorOf(float b);
/// How far the legs turn beyond the movement's angle for a walk, in degrees.
float TurnOf(eAnimationFootState eSector);

}  // namespace FootAngles

/// The legs under an attacking character's body, shown while it attacks on the move: they turn toward the movement
/// and walk front, back, left or right of where the body faces.
class CCharacterFootAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<CCharacterFootAnimation>& schema);

    /// Shows the legs, standing.
    void ShowFoot();
    void HideFoot();
    /// Only a change of state counts; the same state at another speed is ignored.
    void PlayAnimation(eAnimationFootState eState, float fSpeed);
    /// The walk for a movement direction, relative to the body.
    eAnimationFootState GetFootState(engine::Vec2 v2Dir) const;
    /// Turns the legs so that they walk that way in their state.
    void RotateFoot(engine::Vec2 v2InputDir);

    /// Sets that walk's flag on the animator and clears the others, whatever the state; nothing without an animator.
    void PlayIdle() { Play(m_szBoolIdle); }
    void PlayMoveFront() { Play(m_szBoolMoveFront); }
    void PlayMoveBack() { Play(m_szBoolMoveBack); }
    void PlayMoveLeft() { Play(m_szBoolMoveLeft); }
    void PlayMoveRight() { Play(m_szBoolMoveRight); }

    /// The state that PlayAnimation last took; a hidden pair of legs keeps it.
    eAnimationFootState GetCurState() const { return m_eCurState; }

    std::string m_szBoolIdle = "Idle";
    std::string m_szBoolMoveFront = "MoveFront";
    std::string m_szBoolMoveBack = "MoveBack";
    std::string m_szBoolMoveLeft = "MoveLeft";
    std::string m_szBoolMoveRight = "MoveRight";
    engine::Ref<engine::Animator> m_pAnimator;

private:
    void OnCreated() override;
    void OnDestroyed() override { m_pAnimator = nullptr; }

    void Play(const std::string& szBool);
    void ResetAnimation();
    /// The body's heading, that of the movement, and the angle of the movement from the heading, in 0..360.
    float RelativeAngle(engine::Vec2 v2Dir, float& t) const;

    eAnimationFootState m_eCurState = eAnimationFootState::Idle;
};
