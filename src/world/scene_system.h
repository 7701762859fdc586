#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/events.h"
#include "core/game_system.h"
#include "save/game_system_data_base.h"
#include "ui/ui_define.h"

struct sSceneConfig;
namespace DDBContent {
struct sDBNode_Scene;
}

/// What the player has done with one scene. Every change marks the record, which is then saved with every save.
class CScene final : public CGameSystemDataBase {
public:
    /// False when the scene table has no row for the id.
    bool Create(int nSceneID);
    void Release() { m_pConfig = nullptr; }
    DDBContent::sDBNode_Scene SaveToDB() const;
    void LoadFromDB(const DDBContent::sDBNode_Scene& node);

    /// The scene's id and row, the row null after Release; whether the player has been there and whether it is his.
    int nSceneID() const { return m_nSceneID; }
    const std::shared_ptr<const sSceneConfig>& pConfig() const { return m_pConfig; }
    bool bArrived() const { return m_bArrived; }
    bool bOwn() const { return m_bOwn; }
    /// The scene is to be refreshed at its next visit.
    bool bIsRefreshTag() const { return m_bIsRefreshTag; }

    /// The player has been there; saved once, at the first arrival.
    void RecordArrived();
    /// Tells everyone, even when nothing changes.
    void SetOwn(bool bOwn);
    void SetRefreshTag(bool bIsRefresh);
    /// By the scene's show and hide conditions, judged for the current character.
    bool CanShowInWorldMap() const;

private:
    int m_nSceneID = 0;
    std::shared_ptr<const sSceneConfig> m_pConfig;
    bool m_bArrived = false;
    bool m_bOwn = false;
    bool m_bIsRefreshTag = false;
};

/// Moves the player between scenes and remembers what was done with each.
class ISceneSystem : public IGameSubsystem {
public:
    /// Made on first request; null when the scene table has no such row.
    virtual CScene* GetScene(int nSceneID) = 0;
    /// Leaves the game world for the first scene of the program.
    virtual void BackToLaunchScene() = 0;
    /// Plays on from the home scene of the last save.
    virtual void ReloadGameWorld() = 0;
    /// Behind the loading window unless `bShowLoading` is false, when the scene is left at once.
    virtual void LoadScene(int nSceneID, int nSpawnPointID, bool bShowLoading, bool bFadeIn, eLoadingColor eColor) = 0;
    virtual int GetCurrentShelterSceneID() const = 0;
    /// The spawn point given with the last load; 0 after a reload.
    virtual int GetCurrentSpawnPointID() const = 0;
    /// Only to a scene that the table has.
    virtual void SetCurrentShelterSceneID(int nSceneID) = 0;
    virtual void SetAllRefreshTag(bool bTag) = 0;
    /// Tears the current scene down without loading another.
    virtual void UnloadCurScene() = 0;
    virtual void SetCurSceneID(int nSceneID) = 0;
    virtual int GetCurSceneID() const = 0;
};

/// The id of the scene being played, or 0 while no scene system runs.
int CurrentSceneID();
/// The table row of that scene, or null when the id has none.
std::shared_ptr<const sSceneConfig> CurrentSceneConfig();

/// The running SceneSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `ISceneSystem`'s.
class CSceneSystem final : public ISceneSystem, public BaseCore::IEventExecuteSink {
public:
    /// The home scene of a game that has set none.
    static constexpr int kDefaultShelterSceneID = 101;
    static constexpr char kEmptySceneName[] = "temp";
    static constexpr char kLaunchSceneName[] = "LaunchScene";

    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    CScene* GetScene(int nSceneID) override;
    void BackToLaunchScene() override;
    void ReloadGameWorld() override;
    void LoadScene(int nSceneID, int nSpawnPointID, bool bShowLoading, bool bFadeIn, eLoadingColor eColor) override;
    int GetCurrentShelterSceneID() const override;
    int GetCurrentSpawnPointID() const override { return m_nCurrentSpawnPointID; }
    void SetCurrentShelterSceneID(int nSceneID) override;
    void SetAllRefreshTag(bool bTag) override;
    void UnloadCurScene() override;
    void SetCurSceneID(int nSceneID) override;
    int GetCurSceneID() const override { return m_nCurrentSceneID; }

    /// The engine scene of the last scene that the system began to load; empty before the first.
    const std::string& GetCurrentLoadSceneName() const { return m_szCurrentLoadSceneName; }

private:
    struct sLoadRequest {
        int nSceneID = 0;
        int nSpawnPointID = 0;
        bool bFadeIn = false;
        eLoadingColor eColor = eLoadingColor::White;
    };

    void ExLoadScene(const engine::Any& receiptData);
    void OnReloadGameWorld(const engine::Any& receiptData);
    void OnBackToLaunchScene(const engine::Any& receiptData);
    /// Covers the screen and then calls back, holding one lock on the window; false when the callback would not run.
    bool ShowLoading(sLoadRequest request, void (CSceneSystem::*onCovered)(const engine::Any&));
    static void LeaveCurrentScene();
    void RunPendingLoad();

    std::map<int, engine::Owned<CScene>> m_dicScene;
    int m_nCurrentShelterSceneID = -1;
    int m_nDBShelterSceneID = kDefaultShelterSceneID;
    int m_nCurrentSpawnPointID = 0;
    int m_nCurrentSceneID = 0;
    std::string m_szCurrentLoadSceneName;
    std::string m_szCurrentShelterSceneName;
    /// From an accepted load until the next scene's manager starts.
    bool m_bLeavingScene = false;
    /// A load asked for while the last one's window was still on screen.
    std::optional<sLoadRequest> m_pendingLoad;
};
