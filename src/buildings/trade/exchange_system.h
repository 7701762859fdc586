#pragma once

#include <vector>

#include "core/events.h"
#include "core/game_system.h"

struct sExchangeConfig;

/// The merchants' one-time offers that the player has taken. Limitless offers are never recorded; daily ones are
/// forgotten at the start of each game day.
class IExchangeSystem : public IGameSubsystem {
public:
    /// Appends an id that is not recorded yet, and announces it with `Exchange_Add` when the table has the offer.
    virtual void RecordExchange(int nExchangeID) = 0;
    virtual bool IsExchanged(int nExchangeID) const = 0;
};

/// The running ExchangeSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IExchangeSystem`'s.
class CExchangeSystem final : public IExchangeSystem, public BaseCore::IEventExecuteSink {
public:
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    void RecordExchange(int nExchangeID) override;
    bool IsExchanged(int nExchangeID) const override;

    /// The day start: forgets the daily offers, then fires `Exchange_Refresh` whatever was forgotten.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    /// In the order they were recorded, each id once.
    std::vector<int> m_listExchanged;
};
