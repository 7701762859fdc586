#pragma once

// The count of a listener that raises its function every so many seconds, for the story's machines and the shared
// ones alike. It raises on the first frame after the count has passed the gap; hidden with time counted, it remembers
// when, and shown again after more than a gap it raises at once, else it counts on from where it stood.
struct sRepeatingTimer {
    /// Scaled seconds.
    float m_fTimeGap = 5;
    /// The shown time counted so far.
    float m_fTimeCount = 0;
    /// When it was last hidden with time counted, in scaled seconds since the scene was loaded; 0 for never.
    float m_fLastDisableTime = 0;

    /// True when it is due to raise.
    bool Tick(float fDelta) {
        if (m_fTimeCount > m_fTimeGap) {
            m_fTimeCount = 0;
            m_fLastDisableTime = 0;
            return true;
        }
        m_fTimeCount += fDelta;
        return false;
    }
    void Disable(float fSinceSceneLoad) {
        if (m_fTimeCount > 0) m_fLastDisableTime = fSinceSceneLoad;
    }
    /// True when it is due to raise at once.
    bool Enable(float fSinceSceneLoad) {
        if (m_fLastDisableTime == 0 || fSinceSceneLoad - m_fLastDisableTime <= m_fTimeGap) return false;
        m_fTimeCount = 0;
        m_fLastDisableTime = 0;
        return true;
    }
};
