#include "hud/fight/monster_info.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/client_global.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/unit_config.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "hud/slider_follow.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

using eFightObjState = IFightObj::eFightObjState;
using eUnitType = CUIMonsterInfo::eUnitType;

constexpr int kBoarUnitID = 106;

/// A wild boar with its plate, and the player's character in camp 1, in a meadow before the camera.
class MonsterInfo : public GameTest {
protected:
    explicit MonsterInfo(int nBoarCamp = 4) {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("plates.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Presentation: {from: scene/presentation, children: {Camera: {at: [5, 5, -10], Camera: {size: 2}}}}
  Meadow: {from: ground/meadow, at: [5, 5], SpriteRenderer: {size: [12, 12]}, ScatterRenderer: {size: [12, 12]}}
  Hero: {from: combat/fighter, at: [5.8, 4.4], CFightObj: {campID: 1}})");
        EXPECT_TRUE(engine::Scenes::Load("plates"));
        CGameSceneMgr::SetCharacterEntity(engine::Scenes::FindNode("Hero")->Get<CEntity>());
        // Launched after the player's character has come, as every creature of a scene is.
        boar = &Spawn(fmt::format(R"(from: combat/fighter
at: [4.6, 4.6]
CEntity: {{nConfigID: {}}}
CFightObj: {{campID: {}}}
CPropertyPart: {{values: {{1: 50}}}}
children:
  Body: {{SpriteRenderer: {{sprite: ui_disc.png, size: [0.8, 0.6], color: "#6d4c34"}}}}
  Info: {{from: ui/fight/monster_info, at: [0, 0.7]}})",
                                  kBoarUnitID, nBoarCamp));
        Boar().Create();
        Boar().Active();
        game.Step(2);
    }
    CFightObj& Boar() const { return *boar->Get<CFightObj>(); }
    CUIMonsterInfo& Plate() const { return *boar->Find<CUIMonsterInfo>("Info"); }
    engine::Node& Part(std::string_view szName) const { return *Plate().GetRoot()->Find(szName); }
    std::string Name() const { return Part("Lb_Name").Get<engine::WorldText>()->GetText(); }
    bool BarShown() const { return Part("Slider_HP").IsActiveSelf(); }

    engine::Node* boar = nullptr;
};

class AllyMonsterInfo : public MonsterInfo {
protected:
    AllyMonsterInfo() : MonsterInfo(1) {}
};

TEST_F(MonsterInfo, ACalmBoarShowsItsNameAloneUntilItFightsOrIsHurt) {
    EXPECT_EQ(Plate().type(), eUnitType::Enemy);
    EXPECT_FALSE(boar->Find("Root_Teamate")->IsActiveSelf());
    EXPECT_EQ(Name(), FindConfig<sUnitConfig>(kBoarUnitID)->szStringName + " (50)");
    EXPECT_FALSE(BarShown());

    // Watching alone changes nothing; the fight shows the whole plate.
    Boar().onStateEnter(eFightObjState::Watching);
    EXPECT_FALSE(BarShown());
    Boar().onStateEnter(eFightObjState::Fight);
    EXPECT_TRUE(BarShown());
    Boar().onStateEnter(eFightObjState::Idle);
    EXPECT_FALSE(BarShown());

    Boar().ChangeHP(-20);
    game.Step();
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Name(), FindConfig<sUnitConfig>(kBoarUnitID)->szStringName + " (30)");
    EXPECT_FLOAT_EQ(Part("Slider_HP").Get<CUISliderFollow>()->value(), 0.6f);
    game.Screenshot("hud/monster_info_hurt");

    // Dead, it is a name again.
    Boar().ChangeHP(-30);
    game.Step();
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(Part("Lb_Name").IsActiveSelf());
}

// A newcomer saw a beetle's hit points run past the end of its plate, beside the save button. A foe's plate spans
// its name and hit points as they stand, as it comes and after every blow, and never runs far past them.
TEST_F(MonsterInfo, AFoesPlateSpansItsNameAndHitPointsAsTheyChange) {
    const auto Margin = [&] {
        const float fWords = Part("Lb_Name").Get<engine::WorldText>()->DrawnSize().x;
        return Part("Lb_Name").GetInChildren<engine::SpriteRenderer>(engine::Inactive::Include)->Size().x - fWords;
    };
    const float fMargin = Margin();
    EXPECT_GT(fMargin, 0) << Name();
    const struct {
        const char* szWhen;
        int nChange;
    } listBlow[] = {{"down to one digit", -45}, {"back to two digits", 40}};
    for (const auto& blow : listBlow) {
        SCOPED_TRACE(blow.szWhen);
        Boar().ChangeHP(blow.nChange);
        game.Step();
        EXPECT_NEAR(Margin(), fMargin, 0.01f) << Name();
    }
    game.Screenshot("hud/monster_info_plate_fits");
}

TEST_F(AllyMonsterInfo, AFighterOfThePlayersCampWearsTheAllysPlate) {
    EXPECT_EQ(Plate().type(), eUnitType::Teamate);
    EXPECT_FALSE(boar->Find("Root_Enemy")->IsActiveSelf());
    EXPECT_TRUE(boar->Find("Root_Teamate")->IsActiveSelf());
    Boar().ChangeHP(-5);
    game.Step();
    EXPECT_TRUE(BarShown());
    game.Screenshot("hud/monster_info_ally");

    // The plate keeps to the width of the name, whose hit points lose a digit.
    const auto plateWidth = [&] {
        return Part("Lb_Name").GetInChildren<engine::SpriteRenderer>(engine::Inactive::Include)->Size().x;
    };
    const float fWide = plateWidth();
    Boar().ChangeHP(-40);
    game.Step();
    EXPECT_LT(plateWidth(), fWide);
}

