#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/timers.h"
#include "engine/base/object.h"

namespace BaseCore {

/// Calls handlers after a delay. The next delay runs from each call, so lateness is not made up.
class ITimerAxis {
public:
    virtual ~ITimerAxis() = default;
    virtual bool Create() = 0;
    virtual void Release() = 0;
    /// `fTime` is in seconds; a count of 0 or less is for ever. False while the handler has a timer of that id.
    virtual bool SubTimer(int nID, float fTime, ITimerHandler* handler, int nCallTimes,
                          std::string_view szLog = {}) = 0;
    /// False only when the handler has no timers at all.
    virtual bool UnSubTimer(int nID, ITimerHandler* handler) = 0;
    /// Advances by `fDt` seconds. A handler's failure is logged with its class, and the other due timers are still
    /// called.
    virtual void CheckTimer(float fDt) = 0;
};

/// Times are in milliseconds.
struct sTimer {
    int dwTimerID = 0;
    engine::Ref<ITimerHandler> handler;
    /// The handler as the object that a failure of its call is logged with.
    const engine::Object* pObject = nullptr;
    int dwInterval = 0;
    int dwCallTimes = 0;
    std::int64_t dwLastCallTick = 0;
    int dwGridIndex = 0;
    std::string debugInfo;
    bool bRemove = false;
    int m_nLocked = 0;
};

/// A timing wheel: a check costs as much as the slots that it passes, however many timers there are.
class CTimerAxis final : public ITimerAxis {
public:
    static constexpr int CHECK_FREQUENCY = 16;
    static constexpr int TIME_GRID = 16;
    static constexpr int TIME_AXIS_LENGTH = 720000;
    static constexpr int ARRAY_LENGTH = TIME_AXIS_LENGTH / TIME_GRID;

    bool Create() override;
    void Release() override;
    bool SubTimer(int nID, float fTime, ITimerHandler* handler, int nCallTimes, std::string_view szLog = {}) override;
    bool UnSubTimer(int nID, ITimerHandler* handler) override;
    void CheckTimer(float fDt) override;

private:
    using Timer = std::list<sTimer>::iterator;

    void VisitSlot(int nSlot);
    void AfterCall(Timer timer);
    void Remove(Timer timer);

    std::map<engine::ObjectId, std::vector<Timer>> m_DicTimer;
    std::vector<std::list<sTimer>> m_TimerAxis;
    std::int64_t m_dwLastCheckTick = 0;
    std::int64_t m_dwCurTime = 0;
};

}  // namespace BaseCore
