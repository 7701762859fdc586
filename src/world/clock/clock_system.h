#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "core/clock_listeners.h"
#include "core/events.h"
#include "core/game_system.h"
#include "core/timers.h"
#include "engine/base/object.h"

enum class eClockDayAndNight { Day, Night };

/// One game time, in game seconds. The readings are totals, not the parts of a clock face.
struct sGameTime {
    int m_nTimeSecond = 0;

    /// The whole time in each unit, rounded down: 90 minutes read as 1 hour.
    int seconds() const { return m_nTimeSecond; }
    int minutes() const { return seconds() / 60; }
    int hours() const { return minutes() / 60; }
    int days() const { return hours() / 24; }
    /// The hour on the clock, 0 to 23, and the minute within it.
    int hourOfDay() const { return hours() % 24; }
    int minuteOfHour() const { return minutes() % 60; }
    /// "Day 2 08:05", in the player's language.
    std::string ToString() const { return FormatString(m_nTimeSecond); }
    static std::string FormatString(int nSecond);
};

/// Owns game time: 30 game seconds for each real second, so that a day lasts 48 minutes. The counter is what listeners
/// are handed and other systems store; the displayed time, the counter less an offset the story sets, is what the
/// player sees and what decides day and night.
class IClockSystem : public IGameSubsystem {
public:
    /// Moves the counter on and tells, before it returns: each gap listener once for every whole gap crossed, then the
    /// change listeners, then the end listeners that it passes, then day or night if that has turned.
    virtual void AddGameTime(int nSeconds) = 0;
    /// Moves the displayed time against the counter. It fires no day or night event.
    virtual void AddGameTimeOffset(int nSeconds) = 0;
    /// From the displayed time to the next 06:00.
    virtual int GetNextDayGameTimeSeconds() const = 0;
    virtual sGameTime GetGameTimeReal() const = 0;
    virtual sGameTime GetGameTimeDisplay() const = 0;
    virtual eClockDayAndNight IsCurDayOrNight() const = 0;
    virtual eClockDayAndNight IsDayOrNight(int nGameTimeSeconds) const = 0;
    /// The server-anchored real time.
    virtual int GetTimeStamp() const = 0;
    virtual std::int64_t GetTimeStampMill() const = 0;

    // A second subscription of one handler and clock id replaces the first: gap and change listeners take their new
    // place by priority, an end listener only its new end time.
    virtual void SubClockGap(IClockGapHandler* pHandler, int nClockID, eClockPriority eOrder) = 0;
    virtual void UnSubClockGap(IClockGapHandler* pHandler, int nClockID) = 0;
    virtual void SubClockChange(IClockChangeHandler* pHandler, int nClockID, eClockPriority eOrder) = 0;
    virtual void UnSubClockChange(IClockChangeHandler* pHandler, int nClockID) = 0;
    /// Called once, at the first change after which the counter is past the end time.
    virtual void SubClockEnd(IClockEndHandler* pHandler, int nEndTime, int nClockID) = 0;
    virtual void UnSubClockEnd(IClockEndHandler* pHandler, int nClockID) = 0;
};

/// The running ClockSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IClockSystem`'s.
class CClockSystem final : public IClockSystem, public BaseCore::ITimerHandler {
public:
    static constexpr int m_LogicTimeUnit = kGameSecondsPerTick;
    static constexpr int m_GapTime = kGameSecondsPerGap;
    /// The day is the hours 6 to 18 of the displayed time; the night the hours 19 to 5.
    static constexpr int m_nDayStart = 6;
    static constexpr int m_nNightStart = 19;

    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;
    void OnTimer(int dwEventID) override;

