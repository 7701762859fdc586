#include <gmock/gmock.h>

#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "story_journey.h"
#include "support/game/ids.h"
#include "windows/world/go_out_windows.h"

namespace {

/// A newcomer at 1280 by 720 who has hired Dashu and made the stone pick, and sets out for the quarry with him, club
/// in hand, reading the game in English.
class QuarryOre : public StoryChapter {
protected:
    void ToTheQuarryWithDashu() {
        ComeBackFrom("after_the_tent");
        HireDashu();
        BackHome();
        game.StepUntil([] { return Yard() == 110; }, 4);
        MakeAStonePick();
        game.ResizeScreen(1280, 720);
        WalkTo({17.2f, 10.6f});
        // In "Who comes along" she picks him, as the playtest did.
        SetOutFor(kQuarry, "老采石场", 0, [&] {
            game.Step(3);
            for (auto* pRow : game.Shown("ScrollList_Teamate").GetAllInChildren<CUIGoOutTeamateItem_Left>())
                if (pRow->GetNode().IsActiveInHierarchy() && !pRow->m_pPanel_Selected->IsActiveSelf())
                    game.Click(pRow->GetNode());
            game.Step(3);
        });
        WaitForTheHud();
        ASSERT_NE(Dashu(), nullptr) << "he did not come along";
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.Pass(1);
        TakeInHand(kClub);
        CloseTheBag();
    }
    static engine::Node* Dashu() {
        for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>())
            if (pEntity->nCustomID == kDashu) return &pEntity->GetNode();
        return nullptr;
    }
    /// The vein that the marker stands over now, by its point.
    static const COperatePoint* MarkedVein() {
        const engine::Vec2 v2Mark(engine::Scenes::FindNode("OreMark")->Position());
        for (engine::Node* pVein : engine::Scenes::FindNode("Veins")->Children()) {
            engine::Node* pPoint = pVein->FindChild("Point");
            if (pPoint && pPoint->IsActiveInHierarchy() &&
                glm::distance(engine::Vec2(pVein->Position()), v2Mark) < 0.1f)
                return pPoint->Get<COperatePoint>();
        }
        return nullptr;
    }
};

// Once the nest's goal turned green, "Iron ore (0/6)" had no pin and no arrow, and she was stuck. The goal says where
// the ore is, and a marker leads her to the veins of the west wall: she walks at it with the arrow keys, and where the
// use button comes up it works the vein, with F. The marker goes on to the next vein until the bag holds the six.
TEST_F(QuarryOre, AMarkerLeadsToTheWestWallsVeinsUntilTheBagHoldsTheOre) {
    ToTheQuarryWithDashu();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game.Sees("Iron ore from the west wall (0/6)"));
    ASSERT_TRUE(Marked("OreMark")) << "nothing leads to the ore";
    game.Screenshot("journeys/quarry_ore_1_arrival");

    for (int nVein = 0; nVein < 3 && Marked("OreMark"); ++nVein) {
        SCOPED_TRACE(fmt::format("vein {}", nVein + 1));
        const COperatePoint* pVein = MarkedVein();
        ASSERT_NE(pVein, nullptr) << "the marker stands over no vein";
        const engine::Vec2 v2Mark(engine::Scenes::FindNode("OreMark")->Position());
        // Up the floor to the marker's side, then straight at it from the east, as the wall stands to the west.
        WalkTo(v2Mark + engine::Vec2{3, 0});
        FendOff();
        for (int nStep = 0; nStep < 40 && UnderTheButton() != pVein; ++nStep) game.HoldFor(engine::Key::A, 0.1f);
        game.Step(COperatePointManager::UPDATE_FRAME_RATE + 1);
        if (nVein == 0) game.Screenshot("journeys/quarry_ore_2_at_the_vein");
        ASSERT_EQ(UnderTheButton(), pVein) << "the button is not the vein's at " << Where().x << ", " << Where().y;
        const engine::Node& rock = *pVein->GetNode().Parent()->FindChild("Rock");
        for (int nTry = 0; nTry < 3 && rock.IsActiveSelf(); ++nTry) {
            if (nTry > 0) FendOff();
            game.Press(engine::Key::F);
            try {
                game.StepUntil([&] { return !rock.IsActiveSelf(); }, 20);
            } catch (const std::exception&) {
                // Something came at her while she dug.
            }
        }
        EXPECT_FALSE(rock.IsActiveSelf()) << "the vein was not broken";
        game.Pass(0.5f);
    }
    EXPECT_GE(Bag(kIronOre), 6);
    EXPECT_FALSE(Marked("OreMark")) << "the marker stays with the ore in the bag";
    game.Screenshot("journeys/quarry_ore_3_dug");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

