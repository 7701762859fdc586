#pragma once

#include <initializer_list>

#include "core/messages.h"

// The framework holds sinks weakly, so a sink is also an engine::Object. One that dies is simply not called again.
namespace BaseCore {

class IEventExecuteSink {
public:
    virtual ~IEventExecuteSink() = default;
    virtual void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
};

class IEventVoteSink {
public:
    virtual ~IEventVoteSink() = default;
    /// False is no, and ends the vote.
    virtual bool OnVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
};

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
void Fire(eMSG::EVENT eEvent, const engine::Any& sData = {});
void Sub(BaseCore::IEventExecuteSink* pSink, eMSG::EVENT eEvent);
void Sub(BaseCore::IEventExecuteSink* pSink, std::initializer_list<eMSG::EVENT> listEvent);
void UnSub(BaseCore::IEventExecuteSink* pSink, eMSG::EVENT eEvent);
void UnSub(BaseCore::IEventExecuteSink* pSink, std::initializer_list<eMSG::EVENT> listEvent);

/// True when nobody says no.
bool Vote(eMSG::EVENT eEvent, const engine::Any& sData = {});
void SubVote(BaseCore::IEventVoteSink* pSink, eMSG::EVENT eEvent);
void UnSubVote(BaseCore::IEventVoteSink* pSink, eMSG::EVENT eEvent);

}  // namespace Events
