/*
 * Runs the game at home and checks which music the gramophone plays and which animator state it
 * shows. Two inputs decide that: the chosen record, one number kept in the preferences, and the
 * contents of the bag. Choose writes the number, fires the change event and steps a frame; Playing
 * then reads the outcome from the node's audio source and animator. Hold and Drop touch just the
 * bag, so after a Drop the tests fire the event or show the node again to make the gramophone
 * look.
 */
#include "story/setpieces/gramophone.h"

#include "combat/entity.h"
#include "core/game_config.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/preferences.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"
#include "windows/world/phonograph_record.h"
#include "world/game_scene_mgr.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kHillsRecord = 4301;
constexpr int kLanternsRecord = 4302;
constexpr int kBook = 4205;  // not a record

/// At home, beside Grandmother's gramophone.
class Gramophone : public GameTest {
protected:
    Gramophone() {
        game.ArriveHome();
        // The node belongs to the home scene, so it can be looked up only after arriving there.
        gramophone = engine::Scenes::FindNode("Gramophone");
    }

    static void Hold(int nMaterialID, int nNum = 1) {
        Systems().containerSystem->AddMaterialToContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                          eContainerTypeEnum::Bag, nMaterialID, nNum, true);
    }
    static void Drop(int nMaterialID) {
        Systems().containerSystem->RemoveMaterialFromContainer(CGameSceneMgr::GetCurrentChararcterCustomID(),
                                                               eContainerTypeEnum::Bag, nMaterialID, 1, true);
    }
    /// What the window does when the player clicks a record.
    void Choose(int nMaterialID) {
        engine::Preferences::Shared().SetInt(DPlayerPrefs::PHONOGRAPH_MUSICID, nMaterialID);
        Events::Fire(eMSG::Phonograph_ChangeID);
        game.Step();
    }
    // The fallback of -1 keeps a number that was never stored apart from 0, which stands for a
    // choice that was dropped.
    static int Chosen() { return engine::Preferences::Shared().GetInt(DPlayerPrefs::PHONOGRAPH_MUSICID, -1); }
    /// The music it plays and the state it shows.
    static std::pair<std::vector<std::string>, std::string> Playing(const engine::Node& node) {
        return {node.Get<engine::AudioSource>()->PlayingKeys(), std::string(node.Get<engine::Animator>()->StateName())};
    }

    engine::Node* gramophone = nullptr;
};

TEST_F(Gramophone, PlaysTheChosenRecordWhileItIsInTheBagAndFallsSilentWhenItLeaves) {
    EXPECT_EQ(Playing(*gramophone), std::pair(std::vector<std::string>{}, std::string("liushengji_stop")));
    Hold(kHillsRecord);
    Hold(kLanternsRecord);

    Choose(kHillsRecord);
    EXPECT_EQ(Playing(*gramophone),
              std::pair(std::vector<std::string>{"music_record_hills.mp3"}, std::string("liushengji_playing")));
    Choose(kLanternsRecord);
    EXPECT_THAT(Playing(*gramophone).first, ElementsAre("music_record_lanterns.mp3"));

    // The window forgets the choice when the playing record is clicked again.
    Choose(0);
    EXPECT_EQ(Playing(*gramophone), std::pair(std::vector<std::string>{}, std::string("liushengji_stop")));
    EXPECT_EQ(Chosen(), 0);

    Choose(kLanternsRecord);
    Drop(kLanternsRecord);
    // The preference still names the lanterns record here. On the event the gramophone finds it
    // missing from the bag, stops, and writes 0 back.
    Events::Fire(eMSG::Phonograph_ChangeID);
    game.Step();
    EXPECT_EQ(Playing(*gramophone).second, "liushengji_stop");
    EXPECT_THAT(Playing(*gramophone).first, IsEmpty());
    EXPECT_EQ(Chosen(), 0) << "a record that has left the bag is no longer chosen";
}

TEST_F(Gramophone, AChoiceThatItCannotPlayChangesNothing) {
    Hold(kHillsRecord);
    Hold(kBook);
    Choose(kHillsRecord);
    // The book is in the bag, so it is refused for having no music, not for being absent. The
    // hills record plays on, and the preference keeps the book's number instead of falling back to
    // 0.
    Choose(kBook);
    EXPECT_EQ(Playing(*gramophone),
              std::pair(std::vector<std::string>{"music_record_hills.mp3"}, std::string("liushengji_playing")));
    EXPECT_EQ(Chosen(), kBook);
}