// At the broken nest's rubble Dashu came to stand on Ahe, and the use button was his "go home": F sent him home in the
// place of the dig that the task asks for; and the dig showed a bag, where it is the pick that digs. She comes up to
// the rubble's pin from the floor with him at her side and waits there a while: the button stays the dig's, with the
// pick's picture on it, and F digs.
TEST_F(QuarryOre, AtTheNestsRubbleTheUseButtonShowsThePickAndDigsWithDashuAtHerSide) {
    ToTheQuarryWithDashu();
    if (HasFatalFailure()) return;
    const engine::Ref<engine::Node> nest = AtTheQuarrysNest();
    ASSERT_TRUE(Falls(nest));
    FendOff();
    ASSERT_NE(Dashu(), nullptr) << "he fell or left";
    const COperatePoint& dig = *engine::Scenes::FindNode("DigThrough")->Get<COperatePoint>();
    // The nest down, she turns to the heap where the fight left her, by the pin, and steps up onto its foot, as the
    // playtest did.
    const engine::Vec2 v2Pin(dig.GetNode().Position());
    if (glm::length(v2Pin - Where()) > 1.2f) WalkTo(v2Pin);
    game.HoldFor(engine::Key::W, 0.3f);
    // There she waits while he comes up to her: the button stays the dig's all the while.
    std::vector<std::string> listOther;
    for (int nLook = 0; nLook < 16; ++nLook) {
        game.Pass(0.5f);
        const COperatePoint* pUnder = UnderTheButton();
        if (pUnder != &dig) listOther.push_back(pUnder ? pUnder->GetNode().Path() : "nothing");
    }
    EXPECT_THAT(listOther, testing::IsEmpty());
    game.Screenshot("journeys/quarry_ore_4_at_the_rubble");
    const engine::Vec3 v3Him = Dashu()->Position();
    EXPECT_EQ(UnderTheButton(), &dig) << "Dashu stands " << glm::distance(engine::Flat(v3Him), Where()) << " away";
    const auto* pIcon = game.Shown("Joystick_Operate").Find<engine::Image>("Img_Icon");
    ASSERT_TRUE(pIcon && pIcon->GetSprite());
    EXPECT_EQ(pIcon->GetSprite()->key, "icon_stone_pick.png");
    game.Press(engine::Key::F);
    game.StepUntil([] { return StoryState(kQuarryStory) >= 30; }, 5);
    EXPECT_NE(Dashu(), nullptr) << "F sent him home";
    game.Screenshot("journeys/quarry_ore_5_dug_through");
    // She steps back down the floor and looks at what is left of the nest: its own broken crust, not a heap of the
    // floor's stone.
    WalkTo(v2Pin - engine::Vec2{0, 2.4f});
    const engine::Node& ruin = *engine::Scenes::FindNode("Nest")->FindChild("Ruin");
    EXPECT_TRUE(ruin.IsActiveInHierarchy());
    EXPECT_EQ(ruin.Get<engine::SpriteRenderer>()->GetSprite()->key, "nest_ruin.png");
    game.Screenshot("journeys/quarry_ore_6_the_nests_ruin");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

// A worker who came along can be sent home in a fight as out of one: with a beetle at her, Ahe walks up to Dashu, the
// use button offers his "Send him home", and F sends him home there and then, his figure taken off the fight.
TEST_F(QuarryOre, InAFightFOnDashusPointSendsHimHomeThereAndThen) {
    ToTheQuarryWithDashu();
    if (HasFatalFailure()) return;
    engine::Node* pDashu = Dashu();
    ASSERT_NE(pDashu, nullptr);
    const engine::Node& sendHome = *pDashu->FindChild("SendHome");
    const auto Offered = [&] {
        const COperatePoint* pUnder = UnderTheButton();
        return pUnder && &pUnder->GetNode() == &sendHome;
    };
    // Up the track to the beetle there, which comes at her.
    WalkTo({18, 16.2f});
    game.StepUntil([&] { return hero->fightObj->IsFighting(); }, 8);
    ASSERT_TRUE(hero->fightObj->IsFighting()) << "nothing came at her";

    const engine::Key held =
        SteerWithKeys(game, hero->GetNode(), *pDashu, [&] { return !hero->fightObj->IsFighting() || Offered(); }, 6);
    if (held != engine::Key::None) game.Release(held);
    ASSERT_TRUE(hero->fightObj->IsFighting()) << "the fight was over before she reached him";
    ASSERT_TRUE(Offered()) << "his point is not offered in the fight";
    game.Screenshot("journeys/quarry_send_home_in_a_fight");
    game.Press(engine::Key::F);
    game.Pass(0.5f);
    EXPECT_EQ(Dashu(), nullptr) << "F did not send him home in the fight";
    EXPECT_TRUE(hero->fightObj->IsFighting());
    game.Screenshot("journeys/quarry_sent_home_in_a_fight");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::ChineseSimplified);
}

}  // namespace
