#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/ai_fsm.h"
#include "combat/combat_test.h"
#include "engine/assets/asset_bundle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kColumns = 6;
constexpr float kSpacingX = 2.4f;
constexpr float kSpacingY = 2.6f;

/// Every creature's template, by name, in name order: those that carry a mind.
std::vector<std::string> CreatureTemplates() {
    std::vector<std::string> listName;
    for (const std::string& szKey : engine::ContentIndex()->Keys()) {
        // A mind alone is shown by the templates that complete it.
        if (!szKey.ends_with(".prefab") || szKey.ends_with("_mind.prefab")) continue;
        const engine::Node* pRoot = engine::LoadTemplate(szKey);
        if (pRoot && pRoot->Get<CAIFSM>()) listName.push_back(szKey.substr(0, szKey.size() - 7));
    }
    std::ranges::sort(listName);
    return listName;
}

using CreatureBodies = CombatTest;

// Each is woken, so that those dressed by their equipment put their clothes on, and stopped again at once: it stands
// in its resting pose over its name.
TEST_F(CreatureBodies, StandSideBySideOnOneSheet) {
    const std::vector<std::string> listName = CreatureTemplates();
    ASSERT_FALSE(listName.empty());
    const int nRows = (static_cast<int>(listName.size()) + kColumns - 1) / kColumns;
    std::string szChildren = "  Meadow: {from: ground/meadow}\n";
    for (std::size_t i = 0; i < listName.size(); ++i) {
        const float fX = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kSpacingX;
        const float fY = ((nRows - 1) / 2.0f - static_cast<float>(i / kColumns)) * kSpacingY;
        szChildren += fmt::format("  Creature{0}: {{from: {1}, at: [{2}, {3}]}}\n", i, listName[i], fX, fY);
        szChildren += fmt::format(
            "  Name{0}: {{at: [{1}, {2}], WorldText: {{text: \"{3}\", size: 0.24, color: \"#2b2118\", sortingLayer: "
            "UI, order: 40}}}}\n",
            i, fX, fY - 0.85f, listName[i]);
    }
    game.ResizeScreen(1600, 1000);
    Spawn(fmt::format("Camera: {{size: {}}}\nchildren:\n{}", nRows * kSpacingY / 2 + 0.2f, szChildren));
    for (std::size_t i = 0; i < listName.size(); ++i)
        CGameSceneMgr::ForceInitializeLaunchNode(Named(fmt::format("Creature{}", i)));
    game.Step();
    for (std::size_t i = 0; i < listName.size(); ++i) {
        engine::Node& creature = Named(fmt::format("Creature{}", i));
        auto* pMachine = creature.Get<CAIFSM>();
        EXPECT_TRUE(pMachine->IsActive()) << listName[i] << " does not wake";
        pMachine->ShutDown();
        // The sheet shows bodies: the plates and bars over them would hide the row above.
        for (const char* szOverhead : {"Info", "WarnBar", "QuitBar", "BuffBar"}) {
            if (engine::Node* pOverhead = creature.FindChild(szOverhead)) pOverhead->SetActive(false);
        }
    }
    game.Pass(0.5f);
    game.Screenshot("ai/creature_bodies");
    for (std::size_t i = 0; i < listName.size(); ++i) {
        const auto listSprite = Named(fmt::format("Creature{}", i)).GetAllInChildren<engine::SpriteRenderer>();
        EXPECT_TRUE(std::ranges::any_of(listSprite,
                                        [](const engine::SpriteRenderer* pSprite) {
                                            return pSprite->IsActiveAndEnabled() && pSprite->GetSprite() != nullptr;
                                        }))
            << listName[i] << " shows no body";
    }
}

}  // namespace
