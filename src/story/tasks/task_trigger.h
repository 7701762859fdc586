#pragma once

#include <string>

#include "core/events.h"
#include "data/tables/task_config.h"
#include "engine/base/object.h"

class CTask;

/// One goal of a task. It listens to its event while its task is accepted; its progress is counted by the task
/// system under the goal's row id, so that tasks naming the same goal share it.
class CTaskTrigger : public engine::Object, public BaseCore::IEventExecuteSink {
public:
    /// False when either is missing or the row's parameters do not parse.
    bool Create(CTask* pOwner, ConfigPtr<sTaskTriggerConfig> pConfig);
    void Release();
    void Active() { OnActive(); }
    void ShutDown() { OnShutDown(); }
    /// Its counter back to 0.
    void Recycle();
    int GetConfigID() const { return m_pConfig ? m_pConfig->nID : 0; }

    /// By default, the counter has reached the row's target.
    virtual bool IsReach() const;
    /// The goal's text for the task tracker; empty hides the goal.
    virtual std::string GetDesc() const;

protected:
    virtual bool OnCreate() = 0;
    virtual void OnRelease() = 0;
    virtual void OnActive() = 0;
    virtual void OnShutDown() = 0;

    int Counter() const;
    /// Adds to the counter, then tells the task.
    void TriggerOnce(int nAdded);
    void Trigger();
    /// Parses a parameter, logging the row when it fails.
    bool ParseParam(const std::string& szParam, int& nValue) const;

    const sTaskTriggerConfig& Config() const { return *m_pConfig; }

private:
    CTask* m_pOwner = nullptr;
    ConfigPtr<sTaskTriggerConfig> m_pConfig;
};

/// A goal that listens to one event and holds nothing of its own to release.
class CTaskTrigger_Listening : public CTaskTrigger {
protected:
    explicit CTaskTrigger_Listening(eMSG::EVENT eEvent) : m_eEvent(eEvent) {}
    void OnRelease() override { OnShutDown(); }
    void OnActive() override { Events::Sub(this, m_eEvent); }
    void OnShutDown() override { Events::UnSub(this, m_eEvent); }

private:
    eMSG::EVENT m_eEvent;
};

/// A scene machine in one state; reached while its saved state is that state.
class CTaskTrigger_FSMState final : public CTaskTrigger_Listening {
public:
    CTaskTrigger_FSMState() : CTaskTrigger_Listening(eMSG::FSM_ChangeState) {}
    bool IsReach() const override;
    /// The custom id of the scene machine that is to reach the state.
    int GetCustomID() const { return m_nCustomID; }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    bool OnCreate() override;
    int m_nCustomID = 0;
    int m_nStateID = 0;
};

/// The player entering a numbered area.
class CTaskTrigger_ColliderArea final : public CTaskTrigger_Listening {
public:
    CTaskTrigger_ColliderArea() : CTaskTrigger_Listening(eMSG::Task_EnterColliderArea) {}
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    bool OnCreate() override;
    int m_nColliderID = 0;
};

/// A scene owned; reached while it is.
class CTaskTrigger_SceneOwn final : public CTaskTrigger_Listening {
public:
    CTaskTrigger_SceneOwn() : CTaskTrigger_Listening(eMSG::Scene_ChangeOwnState) {}
    bool IsReach() const override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    bool OnCreate() override;
    int m_nSceneID = 0;
};

/// Carrying a number of an item in the bag; reached while the bag holds them.
class CTaskTrigger_Material final : public CTaskTrigger_Listening {
public:
    CTaskTrigger_Material() : CTaskTrigger_Listening(eMSG::Container_Change) {}
    bool IsReach() const override;
    /// The item that the bag is to hold.
    int GetMaterialID() const { return m_nMaterialID; }
    std::string GetDesc() const override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    bool OnCreate() override;
    void OnActive() override;
    int Held() const;
    /// Says, as the bag gains the item while the goal is not reached, how many more are wanted and where they are had.
    void TellWhatIsShort(int nHeld) const;
    int m_nMaterialID = 0;
    /// What the bag held at the last change that the goal saw, so that only gains are told.
    int m_nHeldBefore = 0;
};

/// Making a number of an item.
class CTaskTrigger_Make final : public CTaskTrigger_Listening {
public:
    CTaskTrigger_Make() : CTaskTrigger_Listening(eMSG::Make) {}
    /// The item that is to be made.
    int GetMaterialID() const { return m_nMakeMaterialID; }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    bool OnCreate() override;
    int m_nMakeMaterialID = 0;
};

/// Wearing an item; reached while it is worn.
class CTaskTrigger_Equiped final : public CTaskTrigger_Listening {
public:
    CTaskTrigger_Equiped() : CTaskTrigger_Listening(eMSG::Equipment_Change) {}
    bool IsReach() const override;
    /// The item that is to be taken in hand.
    int GetMaterialID() const { return m_nMaterialID; }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    bool OnCreate() override;
    int m_nMaterialID = 0;
};

/// Seeing a number of units of one kind die, by anyone's hand.
class CTaskTrigger_KillUnitByConfigID final : public CTaskTrigger_Listening {
public:
    CTaskTrigger_KillUnitByConfigID() : CTaskTrigger_Listening(eMSG::Fight_Dead) {}
    std::string GetDesc() const override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    bool OnCreate() override;
    int m_nConfigID = 0;
};

/// Makes the goal of a task-trigger row.
class CTaskTriggerFactory {
public:
    /// Null for a missing row, a kind without a class or parameters that do not parse.
    static engine::Owned<CTaskTrigger> GetTrigger(CTask* pTask, int nTriggerID);
};
