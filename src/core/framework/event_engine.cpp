/*
 * Delivers events to subscribers over separate channels that share one template, which keeps a
 * linked list of nodes for each pair of event and source. Firing walks the source's own list and
 * then the list of source 0. Each node counts the calls running in it, so a removal during a call
 * only flags the node, and a later step of a walk or sweep unlinks it once the count is back to
 * zero. That is what keeps the iterators of running and nested walks valid.
 */
#include "core/framework/event_engine.h"

#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"

namespace BaseCore {

// The source fills the upper half of the key and the event is added below it, so no two pairs
// share a key: source 2 with event 5 gives 2 * 4294967296 + 5 = 8589934597.
template <class Sink>
std::int64_t CEventBase<Sink>::hash_value(eMSG::EVENT eEvent, int dwSrcID) {
    return (std::int64_t{dwSrcID} << 32) + static_cast<int>(eEvent);
}

// Sweeps the whole list, so nodes flagged earlier are unlinked too once no call holds them. The
// answer says whether a node matched, not whether it is already gone.
template <class Sink>
template <class Predicate>
bool CEventBase<Sink>::Remove(EventList& list, Predicate matches) {
    bool bFound = false;
    for (auto node = list.begin(); node != list.end();) {
        if (matches(*node)) bFound = node->bRemove = true;
        node = node->bRemove && node->m_nLocked == 0 ? list.erase(node) : std::next(node);
    }
    return bFound;
}

template <class Sink>
void CEventBase<Sink>::Release() {
    for (auto& [nKey, list] : m_DicEventList) Remove(list, [](const EventNode&) { return true; });
}

template <class Sink>
bool CEventBase<Sink>::Sub(Sink* pSink, eMSG::EVENT eEvent, int dwSrcID, std::string_view szLog,
                           std::optional<int> ePriority) {
    const engine::Ref<Sink> sink = pSink;
    EventList& list = m_DicEventList[hash_value(eEvent, dwSrcID)];
    // Nodes whose sink no longer exists are dropped here, so a dead subscriber does not pile up in
    // a list that is seldom fired.
    Remove(list, [](const EventNode& node) { return !node.pSink; });
    if (!sink || std::ranges::any_of(list, [&](const EventNode& node) { return node.pSink == sink; })) return false;

    // The new node goes before the first one of greater priority, hence behind its equals: with 1,
    // 3, 3 listed, a 2 lands after the 1 and another 3 at the end. Without a priority the test
    // holds at once, which gives the head.
    const auto comesLater = [&](const EventNode& node) { return !ePriority || node.ePriority > *ePriority; };
    const auto place = std::ranges::find_if(list, comesLater);
    list.insert(place, {ePriority.value_or(kNoPriority), sink, std::string(szLog)});
    return true;
}

template <class Sink>
bool CEventBase<Sink>::UnSub(Sink* pSink, eMSG::EVENT eEvent, int dwSrcID) {
    const engine::Ref<Sink> sink = pSink;
    const auto found = m_DicEventList.find(hash_value(eEvent, dwSrcID));
    if (found == m_DicEventList.end()) return false;
    return Remove(found->second, [&](const EventNode& node) { return node.pSink == sink; });
}

template <class Sink>
bool CEventBase<Sink>::FireEvent(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    // Source 0 has just the one list, so it skips this step and its sinks are not called twice. A
    // false from the source's own list ends the event here.
    if (dwSrcID != 0 && !Fire(hash_value(eEvent, dwSrcID), eEvent, dwSrcID, sData)) return false;
    return Fire(hash_value(eEvent, 0), eEvent, dwSrcID, sData);
}

template <class Sink>
bool CEventBase<Sink>::Fire(std::int64_t nKey, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    const auto found = m_DicEventList.find(nKey);
    if (found == m_DicEventList.end()) return true;

    // The reference outlives subscriptions made by a sink, because an unordered_map keeps its
    // elements in place when it grows.
    EventList& list = found->second;
    bool bGoOn = true;
    for (auto node = list.begin(); bGoOn && node != list.end();) {
        if (!node->pSink) node->bRemove = true;
        if (!node->bRemove) {
            ++node->m_nLocked;
            // The count also drops when the sink throws; otherwise the node could never be
            // unlinked.
            const engine::ScopeExit unlock([node] { --node->m_nLocked; });
            bGoOn = Call(*node->pSink, eEvent, dwSrcID, sData);
        }
        // The successor is read after the call, so a node that the sink inserted further on is
        // still reached in this walk, while one put at the head is not.
        node = node->bRemove && node->m_nLocked == 0 ? list.erase(node) : std::next(node);
    }
    return bGoOn;
}

// The template's bodies are visible only in this file, so they are instantiated here for the sink
// types in use.
template class CEventBase<IEventExecuteSink>;
template class CEventBase<IEventVoteSink>;
template class CEventBase<IEventInterceptSink>;

bool CEventExecoute::Call(IEventExecuteSink& sink, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    // The failing sink is named, and the failure goes on to whoever fired the event, whose guard logs it: the sinks
    // after it in the list are not called.
    try {
        sink.OnExecute(eEvent, dwSrcID, sData);
    } catch (...) {
        engine::LogInfo("事件回调出现报错：{},{}", eMSG::NameOf(eEvent), engine::TypeName(typeid(sink)));
        throw;
    }
    return true;
}

bool CEventVote::Call(IEventVoteSink& sink, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    return sink.OnVote(eEvent, dwSrcID, sData);
}

bool CEventIntercept::Fire(std::int64_t nKey, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    // The walk's answer is dropped, since FireEvent would take false as a reason to leave out the
    // list of source 0.
    CEventBase::Fire(nKey, eEvent, dwSrcID, sData);
    return true;
}

bool CEventIntercept::Call(IEventInterceptSink& sink, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    return sink.OnIntercept(eEvent, dwSrcID, sData);
}

bool CEventEngine::Create() {
    Release();
    return true;
}

void CEventEngine::Release() {
    m_EventExecoute.Release();
    m_EventVote.Release();
}

bool CEventEngine::FireVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    return m_EventVote.FireEvent(eEvent, dwSrcID, sData);
}

