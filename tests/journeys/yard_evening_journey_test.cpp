#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ai/creatures/hire_system.h"
#include "combat/entity.h"
#include "combat/fight/kill_count_system.h"
#include "core/events.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/tips/important_tips.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kKennelStory = 10130;
constexpr int kTrophyStory = 10131;
constexpr int kDogHome = 2007;
constexpr int kSilverCupTitle = 101646;
constexpr int kGoldCupTitle = 101648;

int StateOf(int nCustomID) {
    return Systems().FSMSystem->GetData(nCustomID)->nStateID();
}

/// Ahe at home of an evening, with the HUD up.
class YardEveningJourney : public SettingOutJourney {
protected:
    YardEveningJourney() = default;
    explicit YardEveningJourney(sKept kept) : SettingOutJourney(kept) {}

    /// Goes home again, so that the yard's machines start from what the save now holds.
    void ComeHomeAgain() {
        TravelTo(game, kHome);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    void WalkTo(engine::Vec2 v2To) { WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.25f}); }
    void Operate() {
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
    }
    int InTheBag(int nItem) const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, nItem);
    }
};

TEST_F(YardEveningJourney, KeepsAhuangHomeAndWritesTheDiary) {
    // Ahe wins Ahuang over: the dog is hers then, both at home and to go out with.
    WinAhuangOver();
    ASSERT_TRUE(Systems().hireSystem->IsHire(kHireAhuang));
    ASSERT_TRUE(Systems().hireSystem->IsHire(kDogHome));
    ComeHomeAgain();
    EXPECT_EQ(StateOf(kKennelStory), 20);

    // By the kennel she tells Ahuang to stay and mind the yard: the dog no longer goes out with her.
    WalkTo({26.4f, 17.2f});
    Operate();
    game.Pass(1.5f);
    EXPECT_TRUE(game.Sees("你留在家里看门"));
    game.Screenshot("journeys/yard_evening_1_stay");
    EXPECT_FALSE(Systems().hireSystem->IsHire(kHireAhuang));
    EXPECT_TRUE(Systems().hireSystem->IsHire(kDogHome));
    EXPECT_EQ(StateOf(kKennelStory), 30);
    // And, once she has had her say, calls her along again.
    game.StepUntil([&] { return !game.Sees("你留在家里看门"); }, 8);
    Operate();
    game.StepUntil([&] { return game.Sees("跟我出门去"); }, 6);
    EXPECT_TRUE(Systems().hireSystem->IsHire(kHireAhuang));
    EXPECT_EQ(StateOf(kKennelStory), 20);

    // On the stump behind the house lies Grandmother's diary, where she writes up the day: the save window.
    WalkTo({16.8f, 19.9f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Save); }, 3);
    game.Pass(1);
    game.Screenshot("journeys/yard_evening_2_diary");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Save); }, 3);
}

/// Ahe at home once the Rotmother has fallen, as the story leaves her: Old Tusk, Chief Crow and the Rotmother have
/// each fallen to her once.
class CupsJourney : public YardEveningJourney {
protected:
    CupsJourney() : YardEveningJourney(sKept{"after_the_rotmother"}) {}
};

TEST_F(CupsJourney, TheCupsOnTheCrateFollowTheTalliesOfTheGreatBeasts) {
    for (int nBossID : {107, 305, 220}) EXPECT_EQ(Systems().killCountSystem->GetDictionaryByID(nBossID), 1);
    // Once is enough for the Rotmother's silver tally, but not for the others'.
    EXPECT_EQ(StateOf(kTrophyStory), 20);
    EXPECT_FALSE(engine::Scenes::FindNode("SilverCup")->IsActiveInHierarchy());

    // Old Tusk and Chief Crow fall once more, and the scorpion king twice in games for two, counted on her tally; she
    // comes home to the silver cup on the crate of keepsakes. Alone she meets each of the two only once, and the
    // scorpion king not at all, so these falls are told to the tally as those games tell it.
    for (int nBossID : {107, 305, 126, 126})
        Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{.bossID = nBossID, .bossCount = 1});
    ComeHomeAgain();
    EXPECT_EQ(StateOf(kTrophyStory), 30);
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees("银杯"));
    game.Screenshot("journeys/yard_evening_3_silver_banner");
    WalkTo({22.4f, 14.6f});
    game.Pass(1);
    EXPECT_TRUE(engine::Scenes::FindNode("SilverCup")->IsActiveInHierarchy());
    game.Screenshot("journeys/yard_evening_4_silver_cup");
}

/// What of the card at the top of the screen lies outside it, or is cut within it: none when its words and its
/// picture all fit.
std::vector<std::string> OffTheCupCard() {
    std::vector<std::string> listOff;
    engine::Node* pCard = FindWnd(eUIWnd::UI_Game_TipsImportant)->GetNode("Panel_Common")->FindChild("Card");
    const engine::Rect card = pCard->GetRect().WorldRect();
    for (const char* szPart : {"Img_Icon", "Lb_Title", "Lb_Name"}) {
        const engine::Rect part = pCard->Find(szPart)->GetRect().WorldRect();
        if (!card.Contains(part.min) || !card.Contains(part.max)) listOff.push_back(std::string(szPart) + " leaves it");
        const auto* pWords = pCard->Find<engine::Text>(szPart);
        if (pWords && pWords->Overflows()) listOff.push_back(std::string(szPart) + " runs past its place");
    }
    return listOff;
}

/// The same, in each of the game's languages.
class CupCardsJourney : public CupsJourney, public testing::WithParamInterface<const char*> {};

// The playtest saw the silver and the gold cups' lines run past their card in every language, and the cups drawn
// out over its edges. Each card grows to its words, wraps them once it is as wide as the top of the screen leaves
// it, and keeps its cup inside.
TEST_P(CupCardsJourney, TheSilverAndTheGoldCupsCardsHoldTheirWordsAndTheirCups) {
    if (std::string_view(GetParam()) != "简体中文") PickTheLanguageInTheSettings(game, GetParam());
    const std::string_view szLanguage = GetParam();
    const std::string szShot = fmt::format("journeys/yard_evening_cup_card_{}", szLanguage == "English"    ? "en"
                                                                                : szLanguage == "繁體中文" ? "hk"
                                                                                                           : "cn");
    for (const auto& [nState, listBoss, nTitle, szCup] :
         {std::tuple{30, std::vector{107, 305, 126, 126}, kSilverCupTitle, "silver"},
          std::tuple{40, std::vector{107, 107, 107, 305, 305, 305, 220, 220, 126, 126, 126}, kGoldCupTitle, "gold"}}) {
        for (int nBossID : listBoss)
            Events::Fire(eMSG::Boss_Killed, eMSG::sInformation_BossKilled{.bossID = nBossID, .bossCount = 1});
        ComeHomeAgain();
        ASSERT_EQ(StateOf(kTrophyStory), nState) << szCup;
        // The cards come one after another, the one of a cup already told again first.
        const engine::Text* pTitle =
            FindWnd(eUIWnd::UI_Game_TipsImportant)->GetNode("Panel_Common")->Find<engine::Text>("Lb_Title");
        game.StepUntil([&] { return pTitle->GetText() == Tr(nTitle) && pTitle->GetNode().IsActiveInHierarchy(); }, 12);
        game.Pass(0.5f);
        game.Screenshot(szShot + "_" + szCup);
        EXPECT_THAT(OffTheCupCard(), testing::IsEmpty()) << szCup;
    }
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, CupCardsJourney, testing::Values("简体中文", "繁體中文", "English"));

}  // namespace
