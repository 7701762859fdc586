// What a newcomer meets in the world once the first hour is behind her: Dashu's hire in town, and the first walk up
// the old quarry with only what the first hour gave her.

#include <functional>
#include <numbers>
#include <random>

#include "core/game_config.h"
#include "data/language_mgr.h"
#include "engine/base/preferences.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "story_journey.h"
#include "ui/settings/settings_window.h"

namespace {

class FirstVisits : public StoryChapter {
protected:
    /// Up the track and the quarry's floor, across it west toward the iron, and back to the rubble, where the other
    /// of its two beetles keeps.
    static constexpr engine::Vec2 kUpTheFloorAndWest[] = {{18, 14},    {18.6f, 19}, {18, 22},   {14.5f, 19},
                                                          {11, 19.4f}, {8, 19.4f},  {10.4f, 22}};
    /// The lowest her hit points went, and whether she fell, while she walked there and turned on what came at her.
    void FightTheWayUpTo(engine::Vec2 v2To) {
        FightOnTheWay(v2To, {.nSwings = 40, .fReach = 1.1f, .fCloseTo = 0.9f},
                      [this](engine::Node& foe) { StrikeWithStick(game, hero->GetNode(), foe, 0.8f); });
    }
    /// How she turns on what comes at her on the way: at most so many swings at each, walking up to it whenever it is
    /// further than her reach.
    struct sFightStyle {
        int nSwings = 40;
        float fReach = 1.1f;
        float fCloseTo = 0.9f;
    };
    /// Walks there, then turns on each foe that comes at her and swings at it as `strike` does until it falls, or she
    /// does. A walk that something cuts short ends where she stands.
    void FightOnTheWay(engine::Vec2 v2To, sFightStyle style, const std::function<void(engine::Node&)>& strike) {
        try {
            WalkTo(v2To);
        } catch (const std::exception&) {
            // Something stood in her way: she turns on it where she is.
        }
        for (int nTurn = 0; nTurn < 6; ++nTurn) {
            Watch();
            engine::Node* pFoe = NearestComingAtHer(5, nullptr);
            if (!pFoe || Fell()) return;
            for (int nSwing = 0; nSwing < style.nSwings && !Falls(pFoe) && !Fell(); ++nSwing) {
                if (PlanarDistance(hero->GetNode().Position(), pFoe->Position()) > style.fReach) {
                    try {
                        WalkTo(engine::Vec2(pFoe->Position()), style.fCloseTo);
                    } catch (const std::exception&) {
                        // It moved on while she walked; she turns to where it is now.
                    }
                }
                if (!Falls(pFoe)) strike(*pFoe);
                Watch();
            }
        }
    }
    void Watch() {
        if (!Fell()) nLowest = std::min(nLowest, static_cast<int>(hero->fightObj->GetCurHP()));
        for (const engine::Any& fall : falls->listPayload)
            if (const auto* pDead = fall.Get<eMSG::sFight_Dead>(); pDead && pDead->CustomID_Dead == hero->nCustomID)
                bFell = true;
        falls->listPayload.clear();
    }
    bool Fell() const { return bFell || hero->fightObj->IsDead(); }

    /// Whether the picture draws something solid there, its shadow on the ground left out.
    static bool DrawnSolidAt(const engine::SpriteRenderer& picture, engine::Vec2 v2At) {
        const engine::Rect drawn = picture.WorldBounds();
        engine::Vec2 v2Fraction = (v2At - drawn.min) / drawn.Size();
        if (picture.FlipX()) v2Fraction.x = 1 - v2Fraction.x;
        return picture.GetSprite()->PixelAt(v2Fraction).a >= 0.6f;
    }

