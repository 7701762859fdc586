#include "core/framework/timer_axis.h"
#include "engine/base/random.h"
#include "figure.h"

namespace {

constexpr int kCrowd = 10000;
/// A second of frames.
constexpr int kFramesPerRun = 60;
constexpr float kFrameSeconds = 1.0f / 60;
/// Longer than the whole measurement, so that the crowd only waits.
constexpr float kShortestWait = 300;
constexpr float kLongestWait = 719;

struct CIdleHandler final : engine::Object, BaseCore::ITimerHandler {
    void OnTimer(int /*dwEventID*/) override {}
};

/// A timer axis that advances a second at each run, with this many timers waiting on it.
class CWaitingAxis {
public:
    explicit CWaitingAxis(int nWaiting) {
        m_axis.Create();
        engine::Random random(1);
        for (int nID = 0; nID < nWaiting; ++nID) {
            m_axis.SubTimer(nID, random.Float(kShortestWait, kLongestWait), &m_handler, 1);
        }
    }

    void PassASecond() {
        for (int i = 0; i < kFramesPerRun; ++i) m_axis.CheckTimer(kFrameSeconds);
    }

private:
    CIdleHandler m_handler;
    BaseCore::CTimerAxis m_axis;
};

/// A check visits the slots that the frame passes, so timers that wait elsewhere on the wheel cost nothing.
double CrowdedTimerAxis() {
    CWaitingAxis crowded(kCrowd), empty(0);
    return RatioOfMedians({[&] { crowded.PassASecond(); }}, {[&] { empty.PassASecond(); }});
}

}  // namespace

std::vector<Figure> FrameworkFigures() {
    return {{"timers_crowded_vs_empty", 2, CrowdedTimerAxis}};
}
