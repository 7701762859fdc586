#pragma once

#include <optional>

#include "engine/scene/schema.h"

/// Turns a character's head toward a look target within reach, and back to its animated pose after.
class AutoLookAt final : public engine::Component {
public:
    static void Describe(engine::Schema<AutoLookAt>& schema);

    /// Holds the head on the target; the holds are counted.
    void SubLookAt() { ++m_nHeadLookLock; }
    void UnSubLookAt() { m_nHeadLookLock = std::max(m_nHeadLookLock - 1, 0); }
    int HeadLookLock() const { return m_nHeadLookLock; }

    float TriggerDistance = 7;
    engine::Ref<engine::Node> LookObj;
    bool isForceHeadLook = false;
    engine::Ref<engine::Node> HeadObj;
    /// Degrees.
    float HeadTriggerAngle = 70;
    float HeadRotateAngle = 40;
    /// Degrees a frame.
    float HeadSpeed = 2;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    /// The angle the head is to look at, if it is to look at all.
    std::optional<float> LookAngle() const;

    int m_nHeadLookLock = 0;
    float m_fHeadOldAngle = 0;
};