    /// Stands her by a thing of the floor on each side in turn, walks at it along its foot with the arrow key held,
    /// and sees her stopped before she stands inside what is drawn of its foot, and free to walk away again. The
    /// shadow that it casts on the ground beside its foot is ground that she may stand on.
    void BumpInto(const engine::Node& thing) {
        const engine::SpriteRenderer& picture = *thing.Get<engine::SpriteRenderer>();
        const engine::Rect drawn = picture.WorldBounds();
        // The foot: the bottom of the drawing, short of its very edges, where nobody can stand.
        const engine::Rect foot{{drawn.min.x + 0.25f, drawn.min.y}, {drawn.max.x - 0.25f, drawn.min.y + 0.35f}};
        const struct {
            engine::Vec2 v2From;
            engine::Key key, back;
        } listApproach[] = {
            {{drawn.min.x - 0.6f, foot.Center().y}, engine::Key::Right, engine::Key::Left},
            {{drawn.max.x + 0.6f, foot.Center().y}, engine::Key::Left, engine::Key::Right},
            {{foot.Center().x, drawn.min.y - 0.6f}, engine::Key::Up, engine::Key::Down},
        };
        for (const auto& approach : listApproach) {
            SCOPED_TRACE(fmt::format("at {} from {}, {}", thing.Path(), approach.v2From.x, approach.v2From.y));
            hero->GetNode().SetPosition({approach.v2From.x, approach.v2From.y, hero->GetNode().Position().z});
            game.Step(3);
            // A side against a wall or another thing has no room for her.
            if (std::hypot(Where().x - approach.v2From.x, Where().y - approach.v2From.y) > 0.05f) continue;
            game.Hold(approach.key);
            for (int nFrame = 0; nFrame < 90; ++nFrame) {
                game.Step();
                if (!foot.Contains(Where()) || !DrawnSolidAt(picture, Where())) continue;
                ADD_FAILURE() << "she stands at " << Where().x << ", " << Where().y << ", inside " << foot.min.x << ".."
                              << foot.max.x << " by " << foot.min.y << ".." << foot.max.y;
                break;
            }
            game.Release(approach.key);
            game.Step(3);
            const engine::Vec2 v2Against = Where();
            game.HoldFor(approach.back, 0.5f);
            game.Step(3);
            EXPECT_GT(std::hypot(Where().x - v2Against.x, Where().y - v2Against.y), 0.5f) << "wedged against it";
        }
    }

    /// One slow with the stick: she sees where the foe is, takes a moment to drag the stick that way, and lets go at
    /// once, wherever it has got to meanwhile.
    void SwingLateAt(const engine::Node& foe) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        engine::Vec2 v2Aim = game.PositionOf(const_cast<engine::Node&>(foe)) - game.PositionOf(hero->GetNode());
        v2Aim = glm::length(v2Aim) > 0 ? glm::normalize(v2Aim) * 60.0f : engine::Vec2{60, 0};
        game.Pass(kSlowToTheStick);
        game.PressPointer(v2Stick);
        game.MovePointer(v2Stick + v2Aim * 0.5f);
        game.Pass(kSlowToTheStick);
        game.MovePointer(v2Stick + v2Aim);
        game.ReleasePointer();
        game.Pass(0.5f);
    }
    static constexpr float kSlowToTheStick = 0.5f;
    /// Up the floor as far as that, turning on each beetle that comes at her and swinging roughly at it until it falls.
    void FightTheFloorRoughly(engine::Vec2 v2To, std::mt19937& random) {
        FightOnTheWay(v2To, {.nSwings = 60, .fReach = 1.4f, .fCloseTo = 1.0f},
                      [&](engine::Node& foe) { SwingRoughlyAt(foe, random); });
    }

    int nLowest = 1000;
    bool bFell = false;
};

}  // namespace

