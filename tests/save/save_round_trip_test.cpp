/*
 * Tests SaveRoundTripDifferences, which compares the world a game was loaded from with the one it
 * saved next and names the rows that differ. The first tests feed it worlds made by hand, to fix
 * which changes it reports, in what words, and which it lets pass. The later ones run the game
 * itself: it saves on arriving home, is restarted from that save, arrives and saves again, and the
 * two saves are compared. Some of them alter the file in between.
 */
#include "support/game/save_round_trip.h"
#include "support/game/ids.h"

#include <set>

#include "save/db_schema.h"
#include "save/save_fixture.h"
#include "support/game/event_log.h"

using namespace DDBContent;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A save of a few rows, with the clock at noon of the first day.
sDBGameWorld SmallWorld() {
    sDBGameWorld world;
    world.pNode_DBData = {.nUserID = 1, .nGameTimeSecond = 129600, .nShelterSceneID = 101};
    world.list_StateObj = {{.nCustomID = 10101, .nStateID = 70}};
    world.list_Property = {{.nCustomID = 1, .nKey = 2, .nValue = 100}, {.nCustomID = 1, .nKey = 411, .nValue = 5000}};
    world.list_Material = {{.DBID = 3, .nConfigID = 7001, .nNumber = 1}, {.DBID = 7, .nConfigID = 6001, .nNumber = 50}};
    world.list_Container = {{.nCustomID = 1, .eContainerType = 0, .listDBID = {3, 7}}};
    world.list_Worker = {{.nConfigID = 301, .szName = "Dashu", .bPayed = true}};
    world.list_Scene = {{.nSceneID = 101, .bArrived = true, .bRefreshTag = true}};
    world.list_Buff = {{.nCustomID = 1, .nBuffID = 301, .nCurCycle = 2}};
    return world;
}

template <class Field>
void Change(Field& value) {
    // The order of the branches matters: bool is integral too but cannot be incremented, and a
    // string also has push_back(), so both must be caught first. What remains is a map, which gets
    // an entry under key 1.
    if constexpr (std::is_same_v<Field, bool>) {
        value = !value;
    } else if constexpr (std::is_integral_v<Field>) {
        ++value;
    } else if constexpr (std::is_same_v<Field, std::string>) {
        value += "!";
    } else if constexpr (requires { value.push_back({}); }) {
        value.push_back({});
    } else {
        value[1] = 1;
    }
}

/// Every table with one row, and a copy in which every value of those rows is another.
std::pair<sDBGameWorld, sDBGameWorld> EveryTableWithARowAndItsChange() {
    sDBGameWorld loaded;
    loaded.pNode_DBData.emplace();
    sDBGameWorld changed;
    changed.pNode_DBData.emplace();
    ForEachTable(loaded, [](const char*, auto& rows, eTableRule, auto...) {
        if constexpr (requires { rows.emplace_back(); }) rows.emplace_back();
    });
    ForEachTable(changed, [](const char*, auto& rows, eTableRule, auto... columns) {
        if constexpr (requires { rows.emplace_back(); }) rows.emplace_back();
        // Yields the new last row of a list or the one row of the other tables. It must be a
        // reference, or the changes would go to a copy and the world would stay as it was.
        auto& row = [&]() -> auto& {
            if constexpr (requires { rows.back(); })
                return rows.back();
            else
                return *rows;
        }();
        (Change(row.*columns.pField), ...);
    });
    return {loaded, changed};
}

class SaveRoundTrip : public SaveTest {};

TEST_F(SaveRoundTrip, ComparesEveryTableOfTheSave) {
    const auto [loaded, changed] = EveryTableWithARowAndItsChange();
    std::set<std::string> setTable;
    ForEachTable(loaded, [&](const char* szName, auto&, eTableRule, auto...) { setTable.insert(szName); });

    std::set<std::string> setReported;
    // A line starts with its table's name, followed by a space or a colon: "DBData: GameTimeSecond
    // ..." gives DBData, and "Property [CustomID 1 ..." gives Property.
    for (const std::string& szLine : SaveRoundTripDifferences(loaded, changed))
        setReported.insert(szLine.substr(0, szLine.find_first_of(" :")));
    EXPECT_EQ(setReported, setTable);
    EXPECT_THAT(SaveRoundTripDifferences(loaded, loaded), IsEmpty());
}

