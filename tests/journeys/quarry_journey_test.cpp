#include <gmock/gmock.h>

#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/dialogue_config.h"
#include "engine/base/random.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/world/hud_cover.h"
#include "setting_out.h"
#include "story/information_system.h"
#include "story_journey.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

/// Ahe at home with the map of the quarry and a stone pick in her bag.
class QuarryJourney : public SettingOutJourney {
protected:
    QuarryJourney() : SettingOutJourney(kQuarryMap) { Give(kStonePick); }
};

TEST_F(QuarryJourney, SetsOutByTheMapMinesIronUnderTheWallWhileTheBeetlesCrawlAndComesHome) {
    SetOutFor(kQuarry, "老采石场");
    game.Pass(2);
    game.Screenshot("journeys/quarry_1_arrival");

    // The beetles crawl the floor, the spider keeps its corner and the nest waits at the back.
    std::vector<engine::Node*> listBeetle = Living("FloorBeetles");
    ASSERT_EQ(listBeetle.size(), 2U);
    const engine::Vec3 v3Beetle = listBeetle.front()->Position();
    for (const char* szWhere : {"FloorBeetles", "EastBeetle", "SpiderCorner", "Nest"}) {
        for (const engine::Node* pCreature : Living(szWhere))
            EXPECT_TRUE(Asleep(*pCreature) || Minds(*pCreature)) << pCreature->Path();
    }
    EXPECT_EQ(Living("Nest").size(), 2U) << "the nest and the loose rocks";
    LookAt(*engine::Scenes::FindNode("Mound"), "journeys/quarry_1_nest");
    LookAt(*listBeetle.front(), "journeys/quarry_1_beetles");

    // A little way up the track and over to the first iron in the west wall, short of the beetle that keeps by the
    // track and clear of the one by the rubble.
    WalkTo({18, 9});
    WalkTo({15.6f, 11.6f});
    // Past the derrick: its head, which stands high, leans away from the view as it moves, and its hook swings.
    engine::Node& derrick = *engine::Scenes::FindNode("Derrick");
    const engine::Vec3 v3HeadEast = derrick.Find("Head")->LocalPosition();
    const float fHookEast = derrick.Find("Hook")->LocalAngles().z;
    WalkTo({12.6f, 13.7f});
    game.Pass(0.8f);
    game.Screenshot("journeys/quarry_2_by_the_derrick");
    const engine::Vec3 v3HeadWest = derrick.Find("Head")->LocalPosition();
    EXPECT_LT(v3HeadEast.x, -0.05f) << "seen from the east of it, the head leans away, to the west";
    EXPECT_GT(v3HeadWest.x, v3HeadEast.x + 0.1f);
    EXPECT_NE(derrick.Find("Hook")->LocalAngles().z, fHookEast);
    WalkTo({5.2f, 13.8f});
    WalkTo({5.2f, 18.8f});
    game.Pass(3);
    EXPECT_NE(listBeetle.front()->Position(), v3Beetle) << "the beetle crawls its ground";
    game.Click("Joystick_Operate");
    game.StepUntil(
        [] { return !engine::Scenes::FindNode("Veins")->Children().front()->FindChild("Rock")->IsActiveSelf(); }, 15);
    EXPECT_GE(InBag(kIronOre), 3);
    game.Screenshot("journeys/quarry_2_mined");

    // Back down to the hut, out of reach of whatever the pick brought over, and home with the ore.
    WalkTo({5.2f, 13.6f});
    WalkTo({21.4f, 9.4f});
    ComeHome();
    EXPECT_TRUE(IsIn(kHome));
    EXPECT_GE(InBag(kIronOre), 3);

    // She naps in the hay until dark and goes back: by night the hut's lamps are lit.
    NapInTheHayUntil([] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Night; });
    SetOutFor(kQuarry, "老采石场");
    WalkTo({21.4f, 9.4f});
    game.Pass(2);
    EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Night);
    game.Screenshot("journeys/quarry_3_night");
}

