#include "story_saves.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/base/files.h"
#include "support/game/game_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::filesystem::path KeptSaveNamed(std::string_view szName) {
    return std::filesystem::path(SHELTER_STORY_SAVES_FOLDER) / fmt::format("{}.json", szName);
}

// Read and written again, each kept save comes out as the same text: the text holds every column of the save, and
// nothing is lost or changed on the way in or out.
TEST(KeptSaves, ReadAndWriteBackAsTheyStand) {
    std::size_t nSaves = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SHELTER_STORY_SAVES_FOLDER)) {
        const auto text = engine::ReadFile(entry.path());
        ASSERT_TRUE(text) << entry.path();
        EXPECT_EQ(KeptSaveText(ReadKeptSaveText(*text)), *text) << entry.path();
        ++nSaves;
    }
    EXPECT_GT(nSaves, 0u);
}

TEST(KeptSaves, RefuseWhatTheSaveCannotHold) {
    const char* const listBad[] = {
        R"({"save": {}})",
        R"({"clockAtTheFirstStart": 1, "save": {}, "more": 2})",
        R"({"clockAtTheFirstStart": 1.5, "save": {}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Nonsense": []}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Talk": {}}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Talk": [{"TalkID": 3, "Mood": 1}]}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Talk": [{"TalkID": "three"}]}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Talk": [{"TalkID": 4294967296}]}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Talk": [7]}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Worker": [{"Payed": 1}]}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Task": [{}, {}]}})",
        R"({"clockAtTheFirstStart": 1, "save": {"Task": [{"TriggerData": [[1, 2, 3]]}]}})",
        R"({"clockAtTheFirstStart": 1, "save": )",
    };
    for (const char* szBad : listBad) EXPECT_ANY_THROW(ReadKeptSaveText(szBad)) << szBad;
}

TEST(KeptSaves, KeepTheDefaultOfAColumnLeftOutAndTheOrderOfPairs) {
    const sKeptSave kept = ReadKeptSaveText(
        R"({"clockAtTheFirstStart": 7, "save": {"Worker": [{"ConfigID": 1002}], "Task": [{"TriggerData": [[9, 1], [2, 0]]}]}})");
    EXPECT_EQ(kept.nClockAtTheFirstStart, 7);
    ASSERT_EQ(kept.world.list_Worker.size(), 1u);
    EXPECT_EQ(kept.world.list_Worker[0].nConfigID, 1002);
    EXPECT_FALSE(kept.world.list_Worker[0].bPayed);
    ASSERT_TRUE(kept.world.pNode_Task);
    EXPECT_THAT(kept.world.pNode_Task->dicTaskTriggerData, ElementsAre(std::pair{9, 1}, std::pair{2, 0}));
    // A table of one row that the text leaves empty is not there at all.
    EXPECT_FALSE(ReadKeptSaveText(R"({"clockAtTheFirstStart": 7, "save": {"Task": []}})").world.pNode_Task);
}

// The story of a save is what the next chapter rests on; where she stands, how she fares and how much of each thing
// she carries come out a little otherwise each time, and are not part of it.
class StorySaves : public GameTest {};

TEST_F(StorySaves, TellTheStoryByTasksMachinesBuildingsWorkersPlacesGearAndStoryItems) {
    const sDBGameWorld kept = ReadKeptSave(KeptSaveNamed("after_the_anvil")).world;
    EXPECT_THAT(StoryDifferences(kept, kept), IsEmpty());

    sDBGameWorld played = kept;
    std::erase(played.pNode_Task->listTaskFinish, 113);
    played.list_Worker.push_back({.nConfigID = 1003});
    for (auto& material : played.list_Material) material.nNumber += 1;
    for (auto& property : played.list_Property) property.nValue /= 2;
    played.pNode_DBData->nGameTimeSecond += 600;
    EXPECT_THAT(StoryDifferences(kept, played), ElementsAre("not so any more: task 113 done", "so now: worker 1003"));

    // The letter is a story item that she carries; the quarry's map lies with her maps.
    sDBGameWorld lost = kept;
    for (auto& container : lost.list_Container) container.listDBID.clear();
    const auto listLost = StoryDifferences(kept, lost);
    EXPECT_THAT(listLost, testing::Contains("not so any more: 1 carries 7001"));
    EXPECT_THAT(listLost, testing::Contains("not so any more: 1 has the map 8101"));
    EXPECT_THAT(listLost, testing::Contains(testing::StartsWith("not so any more: 1 wears ")));
    EXPECT_THAT(listLost, testing::Each(testing::StartsWith("not so any more: ")));
}

// A save made as a task ends may hold a story machine a step behind: of the machines whose ways are known, one a single
// way apart, in either direction, stands where it should, and one two ways apart or with no such way does not.
TEST(KeptSaves, LetAStoryMachineStandAStepApart) {
    const auto inState = [](int nState) {
        sDBGameWorld world;
        world.list_StateObj.push_back({.nCustomID = 10101, .nStateID = nState});
        return world;
    };
    const StoryWays ways = {{10101, {{110, 120}, {120, 130}}}};
    EXPECT_THAT(StoryDifferences(inState(130), inState(120), ways), IsEmpty());
    EXPECT_THAT(StoryDifferences(inState(120), inState(130), ways), IsEmpty());
    EXPECT_THAT(StoryDifferences(inState(130), inState(110), ways),
                ElementsAre("not so any more: story 10101 in state 130", "so now: story 10101 in state 110"));
    EXPECT_THAT(StoryDifferences(inState(130), inState(120)),
                ElementsAre("not so any more: story 10101 in state 130", "so now: story 10101 in state 120"));
    EXPECT_THAT(StoryDifferences(inState(130), sDBGameWorld{}, ways),
                ElementsAre("not so any more: story 10101 in state 130"));
}

}  // namespace
