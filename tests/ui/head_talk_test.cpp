#include "hud/head_talk.h"
#include "combat/entity.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "hud/world/hud_cover.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/game_test.h"
#include "ui/tips/floating_tips.h"
#include "world/game_scene_mgr.h"

namespace {

class HeadTalk : public GameTest {
protected:
    HeadTalk() { game.ArriveHome(); }

    static ITipsSystem& TipsSystem() { return *Systems().tipsSystem; }
    /// Where the camera looks, and as far to the side as asked.
    static engine::Node& Speaker(float fX) {
        const engine::Vec3 vCamera = engine::Camera::Main()->GetNode().Position();
        return Spawn(fmt::format("at: [{}, {}]", vCamera.x + fX, vCamera.y));
    }
    static std::vector<CUIHeadTalk*> Bubbles() {
        std::vector<CUIHeadTalk*> listBubble;
        if (engine::Node* pRoot = engine::Scenes::FindNode("HeadTalk")) {
            for (engine::Node* pChild : pRoot->Children()) listBubble.push_back(pChild->Get<CUIHeadTalk>());
        }
        return listBubble;
    }
    static engine::Rect Box(const CUIHeadTalk& bubble) {
        return bubble.GetNode().FindChild("Content/Bubble")->GetRect().WorldRect();
    }
    static std::string Said(const CUIHeadTalk& bubble) {
        return bubble.GetNode().Find<engine::Text>("Lb_Text")->GetText();
    }
};

TEST_F(HeadTalk, ASpeakerSaysOneThingAtATimeAndTheLineStaysFiveSecondsAfterItIsTyped) {
    engine::Node& speaker = Speaker(0);
    const std::string szLine(40, 'a');
    TipsSystem().ShowHeadTalk(&speaker, szLine);
    TipsSystem().ShowHeadTalk(&speaker, "别的话");
    ASSERT_EQ(Bubbles().size(), 1u);
    CUIHeadTalk& bubble = *Bubbles()[0];
    EXPECT_NEAR(game.StepUntil([&] { return Said(bubble) == szLine; }), 2, 0.05f);
    game.Screenshot("tips/head_talk");
    EXPECT_NEAR(game.StepUntil([&] { return !bubble.IsWorking(); }), 5, 0.05f);

    TipsSystem().ShowHeadTalk(&speaker, "");
    EXPECT_FALSE(bubble.IsWorking());
    TipsSystem().ShowHeadTalk(&speaker, "第三句");
    game.Pass(1);
    EXPECT_EQ(Said(bubble), "第三句");
}

// A bubble that stands up empty, even for a frame, reads as someone who has nothing to say: the first letter of the
// line comes with it, and the rest are typed after it as before.
TEST_F(HeadTalk, ABubbleComesUpWithTheFirstLetterOfItsLine) {
    engine::Node& speaker = Speaker(0);
    TipsSystem().ShowHeadTalk(&speaker, "The well water's cold today.");
    CUIHeadTalk& bubble = *Bubbles()[0];
    EXPECT_EQ(Said(bubble), "T");
    game.Step();
    game.Screenshot("tips/head_talk_first_frame");
    EXPECT_FALSE(Said(bubble).empty());
    EXPECT_NEAR(game.StepUntil([&] { return Said(bubble) == "The well water's cold today."; }), 1.4f, 0.05f);
}

// What Ahe says as she hands something over stands over her while the talk that it opens holds the game still: the
// line is typed in real time, and it is the game's own time that it then waits out.
TEST_F(HeadTalk, ALineSaidAsTheGameStandsStillIsTypedAndWaitsForTheGameToGoOn) {
    engine::Node& speaker = Speaker(0);
    TipsSystem().ShowHeadTalk(&speaker, "桂婶，给你。");
    const std::uint64_t nPause = CTimeScaleMgr::Instance().AddTimeScaleNode(eTimeScaleReasonEnum::OpenUI);
    CUIHeadTalk& bubble = *Bubbles()[0];
    game.Pass(1);
    EXPECT_EQ(Said(bubble), "桂婶，给你。");
    game.Screenshot("tips/head_talk_paused");
    game.Pass(10);
    EXPECT_TRUE(bubble.IsWorking());

    CTimeScaleMgr::Instance().RemoveTimeScaleNode(nPause);
    EXPECT_NEAR(game.StepUntil([&] { return !bubble.IsWorking(); }), 5, 0.05f);
}

TEST_F(HeadTalk, ThreeSpeakersGetThreeBubblesAndTheLastIdleOneServesTheNext) {
    std::vector<engine::Node*> listSpeaker{&Speaker(-3), &Speaker(0), &Speaker(3)};
    for (engine::Node* pSpeaker : listSpeaker) TipsSystem().ShowHeadTalk(pSpeaker, "你好");
    ASSERT_EQ(Bubbles().size(), 3u);
    EXPECT_NEAR(Bubbles()[2]->GetNode().Position().x, listSpeaker[2]->Position().x, 0.01f);

    game.Pass(7);
    TipsSystem().ShowHeadTalk(&Speaker(6), "又来了");
    ASSERT_EQ(Bubbles().size(), 3u);
    EXPECT_TRUE(Bubbles()[2]->IsWorking());
    EXPECT_FALSE(Bubbles()[0]->IsWorking());
}

// Sentries at one post all have their say: a later line climbs above the ones in its way and comes down again when
// they are gone, while a speaker off to the side keeps his bubble where it is.
TEST_F(HeadTalk, BubblesOfSpeakersWhoStandCloseStackAndSettleBackWhenTheWayClears) {
    engine::Node& first = Speaker(0);
    engine::Node& second = Speaker(0.4f);
    engine::Node& third = Speaker(-0.3f);
    engine::Node& aside = Speaker(-4);
    TipsSystem().ShowHeadTalk(&first, "站住！");
    TipsSystem().ShowHeadTalk(&aside, "往这边走。");
    game.Pass(0.5f);
    TipsSystem().ShowHeadTalk(&second, "谁在那边？");
    TipsSystem().ShowHeadTalk(&third, std::string(30, 'a'));
    game.Step(2);
    ASSERT_EQ(Bubbles().size(), 4u);
    const auto listBubble = Bubbles();
    const float fStandHeight = Box(*listBubble[1]).min.y - aside.Position().y;
    EXPECT_NEAR(Box(*listBubble[0]).min.y - first.Position().y, fStandHeight, 0.001f);
    for (std::size_t i = 0; i < listBubble.size(); ++i) {
        for (std::size_t j = i + 1; j < listBubble.size(); ++j) {
            EXPECT_FALSE(Box(*listBubble[i]).Overlaps(Box(*listBubble[j]))) << "bubbles " << i << " and " << j;
        }
    }
    EXPECT_GT(Box(*listBubble[2]).min.y, Box(*listBubble[0]).max.y);
    game.Screenshot("tips/head_talk_stacked");

    game.StepUntil([&] { return !listBubble[0]->IsWorking(); }, 8);
    game.Step();
    EXPECT_NEAR(Box(*listBubble[2]).min.y - second.Position().y, fStandHeight, 0.001f);
}

// A newcomer saw a line cut at the top of the screen: a speaker near the top or a side of the view has his bubble
// moved down or across, as little as it takes, and it goes back over his head once he walks into the middle.
TEST_F(HeadTalk, ABubbleKeepsInsideTheViewAndGoesBackOverItsSpeaker) {
    const engine::Rect view = engine::Camera::Main()->View();
    engine::Node& top = Speaker(0);
    top.SetPosition({view.Center().x, view.max.y - 0.3f, 0});
    engine::Node& side = Speaker(0);
    side.SetPosition({view.max.x - 0.2f, view.Center().y - 2, 0});
    TipsSystem().ShowHeadTalk(&top, "我在最上面说一句很长很长的话。");
    TipsSystem().ShowHeadTalk(&side, "我在边上。");
    game.Pass(1);
    const auto listBubble = Bubbles();
    ASSERT_EQ(listBubble.size(), 2u);
    for (const CUIHeadTalk* pBubble : listBubble) {
        const engine::Rect box = Box(*pBubble);
        EXPECT_LE(box.max.y, view.max.y);
        EXPECT_GE(box.min.x, view.min.x);
        EXPECT_LE(box.max.x, view.max.x);
    }
    game.Screenshot("tips/head_talk_at_the_edges");

    top.SetPosition({view.Center().x, view.Center().y - 2, 0});
    game.Step(2);
    const engine::Rect box = Box(*listBubble[0]);
    EXPECT_GT(box.min.y, top.Position().y);
    EXPECT_NEAR(box.Center().x, top.Position().x, 0.05f);
}

// A newcomer lost a guard's words whole as his bubble reached the menu of the play screen, and later read one moved
// far from it as another's: a bubble said under the menu stands over its speaker, seen only where it is clear of
// every control and within the view; once he has walked clear it is seen over him again.
TEST_F(HeadTalk, ABubbleThatReachesTheMenuStaysOverItsSpeakerAndIsSeenOnlyClearOfIt) {
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec2 v2Menu = camera.ScreenToWorld(game.PositionOf("Bt_Save"));
    engine::Node& speaker = Speaker(0);
    speaker.SetPosition({v2Menu.x, v2Menu.y - 1.85f, 0});
    TipsSystem().ShowHeadTalk(&speaker, "Halt! Who goes there?");
    game.Pass(0.5f);
    const auto Seen = [](const CUIHeadTalk& bubble) {
        const auto* pGroup = bubble.GetNode().Get<engine::CanvasGroup>();
        return pGroup ? pGroup->alpha : 1.0f;
    };
    CUIHeadTalk& bubble = *Bubbles()[0];
    const engine::Rect onTheScreen = ScreenRectOf(camera, Box(bubble));
    const float fSpeakerX = camera.WorldToScreen(engine::Vec2(speaker.Position())).x;
    EXPECT_TRUE(onTheScreen.min.x <= fSpeakerX && fSpeakerX <= onTheScreen.max.x) << "over its speaker";
    bool bUnder = false;
    for (const char* szControl : {"Bt_Save", "Bt_Shop", "Bt_SteamSetting", "Panel_SmallMap"}) {
        bUnder = bUnder || game.Shown(szControl).GetRect().WorldRect().Overlaps(onTheScreen);
    }
    EXPECT_EQ(Seen(bubble), bUnder ? 0 : 1) << "seen over the menu";
    const engine::Rect view = ScreenRectOf(camera, camera.View());
    EXPECT_TRUE(view.Contains(onTheScreen.min) && view.Contains(onTheScreen.max)) << "within the screen";
    game.Screenshot("tips/head_talk_by_the_menu");

    speaker.SetPosition(camera.GetNode().Position() - engine::Vec3{0, 1, 0});
    game.Step(2);
    EXPECT_EQ(Seen(bubble), 1);
    EXPECT_NEAR(Box(bubble).Center().x, speaker.Position().x, 0.05f) << "over him again";
}

TEST_F(HeadTalk, ABubbleFollowsItsSpeakerAndGoesWithIt) {
    engine::Node& speaker = Speaker(0);
    TipsSystem().ShowHeadTalk(&speaker, "跟着我");
    speaker.SetPosition(speaker.Position() + engine::Vec3{4, 1, 0});
    game.Step();
    CUIHeadTalk& bubble = *Bubbles()[0];
    EXPECT_NEAR(bubble.GetNode().Position().x, speaker.Position().x, 0.01f);
    speaker.SetActive(false);
    game.Step();
    EXPECT_FALSE(bubble.IsWorking());
    EXPECT_EQ(bubble.GetTargetTransform(), nullptr);
}

TEST_F(HeadTalk, HeadTipsGoToTheEntityOfThatIdAndNowhereElse) {
    engine::Node& rat = Spawn(R"(
CEntity: {}
CHeadTipsPart: {}
children:
  Tips: {WorldCanvas: {}, scale: 0.01, children: {Group: {CUITipsGroup: {}}}}
)");
    game.Step();
    const engine::Uid UID = rat.Get<CEntity>()->UID;
    TipsSystem().ShowHeadTips(UID, eTipsUrgentType::Error, "咬不动");
    TipsSystem().ShowHeadTips(engine::Uid{999}, eTipsUrgentType::Error, "没有这个");
    TipsSystem().ShowHeadTips(nullptr, eTipsUrgentType::Error, "也没有");
    const auto& listTip = rat.Find<CUITipsGroup>("Group")->Items();
    ASSERT_EQ(listTip.size(), 1u);
    EXPECT_EQ(listTip.front()->GetNode().GetInChildren<engine::Text>()->GetText(), "咬不动");
}

}  // namespace