// A newcomer saw the place's banner, "The beetles' nest", lie over the nest itself each time she came up to it from the
// floor of the quarry: walking in from the south up to the nest and out south again, whenever the banner is up it
// leaves the nest in the open and lies on none of the controls of the play screen, and it still names the place once
// she is there.
TEST_F(QuarryJourney, ThePlacesBannerNeverHidesTheNestThatItNames) {
    SetOutFor(kQuarry, "老采石场");
    game.ResizeScreen(1280, 720);
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    // The beetles of the floor are left out of this walk: it is the banner that is watched.
    for (const char* szWhere : {"FloorBeetles", "EastBeetle"}) {
        for (engine::Node* pBeetle : Living(szWhere)) pBeetle->Destroy();
    }
    game.Step(2);
    WalkTo({21.6f, 21});
    const engine::Node& mound = *engine::Scenes::FindNode("Mound");
    const engine::Camera& camera = *engine::Camera::Main();
    int nShown = 0;
    bool bShot = false;
    const char* szWalk = "walks in";
    const auto watch = [&] {
        if (!IsWndVisible(eUIWnd::UI_Game_Territory)) return false;
        ++nShown;
        engine::Node& banner = *FindWnd(eUIWnd::UI_Game_Territory)->GetNode("Panel_Banner");
        const std::optional<engine::Rect> drawn = DrawnOfHudPart(banner, eHudPartDrawn::Shown);
        const std::optional<engine::Rect> nest = BodyBox(mound);
        if (!drawn || !nest) return false;
        EXPECT_FALSE(drawn->Overlaps(ScreenRectOf(camera, *nest))) << "the banner lies over the nest";
        for (const engine::Rect& control : ControlsOfThePlayScreen())
            EXPECT_FALSE(drawn->Overlaps(control)) << "the banner lies on a control, as she " << szWalk;
        if (!bShot && ScreenRectOf(camera, *nest).Overlaps(ScreenRectOf(camera, camera.View()))) {
            bShot = true;
            game.Screenshot("journeys/quarry_banner_clear_of_the_nest");
        }
        return false;
    };
    WalkRoundWithKeys(game, hero->GetNode(), {21.6f, 24.6f}, {.fReach = 0.3f, .stop = watch});
    WalkRoundWithKeys(game, hero->GetNode(), {21.6f, 26.6f}, {.fReach = 0.3f, .stop = watch});
    WalkRoundWithKeys(game, hero->GetNode(), {21.6f, 28.2f}, {.fReach = 0.3f, .stop = watch});
    game.Pass(0.5f);
    watch();
    EXPECT_GT(nShown, 0) << "the banner names the place";
    EXPECT_TRUE(game.Sees("The beetles' nest"));
    // Out south again, with the banner still up as she leaves the nest behind her, high on the screen.
    szWalk = "walks out south";
    const int nShownIn = nShown;
    bool bShotLeaving = false;
    WalkRoundWithKeys(game, hero->GetNode(), {21.6f, 25.4f},
                      {.fReach = 0.3f, .stop = [&] {
                           watch();
                           if (!bShotLeaving && IsWndVisible(eUIWnd::UI_Game_Territory)) {
                               bShotLeaving = true;
                               game.Screenshot("journeys/quarry_banner_as_she_leaves_south");
                           }
                           return false;
                       }});
    WalkRoundWithKeys(game, hero->GetNode(), {21.6f, 21}, {.fReach = 0.3f, .stop = watch});
    EXPECT_GT(nShown, nShownIn) << "the banner was up as she left";
}

/// From where the quarry's chapter starts: Ahe at home, the town's talk of the quarry's beetles to come with the next
/// morning's news.
class QuarryNewsJourney : public StoryChapter {
protected:
    static constexpr int kBeetleTalk = 11;

    static std::vector<int> News() { return Systems().informationSystem->GetInformation(); }
    static std::string NameOf(int nInformationID) {
        return FindConfig<sInformationConfig>(nInformationID)->szStringName;
    }
    static int Day() { return Systems().clockSystem->GetGameTimeDisplay().seconds() / kSecondsPerDay; }

