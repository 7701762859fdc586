#pragma once

#include <algorithm>
#include <optional>

#include "engine/base/math.h"
#include "engine/scene/schema.h"

/// How a head turns toward what it looks at, for the single-player look and its networked twin alike.
struct sHeadLookRules {
    float TriggerDistance = 7;
    /// Degrees.
    float HeadTriggerAngle = 70;
    float HeadRotateAngle = 40;
    /// Degrees a frame.
    float HeadSpeed = 2;

    /// The angle that the head is to turn to, seen from `self`, if it is to look at all: the target must be nearer
    /// than the trigger distance and within the trigger angle of the facing, and the turn stops at the rotate angle.
    std::optional<float> Goal(const engine::Node& self, const engine::Node* pLook, bool bWanted) const;
    /// After the animation: the head turns a step toward the goal, or back toward its animated pose when there is
    /// none. False when the head rests within a step of that pose and is left alone.
    bool Turn(engine::Node& head, float fHeadOldAngle, std::optional<float> goal) const;
};

/// What both games' head turners keep beyond the rules: the counted look requests, the head, and the angle the head
/// was left at. Each game says where it keeps the look target.
class CHeadLookState : public sHeadLookRules {
public:
    /// The head turns about the z axis.
    static constexpr engine::Vec3 RotateAxis{0, 0, 1};

    /// Holds the head on the target; the holds are counted.
    void SubLookAt() { ++m_nHeadLookLock; }
    /// One fewer, never below none.
    void UnSubLookAt() { m_nHeadLookLock = std::max(m_nHeadLookLock - 1, 0); }
    int HeadLookLock() const { return m_nHeadLookLock; }

    /// What the head is to look at; null for nothing.
    virtual engine::Node* LookTarget() const = 0;
    virtual void SetLookTarget(engine::Node* pTarget) = 0;

    /// Look whenever a target is set, however many requests there are.
    bool isForceHeadLook = false;
    engine::Ref<engine::Node> HeadObj;

protected:
    ~CHeadLookState() = default;

    /// False, with the error line, when there is no head to turn.
    bool HasHead(const engine::Node& self) const;
    /// Before the animation: the angle that the head was left at.
    void KeepHeadAngle();
    /// After the animation: toward the target, or back to the animated pose, a few degrees a frame. True when the
    /// head moved.
    bool TurnHead(const engine::Node& self);

private:
    int m_nHeadLookLock = 0;
    float m_fHeadOldAngle = 0;
};

/// A head turner over a game's component base (`engine::Component`, or the networked one). `OnHeadTurned` follows
/// every frame in which the head moved.
template <class TBase>
class THeadLook : public TBase, public CHeadLookState {
protected:
    /// The fields that both games' turners state alike.
    template <class T>
    static void DescribeHead(engine::Schema<T>& schema) {
        schema.Field("TriggerDistance", static_cast<float T::*>(&T::TriggerDistance));
        schema.Field("HeadTriggerAngle", static_cast<float T::*>(&T::HeadTriggerAngle));
        schema.Field("HeadRotateAngle", static_cast<float T::*>(&T::HeadRotateAngle));
        schema.Field("HeadSpeed", static_cast<float T::*>(&T::HeadSpeed));
        schema.Field("isForceHeadLook", static_cast<bool T::*>(&T::isForceHeadLook));
        schema.Field("HeadObj", static_cast<engine::Ref<engine::Node> T::*>(&T::HeadObj));
    }

    virtual void OnHeadTurned() {}

    void OnFirstFrame() override {
        if (!HasHead(this->GetNode())) this->SetEnabled(false);
    }
    void OnFrame() override { KeepHeadAngle(); }
    void OnLateFrame() override {
        if (TurnHead(this->GetNode())) OnHeadTurned();
    }
};

/// Turns a character's head toward a look target within reach, and back to its animated pose after.
class AutoLookAt final : public THeadLook<engine::Component> {
public:
    static void Describe(engine::Schema<AutoLookAt>& schema);

    engine::Node* LookTarget() const override { return LookObj.Get(); }
    void SetLookTarget(engine::Node* pTarget) override { LookObj = pTarget; }

    engine::Ref<engine::Node> LookObj;
};

/// A creature's mind looks at its fight object's target: the head looks at it, and one request is taken unless
/// `bHeld` says that the mind holds one already.
void HoldLookAt(CHeadLookState& look, engine::Node* pTarget, bool& bHeld);
/// The target is cleared and one request given back, whether or not the mind took it: the count does not go below
/// none.
void ReleaseLookAt(CHeadLookState& look, bool& bHeld);
