#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "support/game/game_test.h"
#include "support/game/told_tips.h"
#include "ui/ui_mgr.h"
#include "world/scene_system.h"

/// Notes where the player is sent, in place of the scene system.
class CToldScenes final : public ISceneSystem {
public:
    static sGameSystemEntry Entry() { return {.construct = &ConstructSystem<CToldScenes, &sGameSystems::sceneSystem>}; }
    static CToldScenes& Running() { return dynamic_cast<CToldScenes&>(*Systems().sceneSystem); }

    /// The scene's record, made from its row on first request.
    CScene* GetScene(int nSceneID) override {
        auto [it, bNew] = dicScene.try_emplace(nSceneID);
        if (bNew && !it->second.Create(nSceneID)) {
            dicScene.erase(it);
            return nullptr;
        }
        return &it->second;
    }
    void BackToLaunchScene() override { listWay.push_back("launch"); }
    void ReloadGameWorld() override { listWay.push_back("reload"); }
    void LoadScene(int nSceneID, int nSpawnPointID, bool bShowLoading, bool bFadeIn, eLoadingColor eColor) override {
        listWay.push_back(fmt::format("scene {} at {}{}{}{}", nSceneID, nSpawnPointID, bShowLoading ? " loading" : "",
                                      bFadeIn ? " fading" : "", eColor == eLoadingColor::White ? " white" : " black"));
        if (onLoad) onLoad();
    }
    int GetCurrentShelterSceneID() const override { return kShelterSceneID; }
    int GetCurrentSpawnPointID() const override { return 0; }
    void SetCurrentShelterSceneID(int) override {}
    void SetAllRefreshTag(bool) override {}
    void UnloadCurScene() override {}
    void SetCurSceneID(int) override {}
    int GetCurSceneID() const override { return kShelterSceneID; }

    static constexpr int kShelterSceneID = 100;
    std::vector<std::string> listWay;
    /// Called as each scene load is asked for.
    std::function<void()> onLoad;
    std::map<int, CScene> dicScene;
};

/// The real game at home, with the tips and the travels of the player noted.
class DialogTest : public GameTest {
protected:
    DialogTest() { Arrive(); }

    /// After a restart too.
    void Arrive();
    static CToldTips& Tips() { return CToldTips::Running(); }
    static CToldScenes& Scenes() { return CToldScenes::Running(); }
    static bool IsPaused();
    static bool IsInputFree();
    /// Answers yes to the latest yes/no box.
    static void SayYes();
};
