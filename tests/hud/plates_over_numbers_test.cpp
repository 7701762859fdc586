#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ai/ai_fsm.h"
#include "combat/combat_test.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "support/game/resting_numbers.h"
#include "world/game_scene_mgr.h"

namespace {

/// World units between two fighters in the meadow: further than any number steps aside, so that each is struck alone.
constexpr float kApart = 9;

/// Every template of a fighter that carries a plate over it, a creature's or a person's, by name, with the name of the
/// plate.
std::map<std::string, std::string> FightersWithPlates() {
    std::map<std::string, std::string> mapPlate;
    for (const std::string& szKey : engine::ContentIndex()->Keys(".prefab")) {
        engine::Node* pRoot = engine::LoadTemplate(szKey);
        if (!pRoot || !pRoot->Get<CFightObj>()) continue;
        for (const char* szPlate : {"Info", "Name"}) {
            engine::Node* pPlate = pRoot->FindChild(szPlate);
            if (pPlate && pPlate->Find("Lb_Name")) mapPlate.emplace(szKey.substr(0, szKey.size() - 7), szPlate);
        }
    }
    return mapPlate;
}

using PlatesOverNumbers = CombatTest;

// A number that rests on a creature's name or bar hides both just when the player wants to read them. The plates stand
// just over the bodies, small or tall, where the numbers of the blows, which rise as high over every creature, fly
// past them: each comes to rest beside the plate, or over it, whichever way it flies. The people who can be struck, in
// the ring, the town or a place for two, keep theirs as clear.
TEST_F(PlatesOverNumbers, EveryCreatureAndPersonKeepsItsPlateClearOfTheNumbersOfItsBlows) {
    const std::map<std::string, std::string> mapPlate = FightersWithPlates();
    ASSERT_GT(mapPlate.size(), 60u);
    const int nColumns = 12;
    std::string szArena =
        "Player: {from: combat/brawler, at: [-20, -20], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}}";
    int nPlace = 0;
    for (const auto& [szTemplate, szPlate] : mapPlate) {
        szArena +=
            fmt::format("\nFighter{}: {{from: {}, at: [{}, {}]}}", nPlace, szTemplate,
                        static_cast<float>(nPlace % nColumns) * kApart, static_cast<float>(nPlace / nColumns) * kApart);
        ++nPlace;
    }
    LoadArena(szArena);
    game.Step();
    engine::Node& player = Named("Player");
    player.Get<CFightObj>()->Create();
    player.Get<CFightObj>()->Active();
    std::vector<engine::Node*> listFighter;
    std::vector<const engine::Node*> listPlate;
    for (const auto& [szTemplate, szPlate] : mapPlate) {
        engine::Node& fighter = Named(fmt::format("Fighter{}", listFighter.size()));
        CGameSceneMgr::ForceInitializeLaunchNode(fighter);
        listFighter.push_back(&fighter);
        listPlate.push_back(fighter.FindChild(szPlate));
    }
    game.Step();
    // They stand still where they were put, so that each number is weighed against its own fighter's plate.
    for (engine::Node* pFighter : listFighter) {
        if (auto* pMachine = pFighter->Get<CAIFSM>(); pMachine && pMachine->IsActive()) pMachine->ShutDown();
    }
    game.Pass(0.5f);

    std::vector<RestingNumbers> listNumbers(listFighter.size());
    for (int nBlow = 0; nBlow < 6; ++nBlow) {
        const bool bFromWest = nBlow % 2 == 0;
        for (engine::Node* pFighter : listFighter) {
            const sFightData blow{
                .UID = player.Get<CEntity>()->UID,
                .nCampID = 1,
                .nATK = 3 + nBlow,
                .fChargePercent = 0.5f,
                .v3AttackPos = engine::Vec2(pFighter->Position()) + engine::Vec2(bFromWest ? -1 : 1, 0),
                .v3AttackDir = {bFromWest ? 1.0f : -1.0f, 0, 0}};
            pFighter->Get<CFightObj>()->Hit(blow);
        }
        for (int nFrame = 0; nFrame < 30; ++nFrame) {
            game.Step();
            for (std::size_t i = 0; i < listFighter.size(); ++i) listNumbers[i].Check(*listFighter[i], {listPlate[i]});
        }
        for (engine::Node* pFighter : listFighter) pFighter->Get<IFightObj>()->SetHPToMax();
    }

    int nStruckOnBothSides = 0;
    auto itPlate = mapPlate.begin();
    for (std::size_t i = 0; i < listFighter.size(); ++i, ++itPlate) {
        nStruckOnBothSides += listNumbers[i].setSides.size() == 2 ? 1 : 0;
        EXPECT_EQ(listNumbers[i].nOverlaps, 0)
            << itPlate->first << ": numbers that lay on its plate, of " << listNumbers[i].nChecked;
    }
    EXPECT_GT(nStruckOnBothSides, 60) << "fighters whose numbers rested on both sides of them";
}

}  // namespace
