#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/events.h"
#include "engine/base/object.h"

namespace BaseCore {

/// Tells subscribers what has happened. Those of the firing source come before those of source 0, and the newest comes
/// first. Subscribing twice, or unsubscribing a stranger, gives false. A sink's exception reaches the firer.
class IEventEngine {
public:
    virtual ~IEventEngine() = default;
    virtual bool Create() = 0;
    virtual void Release() = 0;
    virtual bool FireVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
    virtual void FireExecoute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
    virtual void FireIntercept(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;
    virtual bool SubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent, int dwSrcID, std::string_view szLog = {}) = 0;
    virtual bool UnSubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent, int dwSrcID) = 0;
    virtual bool SubExecoute(IEventExecuteSink* pSink, eMSG::EVENT eEvent, int dwSrcID,
                             std::string_view szLog = {}) = 0;
    virtual bool UnSubExecoute(IEventExecuteSink* pSink, eMSG::EVENT eEvent, int dwSrcID) = 0;
    /// Intercept sinks run by ascending priority, and among equals the oldest first.
    virtual bool SubIntercept(int ePrioritye, IEventInterceptSink* pSink, eMSG::EVENT eEvent, int dwSrcID,
                              std::string_view szLog = {}) = 0;
    virtual bool UnSubIntercept(IEventInterceptSink* pSink, eMSG::EVENT eEvent, int dwSrcID) = 0;
};

/// The lists of one channel, and the walk that lets sinks come and go while they are being called.
template <class Sink>
class CEventBase {
public:
    static constexpr int kNoPriority = INT32_MIN;

    virtual ~CEventBase() = default;
    /// Lets go of every sink of the channel at once.
    void Release();
    /// Without a priority the sink goes to the head of its list.
    bool Sub(Sink* pSink, eMSG::EVENT eEvent, int dwSrcID, std::string_view szLog, std::optional<int> ePriority = {});
    bool UnSub(Sink* pSink, eMSG::EVENT eEvent, int dwSrcID);
    bool FireEvent(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData);

protected:
    /// Calls the sinks of one list until one answers false, and says whether none did.
    virtual bool Fire(std::int64_t nKey, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData);

private:
    struct EventNode {
        int ePriority = kNoPriority;
        engine::Ref<Sink> pSink;
        std::string szLog;
        bool bRemove = false;
        int m_nLocked = 0;
    };
    using EventList = std::list<EventNode>;

    static std::int64_t hash_value(eMSG::EVENT eEvent, int dwSrcID);
    /// Flags the nodes that match, and unlinks those of them that are not being called.
    template <class Predicate>
    static bool Remove(EventList& list, Predicate matches);
    virtual bool Call(Sink& sink, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) = 0;

    /// Lists are never erased: a walk may be standing in any of them.
    std::unordered_map<std::int64_t, EventList> m_DicEventList;
};

/// The execute channel: every sink of the event hears it. A sink's exception is logged with the sink's class and goes
/// on to the firer, and the sinks after it are not called.
class CEventExecoute final : public CEventBase<IEventExecuteSink> {
    bool Call(IEventExecuteSink& sink, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
};

/// The vote channel: the walk stops at the first sink that says no, and that is the vote; with no sink it is yes.
class CEventVote final : public CEventBase<IEventVoteSink> {
    bool Call(IEventVoteSink& sink, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
};

/// The intercept channel: in each list the walk stops at the first sink that answers false, and the list for all
/// sources is walked even when the source's own list was stopped.
class CEventIntercept final : public CEventBase<IEventInterceptSink> {
    bool Fire(std::int64_t nKey, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    bool Call(IEventInterceptSink& sink, eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
};

/// The game's event engine, the three channels behind one interface. Creating and releasing it empties the lists of
/// the execute and vote channels.
class CEventEngine final : public IEventEngine {
public:
    bool Create() override;
    void Release() override;
    bool FireVote(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void FireExecoute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void FireIntercept(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    bool SubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent, int dwSrcID, std::string_view szLog = {}) override;
    bool UnSubVote(IEventVoteSink* pSink, eMSG::EVENT eEvent, int dwSrcID) override;
    bool SubExecoute(IEventExecuteSink* pSink, eMSG::EVENT eEvent, int dwSrcID, std::string_view szLog = {}) override;
    bool UnSubExecoute(IEventExecuteSink* pSink, eMSG::EVENT eEvent, int dwSrcID) override;
    bool SubIntercept(int ePrioritye, IEventInterceptSink* pSink, eMSG::EVENT eEvent, int dwSrcID,
                      std::string_view szLog = {}) override;
    bool UnSubIntercept(IEventInterceptSink* pSink, eMSG::EVENT eEvent, int dwSrcID) override;

private:
    CEventVote m_EventVote;
    CEventExecoute m_EventExecoute;
    CEventIntercept m_EventIntercept;
};

}  // namespace BaseCore
