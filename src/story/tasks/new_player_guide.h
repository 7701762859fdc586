#pragma once

#include <map>

#include "core/events.h"
#include "data/tables/equipment_config.h"
#include "save/game_system_data_base.h"
#include "story/new_guide_system.h"
#include "ui/ui_define.h"

class CEquipment;

enum class eNewGuideState { Default = 0, Trigger = 1, Finish = 2 };

/// One tutorial of the new player's guide: not yet shown, shown, then done for good.
class CNewGuideBase : public CGameSystemDataBase, public BaseCore::IEventExecuteSink {
public:
    bool Create(int nID);
    void Release() { OnRelease(); }
    void Active() { OnActive(); }
    void ShutDown() { OnShutDown(); }
    int GetID() const { return m_nID; }
    eNewGuideState GetState() const { return m_eState; }
    /// Marks the guide for saving.
    void SetState(eNewGuideState eState);
    void Trigger();
    void Finish();

protected:
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    /// Subscribes, and shows the tutorial again when it was shown but not finished.
    virtual void OnActive() {}
    virtual void OnShutDown() {}
    virtual void OnFinish() {}
    virtual void OnTrigger() = 0;

    /// Events are ignored during a two-player game.
    static bool IsIgnoringEvents();
    /// The shortcut slot of the current character, while his entity and equipment are there.
    static const CEquipment* CurrentShortcut(const engine::Any& sData);

private:
    int m_nID = 0;
    eNewGuideState m_eState = eNewGuideState::Default;
};

/// The first item put on the quick bar: shown until the shortcut slot holds something.
class CNewGuide_FirstOwnShortcut final : public CNewGuideBase {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnRelease() override { OnShutDown(); }
    void OnActive() override;
    void OnShutDown() override;
    void OnTrigger() override;
};

/// The first weapon of one kind in the shortcut slot: shown until the player closes it.
class CNewGuide_FirstEquipShortcut : public CNewGuideBase {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    CNewGuide_FirstEquipShortcut(sEquipmentConfig::eOperateType eOperate, eUIWnd eWnd)
        : m_eOperate(eOperate), m_eWnd(eWnd) {}

private:
    void OnRelease() override { OnShutDown(); }
    void OnActive() override;
    void OnShutDown() override;
    void OnTrigger() override;

    sEquipmentConfig::eOperateType m_eOperate;
    eUIWnd m_eWnd;
};

/// The first weapon for close combat.
class CNewGuide_FirstEquipShortcutNear final : public CNewGuide_FirstEquipShortcut {
public:
    CNewGuide_FirstEquipShortcutNear()
        : CNewGuide_FirstEquipShortcut(sEquipmentConfig::eOperateType::Attack_Near,
                                       eUIWnd::UI_Game_NewGuide_FirstEquipNear) {}
};

/// The first weapon that strikes from afar.
class CNewGuide_FirstEquipShortcutFar final : public CNewGuide_FirstEquipShortcut {
public:
    CNewGuide_FirstEquipShortcutFar()
        : CNewGuide_FirstEquipShortcut(sEquipmentConfig::eOperateType::Attack_Far,
                                       eUIWnd::UI_Game_NewGuide_FirstEquipFar) {}
};

/// The three tutorials, which start listening once the game world is loaded.
class CNewGuideSystem final : public INewGuideSystem, public BaseCore::IEventExecuteSink {
public:
    static constexpr int kFirstOwnShortcut = 100;
    static constexpr int kFirstEquipNear = 105;
    static constexpr int kFirstEquipFar = 110;

    CNewGuideSystem();
    ~CNewGuideSystem() override;

    bool Create() override;
    void Release() override;
    /// Only the guides that have changed are written.
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

    bool IsPassCheckPoint(eNewGuideCheckPoint eCheckPoint) const override;
    /// The guide of that id, which the system owns; null for an id that it does not have.
    CNewGuideBase* GetGuide(int nID) const;

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    std::map<int, engine::Owned<CNewGuideBase>> m_dicNewGuide;
};
