#include <fmt/format.h>
#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "core/clock_listeners.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/canvas/text.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/window_checks.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"

using testing::Contains;
using testing::ElementsAre;

namespace {

/// At home, with the notification cards at the top right of the screen, as the play screen will have them.
class BuildingNotices : public GameTest {
protected:
    BuildingNotices() {
        game.ArriveHome();
        panel = &Spawn("from: ui/tips/ui_notify_panel\nanchors: [1, 1]\nat: [-220, -520]",
                       FindWnd(eUIWnd::UI_Game_Tips)->GetRootNode());
        game.Step();
    }

    engine::Node* panel = nullptr;
};

// The rent is paid as night turns into day, and the stall sells while its worker is still paid for the day before.
TEST_F(BuildingNotices, TheStallsSalesAndTheMorningRentAreAnnouncedOnCards) {
    IBuildingSystem& buildings = *Systems().buildingSystem;
    IClockSystem& clock = *Systems().clockSystem;
    const int nRoom = buildings.CreateBuilding(kGuestRoom);
    buildings.BindBuilding(nRoom, kHome, 1);
    const int nStall = buildings.CreateBuilding(kStall);
    buildings.BindBuilding(nStall, kHome, 2);
    buildings.AddWorkingInputData(nStall, kEgg, 3, -1);
    Systems().workerSystem->AddWorker(kLogger);
    Systems().workerSystem->GetWorker(kLogger)->SetPayState(true);
    buildings.AddWorker(nStall, kLogger);
    buildings.StartWorking(nStall);

    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 20 * kGameSecondsPerTick);
    for (int i = 0; i < 21; ++i) clock.AddGameTime(kGameSecondsPerTick);
    game.Pass(2.5f);

    const auto listCard = panel->FindChild("Content")->Children();
    std::vector<std::string> listName;
    for (const engine::Node* pCard : listCard) listName.push_back(pCard->GetInChildren<engine::Text>()->GetText());
    // The morning's other notices come after the rent's.
    ASSERT_GE(listName.size(), 5u);
    EXPECT_THAT(std::vector(listName.begin(), listName.begin() + 4),
                ElementsAre(Tr(4354), Tr(4354), Tr(4354), Tr(4351)))
        << "three sales and the rent";
    EXPECT_THAT(listName, Contains(Tr(4363))) << "the payday";
    game.Screenshot("buildings/notices");
    ExpectSoundInterface();

    game.Click(*listCard[3]->FindChild("Content"));
    game.Step();
    game.Screenshot("buildings/rent_notice");
    ExpectSoundInterface();
    const std::string szInChinese = Tr(5084, FindConfig<sSceneConfig>(kHome)->szStringName,
                                       FindConfig<sBuildingConfig>(kGuestRoom)->szStringName, 20);
    EXPECT_TRUE(game.Sees(szInChinese));
    game.Click("Bt_No");
    game.Step(3);

    // The card that came before the player turned the game to English names the room, the building and the coins in
    // English, as the other cards do.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step();
    game.Click(*listCard[3]->FindChild("Content"));
    game.Step();
    game.Screenshot("buildings/rent_notice_in_english");
    const auto pRoom = FindConfig<sBuildingConfig>(kGuestRoom);
    const std::string szInEnglish =
        Tr(5084, FindConfig<sSceneConfig>(kHome)->Name(), TableText(pRoom->nStringName, pRoom->szStringName), 20);
    EXPECT_NE(szInEnglish, szInChinese);
    EXPECT_TRUE(game.Sees(szInEnglish)) << szInEnglish;
    EXPECT_FALSE(game.Sees(szInChinese));
    game.Click("Bt_No");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

}  // namespace
