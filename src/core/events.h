#pragma once

#include <initializer_list>

#include "core/messages.h"

// The framework holds sinks weakly, so a sink is also an engine::Object. One that dies is simply not called again.
namespace BaseCore {

/// Hears the events it subscribed to, after they have happened.
class IEventExecuteSink {
public:
    virtual ~IEventExecuteSink() = default;
    /// Runs inside `Fire`, in subscription order; `sData` is what the firer passed, empty or of another type when it
    /// passed nothing. An exception here stops the sinks after it and goes on to the firer.
    virtual void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
};

/// Is asked before something happens whether it may.
class IEventVoteSink {
public:
    virtual ~IEventVoteSink() = default;
    /// False is no, and ends the vote.
    virtual bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
};

/// Sees an event before the others in its list, in order of priority, and may keep it from them.
class IEventInterceptSink {
public:
    virtual ~IEventInterceptSink() = default;
    /// False keeps the event from the rest of this sink's list.
    virtual bool OnIntercept(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
};

}  // namespace BaseCore

/// The client root's event engine, for source 0. Only subscribing creates the root; the rest is safe at tear-down.
namespace Events {

/// `Events::Fire(eMSG::Make, eMSG::sMake{nID, nNum})`; the sink reads `sData.Get<eMSG::sMake>()`.
/// Calls the sinks at once, before it returns. A sink that subscribes or leaves during the call is heard from the next
/// one, and one that is gone is skipped.
void Fire(eMSG::EVENT eEvent, const engine::Any& sData = {});
/// Adds the sink at the end of the event's list; a sink already on it, or a null one, is not added twice.
void Sub(BaseCore::IEventExecuteSink* pSink, eMSG::EVENT eEvent);
void Sub(BaseCore::IEventExecuteSink* pSink, std::initializer_list<eMSG::EVENT> listEvent);
/// Takes the sink off the list; nothing when it is not on it. Safe inside `Fire` and at tear-down.
void UnSub(BaseCore::IEventExecuteSink* pSink, eMSG::EVENT eEvent);
void UnSub(BaseCore::IEventExecuteSink* pSink, std::initializer_list<eMSG::EVENT> listEvent);

/// True when nobody says no, and with no voters; the first no ends the asking.
bool Vote(eMSG::EVENT eEvent, const engine::Any& sData = {});
/// As `Sub` and `UnSub`, for the voters.
void SubVote(BaseCore::IEventVoteSink* pSink, eMSG::EVENT eEvent);
void UnSubVote(BaseCore::IEventVoteSink* pSink, eMSG::EVENT eEvent);

}  // namespace Events
