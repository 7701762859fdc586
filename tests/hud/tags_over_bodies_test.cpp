#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ai/ai_fsm.h"
#include "combat/combat_test.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/parts/rotation_part.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "support/game/resting_numbers.h"
#include "world/game_scene_mgr.h"

namespace {

/// The most pixels between the top of a body and the lowest edge of the name over it at 1280 by 720, and as many more
/// on a larger screen: no more than half the height of a walker, whose body is drawn about sixty pixels high.
constexpr float kMostGapAt720 = 30;

/// The creatures that a newcomer meets first, small and tall, by the names they stand under in the meadow.
const char* const kCreatures[] = {"Boar", "Piglet", "Beetle", "Sentry"};

/// What is drawn over a creature, which its body is measured without.
bool OverTheBody(const engine::Node& piece, const engine::Node& creature) {
    for (const engine::Node* pNode = &piece; pNode && pNode != &creature; pNode = pNode->Parent()) {
        if (pNode->Parent() == &creature) {
            const std::string_view szName = pNode->Name();
            return szName == "Info" || szName == "WarnBar" || szName == "QuitBar" || szName == "BuffBar";
        }
    }
    return false;
}

/// The top of what the creature's body draws now, in the world, without its shadow on the ground.
float BodyTop(const engine::Node& creature) {
    float fTop = creature.Position().y;
    for (const engine::SpriteRenderer* pPiece : creature.GetAllInChildren<engine::SpriteRenderer>()) {
        if (pPiece->GetSortingLayer() != engine::SortingLayer::ShengWu || pPiece->SortingOrder() <= 0) continue;
        if (!pPiece->IsActiveAndEnabled() || OverTheBody(pPiece->GetNode(), creature)) continue;
        fTop = std::max(fTop, pPiece->WorldBounds().max.y);
    }
    return fTop;
}

/// The lowest edge of what its plate shows now: the name alone, or the bar under it.
float PlateBottom(engine::Node& creature) {
    float fBottom = 1e9f;
    for (const engine::SpriteRenderer* pPiece :
         creature.FindChild("Info")->GetAllInChildren<engine::SpriteRenderer>()) {
        if (pPiece->IsActiveAndEnabled() && pPiece->Size().y > 0)
            fBottom = std::min(fBottom, pPiece->WorldBounds().min.y);
    }
    return fBottom;
}

float ScreenY(float fWorldY, float fWorldX) {
    return engine::Camera::Main()->WorldToScreen({fWorldX, fWorldY}).y;
}

/// Where each of them stands in the meadow, by its name there and its template.
struct sPlaced {
    const char* szName;
    const char* szTemplate;
    float fX;
};
constexpr sPlaced kPlaced[] = {
    {"Boar", "wild_boar", 3}, {"Piglet", "piglet", 7.5f}, {"Beetle", "beetle", 12}, {"Sentry", "guard_spear", 16.5f}};

/// The first creatures a newcomer meets, apart in a meadow under the camera of the places, and the player off to the
/// south. Their minds are stopped, so that they stand side-on where they were put.
class TagsOverBodies : public CombatTest {
protected:
    TagsOverBodies() {
        std::string szArena =
            "Presentation: {from: scene/presentation, children: {Camera: {at: [10, 10, -10], Camera: {size: 5.5}}}}\n"
            "Meadow: {from: ground/meadow, at: [10, 10], SpriteRenderer: {size: [30, 30]}, ScatterRenderer: {size: "
            "[30, 30]}}\nDen: {at: [10, 10], CTerritory: {fRadius: 12}}";
        for (const sPlaced& placed : kPlaced) {
            szArena += fmt::format("\n{}: {{from: combat/creatures/{}, at: [{}, 11], CFightObj: {{pTerritory: Den}}}}",
                                   placed.szName, placed.szTemplate, placed.fX);
        }
        szArena += "\nPlayer: {from: combat/brawler, at: [10, 6], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}}";
        LoadArena(szArena);
        game.Step();
        Player().Get<CFightObj>()->Create();
        Player().Get<CFightObj>()->Active();
        game.Step();
        for (const char* szCreature : kCreatures) {
            if (auto* pMachine = Creature(szCreature).Get<CAIFSM>(); pMachine && pMachine->IsActive())
                pMachine->ShutDown();
        }
        game.Pass(0.5f);
    }
    static engine::Node& Creature(const char* szName) { return *engine::Scenes::FindNode(szName); }
    static engine::Node& Player() { return *engine::Scenes::FindNode("Player"); }

