/*
 * Plays the deeds that win a place, and the opening of a chest, against the real scenes of the
 * story world. A test travels to a place, fells its fighters or operates its nodes, lets time pass
 * so that the place's machine can react, and compares the machine's state, the ownership of the
 * scene and the bag. It then saves, restarts and travels back to see that the outcome lasted and
 * that no loot is given twice. Nodes are looked up again by name after the restart, since
 * references taken earlier belong to the world before it.
 */
#include "core/game_system.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "presentation/audio_mgr.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "story_world_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/scene_system.h"

namespace {

// The state in which the machine named Story rests in the quarry and in the lair. The other places
// have numbers of their own: the road rests in 30, the bridge in 70.
constexpr int kStateWon = 50;

/// The great deed of a place: its master falls, Ahe takes what it leaves, and the place is hers.
class PlaceDeeds : public StoryWorldTest {
protected:
    // Looks the machine up on each call, so it can be used on both sides of a restart.
    static CFSMPart& Story() { return *Named("Story").Get<CFSMPart>(); }
    // Gives an empty string when there is no audio manager, no source or no clip, so a comparison
    // with a track name fails instead of crashing.
    static std::string Music() {
        const engine::AudioSource* pMusic = CAudioMgr::Instance() ? CAudioMgr::Instance()->m_asMusic() : nullptr;
        return pMusic && pMusic->Clip() ? pMusic->Clip()->key : "";
    }
    static bool Owns(int nSceneID) { return Systems().sceneSystem->GetScene(nSceneID)->bOwn(); }
    /// Every living fighter of the blight under a node falls.
    static int FellAllUnder(std::string_view szRoot) {
        int nFelled = 0;
        for (CFightObj* pFight : Named(szRoot).GetAllInChildren<CFightObj>()) {
            // Fighters already dead are left out of the count, so the result is how many fell in
            // this call and can be compared with the size of a wave.
            if (pFight->IsDead()) continue;
            Fell(pFight->GetNode());
            ++nFelled;
        }
        return nFelled;
    }
    void SaveAndComeBack(int nSceneID) {
        bool bSaved = false;
        CGameSystem::Instance().SaveToDB([&](bool bSucc) { bSaved = bSucc; }, false);
        // Saving reports back through a callback, and the restart has to wait for its success;
        // restarting earlier could load a state without the deed. The callback writes to a local
        // variable, which this wait keeps alive.
        game.StepUntil([&] { return bSaved; });
        game.Restart();
        game.ArriveHome();
        TravelTo(game, nSceneID);
    }
};

TEST_F(PlaceDeeds, BreakingTheBeetlesNestAndDiggingThroughItWinsTheQuarryForGood) {
    TravelTo(game, kQuarry);
    EXPECT_FALSE(Owns(kQuarry));
    // A beetle of the floor leaves its shell.
    const int nBefore = InBag(kCarapace);
    EXPECT_EQ(FellAllUnder("FloorBeetles"), 2);
    game.Pass(1);
    // At least one shell for each of the two beetles.
    EXPECT_GE(InBag(kCarapace), nBefore + 2);
    EXPECT_FALSE(Named("DigThrough").IsActiveInHierarchy());
    // The fall of the nest is only half of the deed: the machine goes to 20 and the way through
    // appears, while the win comes from operating it below.
    Fell(Named("Mound"));
    game.Pass(1);
    EXPECT_EQ(Story().GetCurrentStateID(), 20);
    ASSERT_TRUE(Named("DigThrough").IsActiveInHierarchy());
    EXPECT_TRUE(Named("Ruin").IsActiveInHierarchy()) << "the broken nest is left as rubble";

    // Counted afresh, because the beetles have already added shells; what comes on top now is from
    // the digging.
    const int nCarapace = InBag(kCarapace);
    Operate(Named("DigThrough"));
    EXPECT_GT(InBag(kCarapace), nCarapace);
    EXPECT_TRUE(Owns(kQuarry));
    EXPECT_EQ(Story().GetCurrentStateID(), kStateWon);

    // The nest does not grow back.
    SaveAndComeBack(kQuarry);
    EXPECT_TRUE(Owns(kQuarry));
    EXPECT_EQ(Story().GetCurrentStateID(), kStateWon);
    EXPECT_FALSE(Named("Mound").IsActiveInHierarchy());
    EXPECT_TRUE(Named("Ruin").IsActiveInHierarchy());
}

TEST_F(PlaceDeeds, ChiefCrowsFallOpensTheRoadAndTheMapOfTheBridgePostWaitsForItsTask) {
    TravelTo(game, kRoad);
    EXPECT_FALSE(Owns(kRoad));
    Fell(Named("Chief"));
    game.Pass(1);
    EXPECT_EQ(InBag(kBridgeMap), 0) << "the map comes with the task of the bridge, not with his loot";
    EXPECT_TRUE(Owns(kRoad));
    EXPECT_EQ(Named("CrowStory").Get<CFSMPart>()->GetCurrentStateID(), 30);

    // Coming back, the road stays hers, and the deed is not told again.
    SaveAndComeBack(kRoad);
    EXPECT_TRUE(Owns(kRoad));
    EXPECT_EQ(Named("CrowStory").Get<CFSMPart>()->GetCurrentStateID(), 30);
    EXPECT_EQ(InBag(kBridgeMap), 0);
}

TEST_F(PlaceDeeds, TheMinersChestGivesItsIronOnceAndStaysEmpty) {
    TravelTo(game, kQuarry);
    // The count from before the chest serves twice: plus 2 right after opening, and still plus 2
    // after the restart. The ingots were saved, and the chest did not give them again.
    const int nIngots = InBag(kIngot);
    Operate(Named("OpenChest"));
    EXPECT_EQ(InBag(kIngot), nIngots + 2);
    EXPECT_TRUE(Named("ChestOpen").IsActiveInHierarchy());
    SaveAndComeBack(kQuarry);
    EXPECT_FALSE(Named("OpenChest").IsActiveInHierarchy());
    EXPECT_TRUE(Named("ChestOpen").IsActiveInHierarchy());
    EXPECT_EQ(InBag(kIngot), nIngots + 2);
}

TEST_F(PlaceDeeds, TheRotmothersHeartIsCutOutWhereSheFellAndTheWaterworksAreAhes) {
    TravelTo(game, kLair);
    // This reference is good until the restart; afterwards she is looked up by name again.
    engine::Node& mother = Named("Rotmother");
    Fell(mother);
    game.Pass(1);
    EXPECT_EQ(Story().GetCurrentStateID(), 20);
    ASSERT_TRUE(Named("CutOutTheHeart").IsActiveInHierarchy());

    Operate(Named("CutOutTheHeart"));
    EXPECT_EQ(Music(), "music_rotmother.mp3") << "the settling hall has its own music";
    EXPECT_EQ(InBag(kHeart), 1);
    EXPECT_TRUE(Owns(kLair));
    EXPECT_EQ(Story().GetCurrentStateID(), kStateWon);

    SaveAndComeBack(kLair);
    EXPECT_FALSE(Named("Rotmother").IsActiveInHierarchy()) << "she is dead for good";
    // Still one heart: it was saved with the bag, and coming back does not add another.
    EXPECT_EQ(InBag(kHeart), 1);
}

TEST_F(PlaceDeeds, TheBridgeHoldsOnceThreeWavesAreDownAndTheSergeantOpensHisChest) {
    TravelTo(game, kBridge);
    // The machine counts the defence through: 10, 20 and 30 are the three waves, 15 and 25 the
    // lulls before the second and third, 60 the bridge held, 70 the chest opened.
    CFSMPart& defence = *Named("Defence").Get<CFSMPart>();
    EXPECT_EQ(defence.GetCurrentStateID(), 10);
    EXPECT_EQ(FellAllUnder("FirstWave"), 3);
    // A lull of five seconds, counted down on the screen, comes before each later wave.
    game.Pass(1);
    EXPECT_EQ(defence.GetCurrentStateID(), 15);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TimeCount));
    EXPECT_FALSE(Named("Screamer").IsActiveInHierarchy());
    // The lull began during the second passed above, so 4.5 more make up to 5.5 seconds, enough
    // for its five. The second wave stands only after that, and has to be there before it can be
    // felled.
    game.Pass(4.5f);
    EXPECT_EQ(defence.GetCurrentStateID(), 20);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TimeCount));
    EXPECT_TRUE(Named("Screamer").IsActiveInHierarchy());
    EXPECT_EQ(FellAllUnder("SecondWave"), 2);
    game.Pass(1);
    EXPECT_EQ(defence.GetCurrentStateID(), 25);
    game.Pass(4.5f);
    EXPECT_EQ(defence.GetCurrentStateID(), 30);
    EXPECT_EQ(FellAllUnder("ThirdWave"), 1);
    // No lull follows the last wave: within a second the machine goes from 30 to 60 and the bridge
    // is hers.
    game.Pass(1);
    EXPECT_TRUE(Owns(kBridge));
    ASSERT_EQ(defence.GetCurrentStateID(), 60);

    Operate(Named("OpenChest"));
    EXPECT_EQ(InBag(kLairMap), 1) << "the way to the waterworks";
    EXPECT_EQ(defence.GetCurrentStateID(), 70);

    // The far bank stays clear.
    SaveAndComeBack(kBridge);
    EXPECT_FALSE(Named("FirstWave").IsActiveInHierarchy());
    EXPECT_FALSE(Named("SecondWave").IsActiveInHierarchy());
    EXPECT_FALSE(Named("ThirdWave").IsActiveInHierarchy());
    EXPECT_TRUE(Named("ChestOpen").IsActiveInHierarchy());
}

}  // namespace
