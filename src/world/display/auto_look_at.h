#pragma once

#include <optional>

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

/// Turns a character's head toward a look target within reach, and back to its animated pose after.
class AutoLookAt final : public engine::Component, public sHeadLookRules {
public:
    static void Describe(engine::Schema<AutoLookAt>& schema);

    /// Holds the head on the target; the holds are counted.
    void SubLookAt() { ++m_nHeadLookLock; }
    void UnSubLookAt() { m_nHeadLookLock = std::max(m_nHeadLookLock - 1, 0); }
    int HeadLookLock() const { return m_nHeadLookLock; }

    engine::Ref<engine::Node> LookObj;
    bool isForceHeadLook = false;
    engine::Ref<engine::Node> HeadObj;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    int m_nHeadLookLock = 0;
    float m_fHeadOldAngle = 0;
};