TEST_F(AllyMonsterInfo, AHiredWorkerGoesByHisOwnName) {
    constexpr int kWorkerID = 1001;
    Systems().workerSystem->AddWorker(kWorkerID);
    Systems().workerSystem->GetWorker(kWorkerID)->SetName("Abacus Wang");
    engine::Node& worker = Spawn(fmt::format(R"(from: combat/fighter
at: [6, 5]
CEntity: {{nConfigID: {0}, nCustomID: {0}}}
CFightObj: {{campID: 1}}
CPropertyPart: {{values: {{1: 40}}}}
children:
  Info: {{from: ui/fight/monster_info, at: [0, 0.7]}})",
                                             kWorkerID));
    worker.Get<CFightObj>()->Create();
    worker.Get<CFightObj>()->Active();
    game.Step(2);
    CUIMonsterInfo& plate = *worker.Find<CUIMonsterInfo>("Info");
    EXPECT_EQ(plate.GetRoot()->Find("Lb_Name")->Get<engine::WorldText>()->GetText(), "Abacus Wang (40)");

    // The boar beside him is no worker, and keeps its unit's name.
    EXPECT_EQ(Name(), FindConfig<sUnitConfig>(kBoarUnitID)->szStringName + " (50)");
}

// A worker hired in a Chinese game, whose name the player never changed, goes by his row's name in English once the
// game is turned to English, as the boar beside him does; one that the player renamed keeps that name.
TEST_F(AllyMonsterInfo, AHiredWorkerNamedOnHiringIsNamedInTheLanguageTheGameTurnsTo) {
    constexpr int kWorkerID = 1001, kRenamedID = 1002;
    Systems().workerSystem->AddWorker(kWorkerID);
    Systems().workerSystem->AddWorker(kRenamedID);
    Systems().workerSystem->GetWorker(kRenamedID)->SetName("Abacus Wang");
    const auto spawn = [&](int nID, float fX) -> CUIMonsterInfo& {
        engine::Node& worker = Spawn(fmt::format(R"(from: combat/fighter
at: [{1}, 5]
CEntity: {{nConfigID: {0}, nCustomID: {0}}}
CFightObj: {{campID: 1}}
CPropertyPart: {{values: {{1: 40}}}}
children:
  Info: {{from: ui/fight/monster_info, at: [0, 0.7]}})",
                                                 nID, fX));
        worker.Get<CFightObj>()->Create();
        worker.Get<CFightObj>()->Active();
        return *worker.Find<CUIMonsterInfo>("Info");
    };
    CUIMonsterInfo& hired = spawn(kWorkerID, 6);
    CUIMonsterInfo& renamed = spawn(kRenamedID, 4);
    game.Step(2);
    const auto text = [](const CUIMonsterInfo& plate) {
        return plate.GetRoot()->Find("Lb_Name")->Get<engine::WorldText>()->GetText();
    };
    const auto pRow = FindConfig<sUnitConfig>(kWorkerID);
    ASSERT_TRUE(pRow);
    EXPECT_EQ(text(hired), pRow->szStringName + " (40)");

    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    EXPECT_EQ(text(hired), Tr(pRow->nStringName) + " (40)");
    EXPECT_NE(Tr(pRow->nStringName), pRow->szStringName);
    EXPECT_EQ(text(renamed), "Abacus Wang (40)");
    EXPECT_EQ(Name(), Tr(FindConfig<sUnitConfig>(kBoarUnitID)->nStringName) + " (50)");
    game.Screenshot("hud/monster_info_english");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

}  // namespace

namespace {

/// Ahe at home, with a beetle come right up to her.
class CrowdedPlates : public GameTest {
protected:
    CrowdedPlates() { game.ArriveHome(); }

    static std::vector<const engine::Renderer*> Drawn(const engine::Node& node) {
        std::vector<const engine::Renderer*> listDrawn;
        for (const engine::Renderer* pRenderer : node.GetAllInChildren<engine::Renderer>(engine::Inactive::Include)) {
            listDrawn.push_back(pRenderer);
        }
        return listDrawn;
    }
};

// Whoever crowds round her, her own hit points, energy and name are never hidden under their plates.
TEST_F(CrowdedPlates, ThePlayersOwnBarsAndNameAreDrawnOverTheCreaturePlatesAroundHer) {
    engine::Node& hero = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    engine::Node& beetle = Spawn(fmt::format("{{from: combat/creatures/grey_beetle, at: [{}, {}]}}", hero.Position().x,
                                             hero.Position().y + 0.45f));
    hero.Get<CEntity>()->fightObj->ChangeHP(-20);
    game.Pass(1);
    game.Screenshot("hud/crowded_plates");
    int nHighestOfTheBeetle = std::numeric_limits<int>::min();
    for (const engine::Renderer* pRenderer : Drawn(*beetle.Find("Info"))) {
        EXPECT_EQ(pRenderer->GetSortingLayer(), engine::SortingLayer::UI);
        nHighestOfTheBeetle = std::max(nHighestOfTheBeetle, pRenderer->SortingOrder());
    }
    for (const std::string_view szPart : {"HPBar", "EnergyBar", "NamePlate"}) {
        const std::vector<const engine::Renderer*> listDrawn = Drawn(*hero.Find(szPart));
        ASSERT_FALSE(listDrawn.empty()) << szPart;
        for (const engine::Renderer* pRenderer : listDrawn) {
            EXPECT_EQ(pRenderer->GetSortingLayer(), engine::SortingLayer::UI) << szPart;
            EXPECT_GT(pRenderer->SortingOrder(), nHighestOfTheBeetle) << szPart << "/" << pRenderer->GetNode().Name();
        }
    }
}

}  // namespace
