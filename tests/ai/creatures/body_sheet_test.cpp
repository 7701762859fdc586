#include <fmt/format.h>

#include <algorithm>
#include <cmath>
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

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// Room for each body and its name below it, in world units.
constexpr float kSpacingX = 2.8f;
constexpr float kSpacingY = 2.4f;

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
    // As many columns as keep the sheet as wide as the screen.
    const float fAspect = static_cast<float>(kScreenWidth) / kScreenHeight;
    const auto nCount = static_cast<int>(listName.size());
    const int nColumns = std::max(
        1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(nCount) * fAspect * kSpacingY / kSpacingX))));
    const int nRows = (nCount + nColumns - 1) / nColumns;
    const float fHalfHeight = std::max(nRows * kSpacingY, nColumns * kSpacingX / fAspect) / 2;
    std::string szChildren = fmt::format(
        "  Meadow: {{from: ground/meadow, SpriteRenderer: {{size: [{0}, {1}]}}, ScatterRenderer: {{size: [{0}, "
        "{1}]}}}}\n",
        fHalfHeight * 2 * fAspect + 2, fHalfHeight * 2 + 2);
    // The camera's eye, so that creatures that sleep out of its sight stay awake on the sheet.
    szChildren += "  Lens: {at: [0, 0], CObserver: {m_eBelongEnum: 32}}\n";
    for (int i = 0; i < nCount; ++i) {
        const float fX = (static_cast<float>(i % nColumns) - static_cast<float>(nColumns - 1) / 2) * kSpacingX;
        const float fY = (static_cast<float>(nRows - 1) / 2 - static_cast<float>(i / nColumns)) * kSpacingY + 0.3f;
        szChildren += fmt::format("  Creature{0}: {{from: {1}, at: [{2}, {3}]}}\n", i, listName[i], fX, fY);
        szChildren += fmt::format(
            "  Name{0}: {{at: [{1}, {2}], WorldText: {{text: \"{3}\", size: 0.22, color: \"#2b2118\", sortingLayer: "
            "UI, order: 40}}}}\n",
            i, fX, fY - 0.85f, listName[i]);
    }
    game.ResizeScreen(kScreenWidth, kScreenHeight);
    Spawn(fmt::format("Camera: {{size: {}}}\nchildren:\n{}", fHalfHeight, szChildren));
    CGameSceneMgr::ForceInitializeLaunchNode(Named("Lens"));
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