TEST_F(Gramophone, ComingBackStartsTheRecordAtOnceOrForgetsOneThatIsGone) {
    Hold(kHillsRecord);
    Choose(kHillsRecord);
    gramophone->SetActive(false);
    game.Step();
    EXPECT_THAT(Playing(*gramophone).first, IsEmpty()) << "silent while away";
    gramophone->SetActive(true);
    game.Step();
    EXPECT_THAT(Playing(*gramophone).first, ElementsAre("music_record_hills.mp3"));

    gramophone->SetActive(false);
    // Dropped while the node is hidden, so the loss is noticed when it is shown again.
    Drop(kHillsRecord);
    game.Step();
    gramophone->SetActive(true);
    game.Step();
    EXPECT_EQ(Playing(*gramophone).second, "liushengji_stop");
    EXPECT_EQ(Chosen(), 0);
}

TEST_F(Gramophone, BeforeThePlayerIsThereTheChoiceIsKeptAndPlayedOnceHeArrives) {
    Hold(kHillsRecord);
    Choose(kHillsRecord);
    CEntity* pHero = CGameSceneMgr::GetCurrentCharacterEntity();
    gramophone->SetActive(false);
    // Taken away while the node is hidden, so that being shown is the moment at which it finds no
    // player.
    CGameSceneMgr::SetCharacterEntity(nullptr);
    gramophone->SetActive(true);
    game.Step(3);
    // A record missing from the bag would have reset this to 0. Without a player the choice has to
    // survive the wait, or there would be nothing to play on his arrival.
    EXPECT_EQ(Chosen(), kHillsRecord);
    EXPECT_THAT(Playing(*gramophone).first, IsEmpty());

    CGameSceneMgr::SetCharacterEntity(pHero);
    game.Step();
    EXPECT_THAT(Playing(*gramophone).first, ElementsAre("music_record_hills.mp3"));
}

TEST_F(Gramophone, TwoGramophonesFollowTheSameChoice) {
    // Spawned before the choice is made, so that one event reaches both.
    engine::Node& second = Spawn("{from: scenery/gramophone, at: [5, 5]}");
    Hold(kHillsRecord);
    Choose(kHillsRecord);
    EXPECT_THAT(Playing(*gramophone).first, ElementsAre("music_record_hills.mp3"));
    EXPECT_THAT(Playing(second).first, ElementsAre("music_record_hills.mp3"));
}

TEST_F(Gramophone, ItsWindowListsTheRecordsHeldAndATapPlaysOrStopsOne) {
    // The window gets the gramophone's own music list; which of those records it offers depends on
    // the bag at the time of opening, hence the closing and opening again after Hold.
    const auto open = [&] {
        ShowWnd(eUIWnd::UI_Game_Phonograph,
                sUI_Game_Phonograph{.listMusicData = gramophone->Get<CPhonograph>()->m_listMusic});
        game.Pass(0.5f);
    };
    open();
    EXPECT_TRUE(game.IsShown("UI_Game_Phonograph/Lb_Empty"));
    HideWnd(eUIWnd::UI_Game_Phonograph);
    game.Pass(0.5f);

    Hold(kLanternsRecord);
    open();
    EXPECT_FALSE(game.IsShown("UI_Game_Phonograph/Lb_Empty"));
    EXPECT_FALSE(game.Sees("山间小调")) << "a record that the bag lacks is not offered";
    game.Click(game.Labelled("灯笼镇之夜"));
    EXPECT_EQ(Chosen(), kLanternsRecord);
    EXPECT_THAT(Playing(*gramophone).first, ElementsAre("music_record_lanterns.mp3"));
    game.Step(2);
    EXPECT_TRUE(game.Sees("正在播放"));
    game.Screenshot("story/gramophone_window");

    // Clicking the record that is playing stops it: the window stores 0 instead of the same number
    // again.
    game.Click(game.Labelled("灯笼镇之夜"));
    EXPECT_EQ(Chosen(), 0);
    EXPECT_EQ(Playing(*gramophone).second, "liushengji_stop");
    game.Step(2);
    EXPECT_FALSE(game.Sees("正在播放"));
}

}  // namespace