// One change to SmallWorld and the lines it must bring. An empty list means that the change is one
// the game may make by itself between loading and saving.
struct sCase {
    const char* szWhat;
    void (*change)(sDBGameWorld& world);
    std::vector<std::string> listReported;
};

TEST_F(SaveRoundTrip, NamesTheTableTheKeyAndTheColumnsThatDiffer) {
    // Several rules depend on direction. The value under key 2 may rise but not fall, the one
    // under key 411 may fall but not rise, and the clock and a buff's cycles may only go up. Rows
    // are matched by key and not by place, so reversed materials report nothing, while a second
    // worker 301 counts as added.
    const sCase listCase[] = {
        {"hit points lost",
         [](sDBGameWorld& w) { w.list_Property[0].nValue = 90; },
         {"Property [CustomID 1, Key 2]: Value 100 -> 90"}},
        {"her wounds mended", [](sDBGameWorld& w) { w.list_Property[0].nValue = 110; }, {}},
        {"she got hungrier", [](sDBGameWorld& w) { w.list_Property[1].nValue = 4000; }, {}},
        {"she was fed by nothing",
         [](sDBGameWorld& w) { w.list_Property[1].nValue = 6000; },
         {"Property [CustomID 1, Key 411]: Value 5000 -> 6000"}},
        {"a list",
         [](sDBGameWorld& w) { w.list_Container[0].listDBID = {7}; },
         {"Container [CustomID 1, ContainerType 0]: List [3 7] -> [7]"}},
        {"a text",
         [](sDBGameWorld& w) { w.list_Worker[0].szName = "Ahe"; },
         {"Worker [ConfigID 301]: Name \"Dashu\" -> \"Ahe\""}},
        {"a row lost",
         [](sDBGameWorld& w) { w.list_Material.pop_back(); },
         {"Material [DBID 7]: lost (ConfigID 6001, Number 50, Endurance 0)"}},
        {"a row doubled",
         [](sDBGameWorld& w) { w.list_Worker.push_back(w.list_Worker[0]); },
         {"Worker [ConfigID 301]: added (Name \"Dashu\", Payed 1)"}},
        {"rows that changed places", [](sDBGameWorld& w) { std::ranges::reverse(w.list_Material); }, {}},
        {"the clock ran on", [](sDBGameWorld& w) { w.pNode_DBData->nGameTimeSecond += 30; }, {}},
        {"the clock ran back",
         [](sDBGameWorld& w) { w.pNode_DBData->nGameTimeSecond -= 30; },
         {"DBData: GameTimeSecond 129600 -> 129570"}},
        {"a buff counted a cycle", [](sDBGameWorld& w) { ++w.list_Buff[0].nCurCycle; }, {}},
        {"a buff lost its cycles",
         [](sDBGameWorld& w) { w.list_Buff[0].nCurCycle = 0; },
         {"Buff [CustomID 1, BuffID 301]: CurCycle 2 -> 0"}},
        // Outside a scene with that story, and outside the place, neither may move on.
        {"a story that no scene holds",
         [](sDBGameWorld& w) { w.list_StateObj[0].nStateID = 80; },
         {"StateObj [CustomID 10101]: StateID 70 -> 80"}},
        {"a place refreshed that she is not in",
         [](sDBGameWorld& w) { w.list_Scene[0].bRefreshTag = false; },
         {"Scene [SceneID 101]: RefreshTag 1 -> 0"}},
    };
    for (const sCase& test : listCase) {
        sDBGameWorld savedAgain = SmallWorld();
        test.change(savedAgain);
        EXPECT_EQ(SaveRoundTripDifferences(SmallWorld(), savedAgain), test.listReported) << test.szWhat;
    }
}