void CEventEngine::FireExecoute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    m_EventExecoute.FireEvent(eEvent, dwSrcID, sData);
}

void CEventEngine::FireIntercept(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    m_EventIntercept.FireEvent(eEvent, dwSrcID, sData);
}

bool CEventEngine::SubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent, int dwSrcID, std::string_view szLog) {
    return m_EventVote.Sub(pSink, eEvent, dwSrcID, szLog);
}

bool CEventEngine::UnSubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent, int dwSrcID) {
    return m_EventVote.UnSub(pSink, eEvent, dwSrcID);
}

bool CEventEngine::SubExecoute(IEventExecuteSink* pSink, eMSG::EVENT eEvent, int dwSrcID, std::string_view szLog) {
    return m_EventExecoute.Sub(pSink, eEvent, dwSrcID, szLog);
}

bool CEventEngine::UnSubExecoute(IEventExecuteSink* pSink, eMSG::EVENT eEvent, int dwSrcID) {
    return m_EventExecoute.UnSub(pSink, eEvent, dwSrcID);
}

bool CEventEngine::SubIntercept(int ePrioritye, IEventInterceptSink* pSink, eMSG::EVENT eEvent, int dwSrcID,
                                std::string_view szLog) {
    return m_EventIntercept.Sub(pSink, eEvent, dwSrcID, szLog, ePrioritye);
}

bool CEventEngine::UnSubIntercept(IEventInterceptSink* pSink, eMSG::EVENT eEvent, int dwSrcID) {
    return m_EventIntercept.UnSub(pSink, eEvent, dwSrcID);
}

}  // namespace BaseCore