TEST_F(FirstVisits, DashuAsksForTheAxeInHisHandAndTheQuarrysFirstBeetlesLeaveHerStanding) {
    ComeBackFrom("after_the_tent");
    GoToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    WalkTo({7.8f, 7.3f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 2);
    game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ListenToTheEnd();
    ListenToTheEnd();
    ASSERT_TRUE(Tasks().IsAcceptTask(kWhatThePickTakes) || Tasks().IsAcceptTask(kPickTask));
    // He asked for the axe in his hand, and the window that comes up after his words has his hand to put it in.
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    game.Screenshot("journeys/first_visits_1_dashu");
    HandDashuTheAxe();
    EXPECT_EQ(Bag(kStoneAxe), 0) << "the axe is in Dashu's hand";
    game.Screenshot("journeys/first_visits_2_dashu_has_the_axe");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); });

    // Straight to the quarry with the club, up the floor, over to the rubble on its west side where the second beetle
    // keeps, and across to the nest that the marker points at, turning on whatever comes at her and never stopping to
    // bind her wounds; and then at the nest itself.
    BackHome();
    SetOutFrom(kQuarry, "老采石场");
    TakeInHand(kClub);
    CloseTheBag();
    game.Screenshot("journeys/first_visits_3_quarry");
    for (const engine::Vec2& v2To : {engine::Vec2{18, 14}, engine::Vec2{18.6f, 19}, engine::Vec2{14.5f, 19},
                                     engine::Vec2{10.4f, 22}, engine::Vec2{20, 23}, engine::Vec2{21.4f, 26.2f}}) {
        if (!Fell()) FightTheWayUpTo(v2To);
    }
    const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
    for (int nTurn = 0; nTurn < 12 && !Falls(nest) && !Fell(); ++nTurn) FightTheWayUpTo({21.4f, 28.4f});
    game.Screenshot("journeys/first_visits_4_the_nest");
    EXPECT_FALSE(Fell()) << "she fell on her first walk up the quarry";
    // The quarry still bites: even one who aims well comes away wounded by the young beetles of the way in and the
    // nest's brood, though a blow of the club that lands drops a young one of the brood at once.
    EXPECT_LT(nLowest, hero->fightObj->GetMaxHP()) << "nothing in the quarry touched her";
}

// Her first fight there, the two beetles of the floor, as a newcomer fights it on the day she makes the tent: with the
// club that the story gave her, swung roughly with the mouse and wound up for as long as she likes, and no bandage.
// Three newcomers, each missing in a way of her own.
TEST_F(FirstVisits, TheQuarrysFloorBeetlesFoughtWithARoughAimAndTheClubLeaveHerStanding) {
    for (const unsigned nSeed : {1U, 2U, 3U}) {
        SCOPED_TRACE(fmt::format("seed {}", nSeed));
        std::mt19937 random(nSeed);
        ComeBackFrom("after_the_tent");
        SetOutFrom(kQuarry, "老采石场");
        TakeInHand(kClub);
        CloseTheBag();
        for (const engine::Vec2& v2To : kUpTheFloorAndWest)
            if (!Fell()) FightTheFloorRoughly(v2To, random);
        game.Screenshot(fmt::format("journeys/first_visits_rough_{}", nSeed));
        EXPECT_TRUE(Living("FloorBeetles").empty() || Fell()) << "the beetles got away from her";
        EXPECT_FALSE(Fell()) << "she fell to the floor's beetles; at her lowest " << nLowest;
        nLowest = 1000;
        bFell = false;
        saves.reset();
        falls.reset();
        game.Restart();
    }
}

// The beetles of the floor circle her between bites within the reach of the club, so that one slow with the stick, who
// swings from where she stands at where a beetle was a moment ago, lands every blow and walks on.
TEST_F(FirstVisits, TheQuarrysFloorBeetlesCircleWithinTheClubsReachAndEachLateSwingLands) {
    ComeBackFrom("after_the_tent");
    SetOutFrom(kQuarry, "老采石场");
    TakeInHand(kClub);
    CloseTheBag();
    int nSwings = 0;
    int nMisses = 0;
    const auto swingLate = [&](engine::Node& foe) {
        const IFightObj& fight = *foe.Get<CEntity>()->fightObj;
        const int nBefore = fight.GetCurHP();
        SwingLateAt(foe);
        ++nSwings;
        if (!Falls(&foe) && fight.GetCurHP() == nBefore) ++nMisses;
        if (nSwings == 2) game.Screenshot("journeys/first_visits_late_swing");
    };
    // Nearer than this she swings from where she stands.
    const sFightStyle fromWhereSheStands{.nSwings = 60, .fReach = 3.5f, .fCloseTo = 3};
    for (const engine::Vec2& v2To : kUpTheFloorAndWest)
        if (!Fell()) FightOnTheWay(v2To, fromWhereSheStands, swingLate);
    EXPECT_TRUE(Living("FloorBeetles").empty()) << "the beetles got away from her";
    EXPECT_FALSE(Fell()) << "at her lowest " << nLowest;
    EXPECT_EQ(nMisses, 0) << "of " << nSwings << " swings at what circled her";
}