    /// Into town and up to the board by the well, and the day's news from it; the notice that the board gives once
    /// comes first.
    void ReadTheBoard(const std::string& szShot) {
        GoToTown();
        WalkTo({16, 13.8f});
        WalkTo({18.4f, 13.6f}, 0.4f);
        Operate();
        game.StepUntil(
            [] { return IsWndVisible(eUIWnd::UI_Common_Dialog) || IsWndVisible(eUIWnd::UI_Game_Information); }, 5);
        if (IsWndVisible(eUIWnd::UI_Common_Dialog)) {
            ListenToTheEnd();
            Operate();
        }
        ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Information));
        game.Pass(1);
        game.Screenshot(szShot);
    }
    void PutTheNewsAway() {
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Information); }, 3);
    }
};

// A night in the hay brings a morning on which the town talks of the quarry's beetles, and the board says so; once she
// has broken their nest and dug through it, that talk is gone from the day's news and from the board, and the rest of
// the day's news stays.
TEST_F(QuarryNewsJourney, TheTownsTalkOfTheBeetlesLeavesTheBoardOnceSheDigsThroughTheirNest) {
    ComeBackFrom("after_the_tent");
    NapInTheHayTillTheNextMorning();
    const std::vector<int> listMorning = News();
    ASSERT_THAT(listMorning, testing::Contains(kBeetleTalk));
    const int nMorning = Day();

    // The board gives the morning's news, the beetles with it.
    ReadTheBoard("journeys/quarry_4_the_beetles_in_the_news");
    for (const int nID : listMorning) EXPECT_TRUE(game.Sees(NameOf(nID))) << nID;
    PutTheNewsAway();

    // To the quarry with the club, up the floor and at the nest, as the story has her do it.
    BackHome();
    SetOutFrom(kQuarry, "老采石场");
    TakeInHand(kClub);
    CloseTheBag();
    const engine::Ref<engine::Node> nest = AtTheQuarrysNest();
    ASSERT_TRUE(Falls(nest));
    FendOff();
    PatchUp();
    WalkTo({21.8f, 28.4f});
    Operate();
    game.StepUntil([] { return StoryState(kQuarryStory) >= 30; }, 5);

    // The same day: the beetles are old news, and the rest of the morning's news is as it was.
    ASSERT_EQ(Day(), nMorning);
    std::vector<int> listLeft = listMorning;
    std::erase(listLeft, kBeetleTalk);
    EXPECT_EQ(News(), listLeft);
    BackHome();
    ReadTheBoard("journeys/quarry_5_the_beetles_old_news");
    EXPECT_FALSE(game.Sees(NameOf(kBeetleTalk)));
    for (const int nID : listLeft) EXPECT_TRUE(game.Sees(NameOf(nID))) << nID;
    EXPECT_EQ(Day(), nMorning);
}

// A playtest read a lower most of hit points over Ahe's head in the quarry than in her bag. Both read the maximum as it
// stands now, with whatever lowers or raises it: after the beetles' blows her bar and her bag say the same.
TEST_F(QuarryNewsJourney, HerBarAndHerBagSayTheSameMostHitPointsAfterTheBeetlesBlows) {
    ComeBackFrom("after_the_tent");
    SetOutFrom(kQuarry, "老采石场");
    TakeInHand(kClub);
    CloseTheBag();
    ASSERT_TRUE(Falls(AtTheQuarrysNest()));
    ASSERT_LT(hero->fightObj->GetCurHP(), hero->fightObj->GetMaxHP()) << "the beetles have hurt her";
    const std::string szOverHer = hero->GetNode().Find("HPNumber")->Get<engine::WorldText>()->GetText();
    game.Screenshot("journeys/quarry_6_hurt");

    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); }, 3);
    game.Pass(1.5f);
    game.Screenshot("journeys/quarry_6_her_bag");
    const std::string& szInTheBag = game.Shown("UI_Game_Character/HP/Lb_HP").Get<engine::Text>()->GetText();
    EXPECT_THAT(szOverHer, testing::EndsWith("/" + szInTheBag));
    EXPECT_EQ(szInTheBag, std::to_string(hero->fightObj->GetMaxHP()));
    CloseTheBag();
}

