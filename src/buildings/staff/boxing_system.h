#pragma once

#include <map>

#include "core/game_system.h"
#include "save/game_system_data_base.h"

namespace DDBContent {
struct sDBNode_Boxing;
}

/// One tournament the player took part in.
class CBoxingSystemData final : public CGameSystemDataBase {
public:
    bool Create(int nOrganiseCount, int nOrganiseGameTime);
    void Release() {}
    DDBContent::sDBNode_Boxing SaveToDB() const;
    void LoadFromDB(const DDBContent::sDBNode_Boxing& node);
    void SetWinBoxingID(int nWinBoxingID);
    bool IsWin() const { return m_nWinBoxingID != 0; }

    /// The tournament's number.
    int nOrganiseCount() const { return m_nOrganiseCount; }
    /// The tournament level won, 0 for a loss.
    int nWinBoxingID() const { return m_nWinBoxingID; }
    /// Game seconds when it was held.
    int nOrganiseGameTime() const { return m_nOrganiseGameTime; }

private:
    int m_nOrganiseCount = 0;
    int m_nWinBoxingID = 0;
    int m_nOrganiseGameTime = 0;
};

/// The tournaments, by number. Callers number a new one `GetOrganiseCount() + 1`, so the first is number 2, and win
/// the levels in order.
class IBoxingSystem : public IGameSubsystem {
public:
    /// A tournament already recorded keeps its time, and takes only the new level.
    virtual void SetBoxingResult(int nOrganiseCount, int nWinBoxingID, int nOrganiseGameTime) = 0;
    /// The number of tournaments plus 1.
    virtual int GetOrganiseCount() const = 0;
    virtual bool IsWin_BoxingID(int nBoxingID) const = 0;
    virtual bool IsWin_OrganiseCount(int nOrganiseCount) const = 0;
    /// The level of the latest won tournament; 0 before the first win.
    virtual int GetLastWinBoxingID() const = 0;
    /// The game seconds of the latest tournament, won or lost; 0 before the first.
    virtual int GetLastOrganiseGameTime() const = 0;
};

/// The running BoxingSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IBoxingSystem`'s.
class CBoxingSystem final : public IBoxingSystem {
public:
    void Release() override { m_dicData.clear(); }
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    void SetBoxingResult(int nOrganiseCount, int nWinBoxingID, int nOrganiseGameTime) override;
    int GetOrganiseCount() const override;
    bool IsWin_BoxingID(int nBoxingID) const override;
    bool IsWin_OrganiseCount(int nOrganiseCount) const override;
    int GetLastWinBoxingID() const override;
    int GetLastOrganiseGameTime() const override;

private:
    std::map<int, engine::Owned<CBoxingSystemData>> m_dicData;
};
