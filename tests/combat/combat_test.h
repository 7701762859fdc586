#pragma once

#include <fmt/format.h>

#include "combat/entity.h"
#include "core/client_global.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

/// The game world entered, in an arena whose children a test names.
class CombatTest : public GameTest {
protected:
    CombatTest() { CClientGlobal::Instance().EnterGameWorld(); }

    /// A scene with its manager, listed first, and these other children (in block form), launched.
    void LoadArena(std::string_view szChildren) {
        const std::string szName = fmt::format("arena{}", ++nArenas);
        // The camera's eye over the arena: without it, creatures that sleep out of the camera's sight would sleep.
        std::string szScene =
            "children:\n  Manager: {CGameSceneMgr: {nSceneID: 7}}\n  ArenaLens: {at: [15, 10], CObserver: "
            "{m_eBelongEnum: 32}}\n";
        for (const auto& szLine : engine::Split(szChildren, '\n')) szScene += fmt::format("  {}\n", szLine);
        ProvideYaml(szName + ".scene", szScene);
        ASSERT_TRUE(engine::Scenes::Load(szName));
    }
    static engine::Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    template <class T>
    static T& PartOf(std::string_view szName) {
        return *Named(szName).GetInChildren<T>(engine::Inactive::Include);
    }

    int nArenas = 0;
};