    /// A blow from the player's side, east or west of the creature, that winds its number up to its full size.
    void Strike(engine::Node& creature, bool bFromWest, int nATK) {
        const sFightData blow{.UID = Player().Get<CEntity>()->UID,
                              .nCampID = 1,
                              .nATK = nATK,
                              .fChargePercent = 0.5f,
                              .v3AttackPos = engine::Vec2(creature.Position()) + engine::Vec2(bFromWest ? -1 : 1, 0),
                              .v3AttackDir = {bFromWest ? 1.0f : -1.0f, 0, 0}};
        creature.Get<CFightObj>()->Hit(blow);
    }
};

struct sScreen {
    int nWidth;
    int nHeight;
};

// In the yard the boar's name floated some ninety pixels over it, and a sentry's stood nearer a pig than him: a name
// stands just over what it names, side-on either way, calm with its name alone and hurt with its bar under the name,
// on every size of screen.
TEST_F(TagsOverBodies, ANameStandsJustOverTheSmallCreatureOrTheWalkerItNames) {
    for (const sScreen screen : {sScreen{1280, 720}, sScreen{1920, 1080}, sScreen{960, 540}}) {
        game.ResizeScreen(screen.nWidth, screen.nHeight);
        const float fMostGap = kMostGapAt720 * static_cast<float>(screen.nHeight) / 720;
        for (const float fFacing : {0.0f, 180.0f}) {
            for (const char* szCreature : kCreatures) {
                engine::Node& creature = Creature(szCreature);
                // Turned for good, rather than turning back to where it last looked.
                creature.Get<CRotationPart>()->Rotate2Dir({fFacing > 0 ? -1.0f : 1.0f, 0, 0}, true);
                creature.Get<IFightObj>()->SetHPToMax();
            }
            for (const bool bHurt : {false, true}) {
                if (bHurt) {
                    for (const char* szCreature : kCreatures) Strike(Creature(szCreature), true, 3);
                }
                game.Pass(0.6f);
                game.Screenshot(fmt::format("hud/tags_over_bodies_{}x{}_{}{}", screen.nWidth, screen.nHeight,
                                            fFacing > 0 ? "west" : "east", bHurt ? "_hurt" : ""));
                for (const char* szCreature : kCreatures) {
                    engine::Node& creature = Creature(szCreature);
                    const float fX = creature.Position().x;
                    const float fGap = ScreenY(PlateBottom(creature), fX) - ScreenY(BodyTop(creature), fX);
                    const std::string szWhere = fmt::format("{} facing {} at {}x{}{}", szCreature, fFacing,
                                                            screen.nWidth, screen.nHeight, bHurt ? ", hurt" : "");
                    EXPECT_GE(fGap, 1) << szWhere << ": its plate lies on its body";
                    EXPECT_LE(fGap, fMostGap) << szWhere << ": its plate floats over it";
                    const engine::Node& plate = *creature.Find("Lb_Name");
                    EXPECT_NEAR(plate.Position().x, fX, 0.01f) << szWhere << ": its name is off to one side";
                }
            }
        }
    }
}

// With the name low over a small creature, the numbers of its wounds, which rise as high over every creature, come to
// rest beside its name and bar on either side, never on them.
TEST_F(TagsOverBodies, TheNumbersOfTheirWoundsRestBesideTheirNamesOnEitherSide) {
    game.ResizeScreen(1280, 720);
    for (const char* szCreature : kCreatures) {
        engine::Node& creature = Creature(szCreature);
        RestingNumbers numbers;
        // Each short of the piglet's twelve hit points, which are made whole again after every blow.
        const int listATK[] = {8, 3, 11, 5, 9, 6};
        for (int i = 0; i < 6; ++i) {
            Strike(creature, i % 2 == 0, listATK[i]);
            for (int nFrame = 0; nFrame < 30; ++nFrame) {
                game.Step();
                numbers.Check(creature, {creature.FindChild("Info")});
            }
            creature.Get<IFightObj>()->SetHPToMax();
        }
        game.Screenshot(fmt::format("hud/tags_over_bodies_numbers_{}", szCreature));
        EXPECT_THAT(numbers.setSides, ::testing::ElementsAre(false, true)) << szCreature;
        EXPECT_GT(numbers.nChecked, 0) << szCreature;
        EXPECT_EQ(numbers.nOverlaps, 0) << szCreature << ": numbers that lay on its name or bar, of "
                                        << numbers.nChecked;
    }
}

}  // namespace