    void AddGameTime(int nSeconds) override;
    void AddGameTimeOffset(int nSeconds) override;
    int GetNextDayGameTimeSeconds() const override;
    sGameTime GetGameTimeReal() const override { return {m_nGameSeconds}; }
    sGameTime GetGameTimeDisplay() const override { return {DisplaySeconds()}; }
    eClockDayAndNight IsCurDayOrNight() const override;
    eClockDayAndNight IsDayOrNight(int nGameTimeSeconds) const override;
    int GetTimeStamp() const override;
    std::int64_t GetTimeStampMill() const override;

    void SubClockGap(IClockGapHandler* pHandler, int nClockID, eClockPriority eOrder) override;
    void UnSubClockGap(IClockGapHandler* pHandler, int nClockID) override;
    void SubClockChange(IClockChangeHandler* pHandler, int nClockID, eClockPriority eOrder) override;
    void UnSubClockChange(IClockChangeHandler* pHandler, int nClockID) override;
    void SubClockEnd(IClockEndHandler* pHandler, int nEndTime, int nClockID) override;
    void UnSubClockEnd(IClockEndHandler* pHandler, int nClockID) override;

private:
    /// One subscription. While a walk runs, nodes are only marked for removal and leave the list after it, so that a
    /// callback may unsubscribe anyone, itself included, without upsetting the walk.
    template <class Handler>
    struct sClockNode {
        engine::Ref<Handler> pHandler;
        /// The handler as the object that a failure of its call is logged with.
        const engine::Object* pObject = nullptr;
        int nClockID = 0;
        int nOrderID = 0;  ///< The priority; the end time for end listeners.
        bool bRemoveFlag = false;
        int m_nLocked = 0;
        /// The walk that last called this subscription, so that renewing it inside its own call does not repeat it.
        std::uint64_t nCalledInWalk = 0;

        /// While one of its calls runs; a subscription that is removed then goes only once the call has ended.
        bool isLock() const { return m_nLocked > 0; }
    };

    using sClockGap = sClockNode<IClockGapHandler>;
    using sClockChange = sClockNode<IClockChangeHandler>;
    using sClockEnd = sClockNode<IClockEndHandler>;

    template <class Handler>
    class CClockList {
    public:
        using Node = sClockNode<Handler>;

        /// The live node of that pair. A marked node counts as absent, unless its own call is running and
        /// `bWhileCalled` asks for that case.
        Node* Find(const Handler* pHandler, int nClockID, bool bWhileCalled = false);
        /// Behind the last node of at least this priority, in place of the pair's earlier subscription.
        void Subscribe(Handler* pHandler, int nClockID, int nOrderID);
        void PushFront(Handler* pHandler, int nClockID, int nEndTime);
        void Remove(Node& node);

        /// Calls every live node once, in order, as `call(node)`; nodes added behind the current one are called too.
        template <class Call>
        void Walk(std::uint64_t nWalk, Call call);
        bool Empty() const { return m_list.empty(); }
        void Clear() { m_list.clear(); }

    private:
        void Sweep();

        std::list<Node> m_list;
        int m_nWalks = 0;
    };

    int DisplaySeconds() const { return m_nGameSeconds - m_nGameSecondOffset; }
    void CallGaps(int nOldSeconds, int nCount);
    void CallChanges(int nOldSeconds, int nNewSeconds);
    void CallEnds(int nNewSeconds);
    static void AnnounceDayOrNight(eClockDayAndNight eBefore, eClockDayAndNight eAfter);

    int m_nGameSeconds = 0;
    int m_nGameSecondOffset = 0;
    std::uint64_t m_nWalks = 0;
    CClockList<IClockGapHandler> m_listGapClock;
    CClockList<IClockChangeHandler> m_listClockChange;
    CClockList<IClockEndHandler> m_listEndClock;
};

/// Listens for the morning, and has nothing to do there yet.
class IDailySystem : public IGameSubsystem {};

/// The running DailySystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IDailySystem`'s.
class CDailySystem final : public IDailySystem, public BaseCore::IEventExecuteSink {
public:
    bool Create() override;
    void Release() override;
    void OnExecute(eMSG::EVENT, int, const engine::Any&) override {}
};