TEST_F(FirstVisits, BumpsIntoTheHallsPosterItsRingsPostsAndThePedlarsCartWhereTheyAreDrawnAndWalksOut) {
    ComeBackFrom("after_the_tent");
    GoToTown();
    BumpInto(*engine::Scenes::FindNode("NewsBoard"));
    WalkTo({16, 9});
    try {
        WalkTo({24.6f, 2.2f});
    } catch (const std::exception&) {
        // The door takes her into the hall as she reaches it.
    }
    game.StepUntil([] { return IsIn(kBoxingHall); }, 15);
    WaitForTheHud();
    game.Screenshot("journeys/first_visits_5_hall");
    BumpInto(*engine::Scenes::FindNode("Poster"));
    BumpInto(*engine::Scenes::FindNode("PedlarCart")->FindChild("Cart"));
    for (engine::Node* pPost : engine::Scenes::FindNode("Posts")->Children()) BumpInto(*pPost);
    // And out of the hall by its door.
    try {
        WalkTo({8, 0.6f});
    } catch (const std::exception&) {
        // The door takes her out as she reaches it.
    }
    game.StepUntil([] { return IsIn(kTown); }, 15);
}

TEST_F(FirstVisits, TheLanesGuardBrushesPastHerOnHisBeatRatherThanWalkingThroughHer) {
    ComeBackFrom("after_the_tent");
    GoOut();
    // Right on his beat, between its two ends.
    WalkTo({20.75f, 2.8f});
    const engine::Node& guard = *engine::Scenes::FindNode("LaneWatch")->FindChild("Guard");
    float fNearest = 100;
    for (int nFrame = 0; nFrame < 1200; ++nFrame) {
        game.Step();
        fNearest = std::min(fNearest, PlanarDistance(guard.Position(), hero->GetNode().Position()));
    }
    game.Screenshot("journeys/first_visits_6_lane");
    EXPECT_GT(fNearest, 0.45f) << "he walked through her";
}

TEST_F(FirstVisits, InEnglishTheBagSaysEatAHotMealWarmsHerAndUncleTieSpeaksOfHisIronAndItsPriceInCoins) {
    ComeBackFrom("after_the_tent");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(3);
    // The places are named in English too: the yard on the play screen at once, and the town on the world map.
    EXPECT_TRUE(game.Sees("Shelter"));
    EXPECT_FALSE(game.Sees("庇护所"));
    OpenTheMapAtTheSignpost();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    game.Pass(1);
    game.Screenshot("journeys/first_visits_7_the_map_in_english");
    EXPECT_TRUE(game.Sees("Lantern Town"));
    EXPECT_FALSE(game.Sees("灯笼镇"));
    // Dashu is to be hired in town: its pin, and it alone, bears the task's marker.
    ASSERT_TRUE(Tasks().IsAcceptTask(kHireTask));
    for (const CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
        if (pPin->GetNode().IsActiveInHierarchy())
            EXPECT_EQ(pPin->m_pTaskMark->IsActiveInHierarchy(), pPin->nSceneID == kTown) << pPin->nSceneID;
    // The town's card tells of it in English as well.
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
        if (pPin->nSceneID == kTown) game.Click(pPin->GetNode());
    game.Pass(1);
    game.Screenshot("journeys/first_visits_7_the_town_in_english");
    EXPECT_TRUE(game.Sees("The last town in the valley with its lamps still lit."));
    EXPECT_FALSE(game.Sees("山谷里最后一个亮着灯的镇子"));
    game.Press(engine::Key::Escape);
    game.Step(3);
    if (IsWndVisible(eUIWnd::UI_Game_GoOutMap)) game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_GoOutMap); });
    OpenInTheBag("Tab_Food", kRoastMeat);
    EXPECT_TRUE(game.IsShown("Bt_Use"));
    EXPECT_TRUE(game.Sees("Eat"));
    game.Click("Bt_Use");
    game.Step(5);
    if (IsWndVisible(eUIWnd::UI_Game_MaterialDetail)) game.Click("UI_Game_MaterialDetail/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
    constexpr int kHotMeal = 305;
    game.Click(Cell("ScrollList_Buff", kHotMeal));
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Buff); }, 2);
    game.Screenshot("journeys/first_visits_7_a_hot_meal");
    EXPECT_TRUE(game.Sees("A hot meal"));
    EXPECT_TRUE(game.Sees("Restores 1 health every two seconds."));
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Buff); });
    CloseTheBag();

    GoToTown();
    EXPECT_TRUE(game.Sees("Lantern Town"));
    WalkTo({20.1f, 11});
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    game.Pass(3);
    game.Screenshot("journeys/first_visits_8_uncle_ties_forge");
    EXPECT_TRUE(game.Sees("Cheaper if you smelt it yourself."));
    EXPECT_TRUE(game.Sees("Coins"));
    EXPECT_TRUE(game.Sees("Sell goods or collect rent"));
}