/// A new game at home, which has saved on arriving.
class SaveRoundTripOfTheGame : public SaveTest {
protected:
    SaveRoundTripOfTheGame() {
        game.ArriveHome();
        WaitForTheSave();
    }
    // Clears the log after the wait; otherwise the next call would see the old event and return
    // before the new save is done.
    void WaitForTheSave() {
        game.StepUntil([&] { return !saves->listEvent.empty(); });
        saves->listEvent.clear();
    }
    /// Quits, starts again from the save, and waits for the game to save on arriving home.
    sDBGameWorld ComeBack() {
        saves.reset();
        game.Restart();
        // Read before ArriveHome(), because the save made on arriving replaces the file. The
        // caller gets what the game started from and can read what it wrote with ReadTheSave().
        const sDBGameWorld loaded = ReadTheSave();
        saves.emplace(std::initializer_list{eMSG::GameWorldSave_Finish});
        game.ArriveHome();
        WaitForTheSave();
        return loaded;
    }

    std::optional<CEventLog> saves{std::initializer_list{eMSG::GameWorldSave_Finish}};
};

TEST_F(SaveRoundTripOfTheGame, StartedFromItsSaveTheGameWritesTheSameRows) {
    const sDBGameWorld loaded = ComeBack();
    // Two empty saves would compare as equal too, so the save must be shown to hold something.
    EXPECT_FALSE(loaded.list_Material.empty());
    EXPECT_THAT(SaveRoundTripDifferences(loaded, ReadTheSave()), IsEmpty());
}

TEST_F(SaveRoundTripOfTheGame, FindsAWorkerThatTheGameCouldNotTakeBack) {
    saves.reset();
    game.Restart();
    // A save from a game that knew a worker this one does not: loading passes him by.
    sDBGameWorld world = ReadTheSave();
    world.list_Worker.push_back({.nConfigID = 9999, .szName = "Nobody", .bPayed = true});
    // The altered world replaces the save on disk. ComeBack() then restarts once more, so that the
    // game loads the file with the added worker.
    ASSERT_TRUE(Save(world));

    const sDBGameWorld loaded = ComeBack();
    EXPECT_THAT(SaveRoundTripDifferences(loaded, ReadTheSave()),
                ElementsAre("Worker [ConfigID 9999]: lost (Name \"Nobody\", Payed 1)"));
}

TEST_F(SaveRoundTripOfTheGame, LetsAFurnaceLightItsFuelOrGoOutAsItIsLoaded) {
    saves.reset();
    game.Restart();
    sDBGameWorld world = ReadTheSave();
    // The first furnace has fuel and ore to work on; the second is marked as working but has no
    // fuel. The ore belongs to the first through building ID 1.
    world.list_Building.push_back(
        {.nBuildingID = 1, .nConfigID = kFurnace, .nSceneID = 101, .nPointID = 10113, .nFuelNum = 3, .bWorking = true});
    world.list_Building.push_back(
        {.nBuildingID = 2, .nConfigID = kFurnace, .nSceneID = 101, .nPointID = 10101, .nFuelNum = 0, .bWorking = true});
    world.list_BuildingInput.push_back(
        {.nBuildingID = 1, .nConfigID = kIronOre, .nNum = 2, .nPassedGameTimeSecond = 4});
    ASSERT_TRUE(Save(world));

    const sDBGameWorld loaded = ComeBack();
    const sDBGameWorld savedAgain = ReadTheSave();
    EXPECT_THAT(SaveRoundTripDifferences(loaded, savedAgain), IsEmpty());
    ASSERT_EQ(savedAgain.list_Building.size(), 2u);
    // These checks prove that the values did move, so the empty list above means that the changes
    // were allowed: fuel went from 3 to 2, the second furnace stopped, and the ore's time passed
    // 4.
    EXPECT_EQ(savedAgain.list_Building[0].nFuelNum, 2);
    EXPECT_FALSE(savedAgain.list_Building[1].bWorking);
    ASSERT_EQ(savedAgain.list_BuildingInput.size(), 1u);
    EXPECT_GT(savedAgain.list_BuildingInput[0].nPassedGameTimeSecond, 4);
}

}  // namespace
