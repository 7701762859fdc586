#pragma once

#include <memory>

#include "core/game_system.h"
#include "save/game_system_data_base.h"
#include "ui/ui_define.h"

struct sSceneConfig;

/// What the player has done with one scene.
// TODO: Create, Release, SaveToDB, LoadFromDB, SetOwn and CanShowInWorldMap, together with CSceneSystem.
class CScene final : public CGameSystemDataBase {
public:
    const std::shared_ptr<const sSceneConfig>& pConfig() const { return m_pConfig; }
    bool bArrived() const { return m_bArrived; }
    /// The scene is to be refreshed at its next visit.
    bool bIsRefreshTag() const { return m_bIsRefreshTag; }

    void RecordArrived() {
        if (!std::exchange(m_bArrived, true)) AddSaveTag();
    }
    void SetRefreshTag(bool bIsRefresh) {
        m_bIsRefreshTag = bIsRefresh;
        AddSaveTag();
    }

private:
    std::shared_ptr<const sSceneConfig> m_pConfig;
    bool m_bArrived = false;
    bool m_bIsRefreshTag = false;
};

/// Moves the player between scenes and remembers what was done with each.
class ISceneSystem : public IGameSubsystem {
public:
    /// Null when the scene table has no such row.
    virtual CScene* GetScene(int nSceneID) = 0;
    virtual void BackToLaunchScene() = 0;
    /// Plays on from the last save.
    virtual void ReloadGameWorld() = 0;
    virtual void LoadScene(int nSceneID, int nSpawnPointID, bool bShowLoading, bool bFadeIn, eLoadingColor eColor) = 0;
    virtual int GetCurrentShelterSceneID() const = 0;
    virtual int GetCurrentSpawnPointID() const = 0;
    virtual void SetCurrentShelterSceneID(int nSceneID) = 0;
    virtual void SetAllRefreshTag(bool bTag) = 0;
    virtual void UnloadCurScene() = 0;
    virtual void SetCurSceneID(int nSceneID) = 0;
    virtual int GetCurSceneID() const = 0;
};