/// Her first walk into the quarry on the day she makes the tent, as the story leaves her: the slingshot in her hand
/// with the few pebbles she made, the club in her bag and no bandage; at whatever difficulty she chose.
class FirstQuarryFight : public FirstVisits {
protected:
    /// Picks that difficulty in the settings behind the gear in the corner, as the title offers it on the first start.
    void ChooseTheDifficulty(const char* szButton, int nDifficulty) {
        game.Click("Bt_SteamSetting");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
        game.Click(szButton);
        game.Step(3);
        if (IsWndVisible(eUIWnd::UI_Game_TipsWnd)) game.Click("UI_Game_TipsWnd/Bt_Yes");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Setting_Steam); }, 3);
        EXPECT_EQ(engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY), nDifficulty);
    }
    /// The floor beetle nearest her that has her for its target, if one does within that distance.
    engine::Node* FloorBeetleAtHer(float fWithin) const {
        engine::Node* pFoe = NearestComingAtHer(fWithin, nullptr);
        return pFoe && std::ranges::count(Living("FloorBeetles"), pFoe) > 0 ? pFoe : nullptr;
    }
    /// A newcomer's blow: a second to see where the foe is, then a rough drag of the stick its way. She shoots
    /// the pebbles first, from where she stands; with none left she tries the empty slingshot a few times more before
    /// she thinks of the club in her bag.
    void StrikeLikeANewcomer(engine::Node& foe, std::mt19937& random) {
        const int nInHand = EquipmentRowInHand(hero->nCustomID)->nID;
        if (nInHand != kClub && Bag(kPebble) == 0 && nEmptyTries++ >= kEmptyTries) {
            TakeInHand(kClub);
            CloseTheBag();
        }
        game.Pass(kSlowToSee);
        SwingRoughlyAt(foe, random);
        if (++nBlows == 3 && !szShot.empty()) game.Screenshot(fmt::format("journeys/first_quarry_fight_{}", szShot));
    }
    /// Up the track and the floor and across it to the rubble on the west side, turning on each floor beetle that
    /// comes at her until both are down or she falls: with the slingshot from where she stands, with the club from
    /// close by.
    void FightTheFloorBeetles(std::mt19937& random) {
        for (const engine::Vec2& v2To : kUpTheFloorAndWest) {
            try {
                WalkTo(v2To);
            } catch (const std::exception&) {
                // Something stood in her way: she turns on it where she is.
            }
            for (int nBlow = 0; nBlow < 120 && !Fell() && !Living("FloorBeetles").empty(); ++nBlow) {
                Watch();
                engine::Node* pFoe = FloorBeetleAtHer(6);
                if (!pFoe) break;
                const bool bClose = EquipmentRowInHand(hero->nCustomID)->nID == kClub;
                if (bClose && PlanarDistance(hero->GetNode().Position(), pFoe->Position()) > 1.4f) {
                    try {
                        WalkTo(engine::Vec2(pFoe->Position()), 1.0f);
                    } catch (const std::exception&) {
                        // It moved on while she walked; she turns to where it is now.
                    }
                }
                if (!Falls(pFoe)) StrikeLikeANewcomer(*pFoe, random);
            }
            Watch();
            if (Fell() || Living("FloorBeetles").empty()) return;
        }
    }

    static constexpr int kEmptyTries = 6;
    int nEmptyTries = 0;
    int nBlows = 0;
    std::string szShot;
};