/// Ahe at the quarry with the club in her hand, from the save that the tent left, at the run of chances of the seed.
class QuarryNestLeftHurt : public StoryChapter, public testing::WithParamInterface<int> {
protected:
    /// Straight up the track and the floor to the edge of the nest's ground, as a newcomer goes.
    static constexpr engine::Vec2 kUpToTheNest[] = {{18, 9},        {18.2f, 12}, {17.8f, 15},
                                                    {18.2f, 18.6f}, {18.4f, 23}, {21.6f, 26.6f}};
    /// Down the floor by the rails, well off the nest's ground, where she backs away to.
    static constexpr engine::Vec2 kBackedAway{18.2f, 16};
    /// How long she stays there once the nest has given her up: time enough for it to have mended whole, a tenth of
    /// its hit points each half second from two seconds on.
    static constexpr float kAway = 12;

    void WalkOnTo(engine::Vec2 v2To) {
        try {
            WalkTo(v2To);
        } catch (const std::exception&) {
            // Something came at her on the way; she turns on it where she stands.
        }
    }
    std::mt19937 random;
};

// The nest mended itself behind her back: left hurt while she backed away down the floor, it stood whole again when she
// came back, its hit points filled a tenth at a time from two seconds after its fight. She goes up to it, brings down
// its brood and cuts at the mound, aimed roughly, until it is badly hurt; she backs away down the floor to the rails,
// waits there well after it has given her up, and comes back: it is as hurt as she left it.
TEST_P(QuarryNestLeftHurt, TheNestIsAsHurtAsSheLeftItWhenSheComesBack) {
    ComeBackFrom("after_the_tent");
    SetOutFrom(kQuarry, "老采石场");
    TakeInHand(kClub);
    CloseTheBag();
    random.seed(GetParam());
    engine::Random::Shared() = engine::Random(GetParam());
    const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
    ASSERT_TRUE(nest);
    for (const engine::Vec2& v2Step : kUpToTheNest) {
        WalkOnTo(v2Step);
        FendOff(5, nest.Get());
    }
    const CFightObj& nestFight = *nest->Get<CFightObj>();
    for (int nTurn = 0; nTurn < 60 && !Falls(nest) && nestFight.GetCurHP() * 4 > nestFight.GetMaxHP() * 3; ++nTurn) {
        FendOff(4, nest.Get());
        BandageBetweenBlows(50);
        if (PlanarDistance(hero->GetNode().Position(), nest->Position()) > kClubReach + 0.3f)
            WalkOnTo(engine::Vec2(nest->Position()));
        game.Pass(kSlowToSee);
        if (!Falls(nest)) SwingRoughlyAt(*nest, random);
    }
    ASSERT_FALSE(hero->fightObj->IsDead());
    ASSERT_FALSE(Falls(nest)) << "it fell before she backed away";
    const int nLeftAt = nestFight.GetCurHP();
    ASSERT_LT(nLeftAt * 4, nestFight.GetMaxHP() * 3 + 1) << "she never hurt it badly";
    const std::string szShot = fmt::format("journeys/quarry_nest_left_hurt_{}", GetParam());
    game.Screenshot(szShot);

    WalkOnTo(kBackedAway);
    FendOff(5, nest.Get());
    WalkOnTo(kBackedAway);
    game.StepUntil([&] { return !nestFight.IsFighting(); }, 20);
    ASSERT_FALSE(nestFight.IsFighting()) << "it has not given her up";
    game.Pass(kAway);
    EXPECT_EQ(nestFight.GetCurHP(), nLeftAt) << "it mended while she was away";
    for (const engine::Vec2& v2Step : {engine::Vec2{18.4f, 23}, engine::Vec2{21.6f, 26.6f}}) WalkOnTo(v2Step);
    game.Pass(1);
    game.Screenshot(szShot + "_back");
    EXPECT_EQ(nestFight.GetCurHP(), nLeftAt)
        << "it is not as she left it, " << nLeftAt << " of " << nestFight.GetMaxHP();
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuarryNestLeftHurt, testing::Range(1, 5));

}  // namespace
