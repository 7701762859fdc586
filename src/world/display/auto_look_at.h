#pragma once

#include "engine/scene/component.h"

/// Turns a head toward a look target while someone holds a lock on it. The lock is a count, so that callers may
/// overlap.
// TODO: the head turning itself, its fields and its checks.
class AutoLookAt final : public engine::Component {
public:
    void SubLookAt() { ++m_nHeadLookLock; }
    /// Not below 0.
    void UnSubLookAt() {
        if (m_nHeadLookLock > 0) --m_nHeadLookLock;
    }
    int HeadLookLock() const { return m_nHeadLookLock; }

private:
    int m_nHeadLookLock = 0;
};
