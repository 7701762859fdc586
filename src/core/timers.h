#pragma once

#include <string_view>

// The framework holds handlers weakly, so a handler is also an engine::Object. One that dies is not called again.
namespace BaseCore {

/// Hears its own timers of the timer axis.
class ITimerHandler {
public:
    virtual ~ITimerHandler() = default;
    /// Once each time a timer of this handler runs out; `dwEventID` is the id it was set with.
    virtual void OnTimer(int dwEventID) = 0;
};

/// Is called once a frame while it is subscribed.
class IFrameHandler {
public:
    virtual ~IFrameHandler() = default;
    /// `fDt` is the frame's scaled seconds.
    virtual void OnFrameCallback(float fDt) = 0;
};

}  // namespace BaseCore

/// The client root's timer axis, which runs on scaled time. Only subscribing creates the root.
namespace Timers {

/// These give false while the handler has a timer of that id, also inside that timer's last call. The description
/// names the timer in the axis's own records.
bool Once(BaseCore::ITimerHandler* pHandler, int nID, float fSeconds, std::string_view szDescription = {});
/// A count of 0 repeats for ever.
bool Repeat(BaseCore::ITimerHandler* pHandler, int nID, float fSeconds, int nCallTimes = 0,
            std::string_view szDescription = {});
/// Nothing when the handler has no timer of that id.
void Cancel(BaseCore::ITimerHandler* pHandler, int nID);

}  // namespace Timers

/// The client root's frame engine. Only subscribing creates the root.
namespace Frames {

/// A count of 0 calls the handler every frame for ever.
void Sub(BaseCore::IFrameHandler* pHandler, int nCount = 0);
/// Nothing for a handler that is not subscribed; safe inside its own call.
void UnSub(BaseCore::IFrameHandler* pHandler);

}  // namespace Frames