// However hard she chose the game to be, the two beetles of the floor fall to her before they have taken two thirds of
// her strength, however roughly she aims.
TEST_F(FirstQuarryFight, TheFloorBeetlesFallToAFirstDayNewcomerWithAThirdOfHerStrengthLeftOnEveryDifficulty) {
    const struct {
        const char* szButton;
        int nDifficulty;
    } listDifficulty[] = {{"Bt_Easy", CSettingsWindowBase::kDifficultyEasy},
                          {"Bt_Normal", CSettingsWindowBase::kDifficultyNormal},
                          {"Bt_Difficul", CSettingsWindowBase::kDifficultyHard}};
    for (const auto& [szDifficulty, nDifficulty] : listDifficulty) {
        for (const unsigned nSeed : {1U, 2U, 3U, 4U, 5U, 6U}) {
            SCOPED_TRACE(fmt::format("{}, seed {}", szDifficulty, nSeed));
            std::mt19937 random(nSeed);
            // One look at the fight on each difficulty.
            szShot = nSeed == 1 ? szDifficulty : "";
            ComeBackFrom("after_the_tent");
            ChooseTheDifficulty(szDifficulty, nDifficulty);
            ASSERT_EQ(EquipmentRowInHand(hero->nCustomID)->nID, kSlingshot);
            ASSERT_GT(Bag(kPebble), 0);
            SetOutFrom(kQuarry, "老采石场");
            FightTheFloorBeetles(random);
            EXPECT_TRUE(Living("FloorBeetles").empty()) << "the beetles got away from her";
            EXPECT_FALSE(Fell()) << "she fell to the floor's beetles";
            EXPECT_GE(nLowest * 3, hero->fightObj->GetMaxHP()) << "at her lowest " << nLowest;
            nLowest = 1000;
            bFell = false;
            nEmptyTries = 0;
            nBlows = 0;
            saves.reset();
            falls.reset();
            game.Restart();
        }
    }
}

// Her first fight, on the first day, as the story sends her to it: the yard's boar, with the club that she has just
// made in her hand and no bandage. However roughly she aims as it circles her, it falls before it has taken half her
// strength.
TEST_F(FirstVisits, TheYardsBoarFallsToAFirstDayNewcomerWithTheClubBeforeItTakesHalfHerStrength) {
    for (const unsigned nSeed : {1U, 2U, 3U, 4U, 5U, 6U}) {
        SCOPED_TRACE(fmt::format("seed {}", nSeed));
        std::mt19937 random(nSeed);
        // The boar's own moves come from the game's seed.
        saves.reset();
        falls.reset();
        game.Restart(nSeed);
        ComeBackFrom("after_the_workbench");
        Gather(kWood, 3);
        Gather(kFibre, 2);
        OpenTheWorkbench();
        Make(kClub);
        CloseTheMakingWindow();
        TakeInHand(kClub);
        ListenToTheEnd();
        CloseTheBag();
        CloseTheTutorial(eUIWnd::UI_Game_NewGuide_FirstEquipNear);
        Gather(kWood, 4);
        Gather(kStone, 3);
        GoIn();
        WalkTo(kFirePlot);
        Build(kCampfire);
        ASSERT_TRUE(Tasks().IsAcceptTask(kRoastTask));
        GoOut();
        const int nLeast = FightTheYardBoarLikeANewcomer(random, nSeed == 1 ? "journeys/first_boar_fight" : "");
        Watch();
        EXPECT_FALSE(Fell()) << "she fell to the yard's boar";
        EXPECT_TRUE(engine::Scenes::FindNode("Boar")->Get<CEntity>()->fightObj->IsDead()) << "the boar stands";
        EXPECT_GE(nLeast * 2, hero->fightObj->GetMaxHP()) << "at her lowest " << nLeast;
        if (nSeed == 1) game.Screenshot("journeys/first_boar_fight_won");
        bFell = false;
    }
}

