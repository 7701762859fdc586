#pragma once

#include <map>

#include "core/clock_listeners.h"
#include "core/events.h"
#include "core/game_system.h"

/// A baited trap: which bait lies in it, and since when.
struct sHuntData {
    int nHuntID = 0;
    int nBaitID = 0;         ///< The bait's material id.
    int nStartGameTime = 0;  ///< Game seconds of the clock's counter when the bait was laid.
};

/// The baited traps, by the trap's hunt id.
class IHuntSystem : public IGameSubsystem {
public:
    /// False, leaving the record alone, when there is no such hunt.
    virtual bool GetHuntData(int nHuntID, sHuntData& data) const = 0;
    /// Replaces the trap's earlier hunt, if any.
    virtual void AddHunt(int nHuntID, int nBaitID, int nStartGameTime) = 0;
    virtual void RemoveHunt(int nHuntID) = 0;
};

/// The running HuntSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IHuntSystem`'s.
class CHuntSystem final : public IHuntSystem {
public:
    void Release() override { m_dicHuntData.clear(); }
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    bool GetHuntData(int nHuntID, sHuntData& data) const override;
    void AddHunt(int nHuntID, int nBaitID, int nStartGameTime) override;
    void RemoveHunt(int nHuntID) override;

private:
    std::map<int, sHuntData> m_dicHuntData;
};

/// The hunter who, once taken on, goes out each morning and is back with a day's catch at the return hour.
class IHunterSystem : public IGameSubsystem {
public:
    /// Today's catch has been handed over, or there is none today.
    virtual bool IsFinish() const = 0;
    virtual void SetFinish(bool bFinish) = 0;
    /// He has been taken on.
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool bActive) = 0;
    /// No day has begun since he was taken on.
    virtual bool IsFirstDay() const = 0;
};

/// The running HunterSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IHunterSystem`'s.
class CHunterSystem final : public IHunterSystem, public BaseCore::IEventExecuteSink, public IClockChangeHandler {
public:
    /// He is out hunting from 06:00 until this hour.
    static constexpr int kHuntStartHour = 6;

    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    bool IsFinish() const override { return m_bIsFinish; }
    void SetFinish(bool bFinish) override { m_bIsFinish = bFinish; }
    bool IsActive() const override { return m_bIsActive; }
    void SetActive(bool bActive) override { m_bIsActive = bActive; }
    bool IsFirstDay() const override { return m_bIsFirstDay; }

    /// Each morning starts a new outing.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    /// Announces his return once a day, at the first change at or past the return hour of the displayed time.
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;

private:
    bool m_bIsFinish = false;
    bool m_bIsActive = false;
    bool m_bIsFirstDay = true;
    bool m_bNotify = false;
};
