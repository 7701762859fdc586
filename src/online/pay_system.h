#pragma once

#include "core/events.h"
#include "core/game_system.h"

/// The player's diamonds and the packages bought with them, as the game server last told. None of it is saved.
class IPaySystem : public IGameSubsystem {
public:
    /// 0, and no package, until the server has told. Each set replaces what was known and fires
    /// `Pay_Set_Diamond` or `Pay_Set_DiamondPackageList`, changed or not.
    virtual int GetDiamondNum() const = 0;
    virtual void SetDiamondNum(int nNum) = 0;
    virtual bool IsDiamondPackageOwn(int nID) const = 0;
    virtual void SetDiamondPackageList(std::vector<int> listID) = 0;
};

/// The running PaySystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IPaySystem`'s.
class CPaySystem final : public IPaySystem {
public:
    int GetDiamondNum() const override { return m_nDiamond; }
    void SetDiamondNum(int nNum) override {
        m_nDiamond = nNum;
        Events::Fire(eMSG::Pay_Set_Diamond);
    }
    bool IsDiamondPackageOwn(int nID) const override {
        return std::ranges::find(m_listPackageID, nID) != m_listPackageID.end();
    }
    void SetDiamondPackageList(std::vector<int> listID) override {
        m_listPackageID = std::move(listID);
        Events::Fire(eMSG::Pay_Set_DiamondPackageList);
    }

private:
    int m_nDiamond = 0;
    std::vector<int> m_listPackageID;
};