// On the day the quarry first shows on the map, its card tells her what it holds before she goes: the iron and the
// saltpetre, the beetles of the floor that meet her first, the red one that bursts, the spider and the nest at the
// back.
TEST_F(FirstVisits, TheQuarrysCardTellsWhatItHoldsAndWhatMeetsHerFirst) {
    ComeBackFrom("after_the_tent");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    OpenTheMapAtTheSignpost();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
        if (pPin->nSceneID == kQuarry && pPin->GetNode().IsActiveInHierarchy()) game.Click(pPin->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation); }, 2);
    game.Pass(0.5f);
    game.Screenshot("journeys/first_visits_quarry_card");
    EXPECT_TRUE(game.Sees("Iron vein"));
    // Down the guide with the wheel: what lives there, the beetles of the way in first.
    std::vector<std::string> listSeen;
    for (int nTurn = 0; nTurn < 8; ++nTurn) {
        for (const std::string& szText : game.Texts())
            if (std::ranges::count(listSeen, szText) == 0) listSeen.push_back(szText);
        game.TurnWheel("ScrollList_Manual", -2);
        game.Pass(0.3f);
    }
    game.Screenshot("journeys/first_visits_quarry_card_creatures");
    const auto seen = [&](std::string_view szWords) {
        return std::ranges::any_of(listSeen,
                                   [&](const std::string& szText) { return szText.find(szWords) != szText.npos; });
    };
    EXPECT_TRUE(seen("Two young ones guard the way in"));
    for (const char* szName : {"Bursting beetle", "Rock spider", "Beetle nest"}) EXPECT_TRUE(seen(szName)) << szName;
}

namespace {

/// The pin of that place on the world map that is up, if it is on the map.
const CWorldMapScenePoint* PinOf(int nSceneID) {
    for (const CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points())
        if (pPin->nSceneID == nSceneID && pPin->GetNode().IsActiveInHierarchy()) return pPin;
    return nullptr;
}

bool Starred(int nSceneID) {
    const CWorldMapScenePoint* pPin = PinOf(nSceneID);
    return pPin && pPin->m_pTaskMark->IsActiveInHierarchy();
}

}  // namespace

// The road's task is done on Crow Road, which is off the map until its map is bought: the map starred nothing, and in
// town nothing led to the grocer's, who sells it.
TEST_F(FirstVisits, TheRoadsTaskLeadsToTheGrocerUntilHerBagHoldsItsMap) {
    ComeBackFrom("after_the_anvil");
    ASSERT_TRUE(Tasks().IsAcceptTask(kRoadTask));
    ASSERT_EQ(Bag(kRoadMap), 0);
    OpenTheMapAtTheSignpost();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    game.Pass(1);
    game.Screenshot("journeys/first_visits_9_the_road_leads_to_town");
    EXPECT_EQ(PinOf(kRoad), nullptr);
    EXPECT_TRUE(Starred(kTown));

    IntoTownByTheMap();
    game.Step(3);
    EXPECT_TRUE(Marked("MapMark"));
    SellAllAt({21.9f, 10.8f}, {kCarapace, kSaltpetre, kIngot});
    ASSERT_GE(Bag(kCoin), 50);
    WalkTo({9.1f, 12.6f});
    game.Screenshot("journeys/first_visits_9_the_grocers_counter");
    Operate();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Exchange));
    BuyTheRoadsMap();
    ASSERT_EQ(Bag(kRoadMap), 1);
    EXPECT_FALSE(Marked("MapMark"));

    // Home again, the map leads on to the road, and no longer to the town.
    BackHome();
    OpenTheMapAtTheSignpost();
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_GoOutMap));
    game.Pass(1);
    game.Screenshot("journeys/first_visits_9_the_road_once_the_map_is_held");
    EXPECT_FALSE(Starred(kTown));
    EXPECT_TRUE(Starred(kRoad));
}
