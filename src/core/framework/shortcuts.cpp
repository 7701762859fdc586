/*
 * Short forms that pass events, timers and frame callbacks on to the services of the client root,
 * with source 0 for events. Subscribing goes through Instance, while firing, voting and
 * unsubscribing use Find and do nothing when there is no root, so objects that outlive it can
 * still sign off.
 */
#include "core/client_global.h"
#include "core/framework/event_engine.h"
#include "core/framework/frame_engine.h"
#include "core/framework/timer_axis.h"

using namespace BaseCore;

void Events::Fire(eMSG::EVENT eEvent, const engine::Any& sData) {
    if (auto* pRoot = CClientGlobal::Find()) pRoot->GetEventSystem().FireExecoute(eEvent, 0, sData);
}

void Events::Sub(IEventExecuteSink* pSink, eMSG::EVENT eEvent) {
    CClientGlobal::Instance().GetEventSystem().SubExecoute(pSink, eEvent, 0);
}

void Events::Sub(IEventExecuteSink* pSink, std::initializer_list<eMSG::EVENT> listEvent) {
    // Each event is subscribed on its own, so one that the sink already has is refused without
    // holding up the rest.
    for (const eMSG::EVENT eEvent : listEvent) Sub(pSink, eEvent);
}

void Events::UnSub(IEventExecuteSink* pSink, eMSG::EVENT eEvent) {
    if (auto* pRoot = CClientGlobal::Find()) pRoot->GetEventSystem().UnSubExecoute(pSink, eEvent, 0);
}

void Events::UnSub(IEventExecuteSink* pSink, std::initializer_list<eMSG::EVENT> listEvent) {
    for (const eMSG::EVENT eEvent : listEvent) UnSub(pSink, eEvent);
}

bool Events::Vote(eMSG::EVENT eEvent, const engine::Any& sData) {
    auto* pRoot = CClientGlobal::Find();
    // Without a root the vote is yes, the same answer as that of an event nobody has subscribed
    // to.
    return !pRoot || pRoot->GetEventSystem().FireVote(eEvent, 0, sData);
}

void Events::SubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent) {
    CClientGlobal::Instance().GetEventSystem().SubVote(pSink, eEvent, 0);
}

void Events::UnSubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent) {
    if (auto* pRoot = CClientGlobal::Find()) pRoot->GetEventSystem().UnSubVote(pSink, eEvent, 0);
}

bool Timers::Once(ITimerHandler* pHandler, int nID, float fSeconds, std::string_view szDescription) {
    // A single call is a repeat with a count of 1, so it shares the rule on ids: false while the
    // handler has a timer of that id.
    return Repeat(pHandler, nID, fSeconds, 1, szDescription);
}

bool Timers::Repeat(ITimerHandler* pHandler, int nID, float fSeconds, int nCallTimes, std::string_view szDescription) {
    return CClientGlobal::Instance().GetTimerAxis().SubTimer(nID, fSeconds, pHandler, nCallTimes, szDescription);
}

void Timers::Cancel(ITimerHandler* pHandler, int nID) {
    if (auto* pRoot = CClientGlobal::Find()) pRoot->GetTimerAxis().UnSubTimer(nID, pHandler);
}

void Frames::Sub(IFrameHandler* pHandler, int nCount) {
    CClientGlobal::Instance().GetFrameEngine().SubEngineCallback(pHandler, nCount);
}

void Frames::UnSub(IFrameHandler* pHandler) {
    if (auto* pRoot = CClientGlobal::Find()) pRoot->GetFrameEngine().UnSubEngineCallback(pHandler);
}
