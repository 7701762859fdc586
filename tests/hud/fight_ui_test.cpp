/*
 * Plays the fight HUD's effects through the fight UI service of a running game: flying damage and
 * heal texts, buff bars, the screen's blood flash and kill counts. The tests ask the service for
 * an effect, let game time pass where the outcome needs it, and read position, scale, colour and
 * alpha from the nodes. Texts stay in the service's list after they end and are handed out again,
 * so a test that plays several must mind which one it holds.
 */
#include "hud/fight/fight_ui_system.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "presentation/time_scale_mgr.h"
#include "support/game/game_test.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"

namespace {

using engine::Vec3;
using Colors = CUIDefine::sTextProp;

class FightUI : public GameTest {
protected:
    FightUI() { game.ArriveHome(); }

    static CFightUISystem& Service() { return *FindFightUISystem(); }
    // The camera's own x and y plus the offset, with z at 0 instead of the camera's depth, so that
    // what is placed here stands in the middle of the view.
    static Vec3 InView(float fX = 0, float fY = 0) {
        const Vec3 vCamera = engine::Camera::Main()->GetNode().Position();
        return {vCamera.x + fX, vCamera.y + fY, 0};
    }
    // Every hit starts at the same point and goes right, so numbers played in a row take the same
    // side and have to make room for each other.
    static sFightFlyTextData Hit(eFightFlyTextEnum eKind, std::string szText, bool bScale = false, float fShare = 0) {
        return {.eEnum = eKind,
                .szText = std::move(szText),
                .eHorDir = eFightFlyTextHorDir::Right,
                .v3StartPos = InView(),
                .bScalePercent = bScale,
                .fScalePercent = fShare};
    }
    // The last text in the list, which is the one just played only if the list grew for it or
    // holds no other. When an earlier text is free, that one is reused in its place and this still
    // gives the last. The list must not be empty.
    static CUIFightFlyText& Newest() { return *Service().FlyTexts().back(); }
    static const engine::Text& Label(const CUIFightFlyText& text) {
        return *text.GetNode().Find<engine::Text>("Lb_Text");
    }
    static float Alpha(const CUIFightFlyText& text) { return text.GetNode().Get<engine::CanvasGroup>()->alpha; }
};

// The kind asked for and the kind shown differ: Attack_Normal goes in, and the text reports
// Attack_NormalCrit.
TEST_F(FightUI, ANormalHitIsShownAsACritThatRestsAtTheTopOfItsArcBeforeItFades) {
    Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_Normal, "12"));
    CUIFightFlyText& text = Newest();
    EXPECT_EQ(text.ShownKind(), eFightFlyTextEnum::Attack_NormalCrit);
    EXPECT_EQ(Label(text).GetText(), "12");
    EXPECT_EQ(Label(text).GetColor(), Colors::fight_Text_Red);
    EXPECT_EQ(text.GetNode().Find<engine::Outline>("Lb_Text")->GetColor(), Colors::fight_Outline_Red);
    const float fStartX = text.GetNode().Position().x;
    EXPECT_NEAR(fStartX, InView().x + CUIFightFlyText::OFFSET_X, 1e-4f);

    // It rests at the height that its arc topped out at, or beside, clear of what is drawn over the fighters there.
    float fTop = text.GetNode().Position().y;
    // The height is sampled before each look at Rests(), so the frame in which the text comes to
    // rest counts towards the top too.
    game.StepUntil([&] {
        fTop = std::max(fTop, text.GetNode().Position().y);
        return text.Rests();
    });
    game.Screenshot("hud/fight_text_crit");
    const Vec3 v3Rest = text.GetNode().Position();
    EXPECT_NEAR(v3Rest.y, fTop, 0.05f);
    // Nothing moves or fades in these 0.9 s, and 0.4 s later the text is less than half opaque, so
    // the whole fade to that point falls within the second wait.
    game.Pass(0.9f);
    EXPECT_EQ(text.GetNode().Position(), v3Rest);
    EXPECT_FLOAT_EQ(Alpha(text), 1);
    game.Pass(0.4f);
    EXPECT_LT(Alpha(text), 0.5f);
    EXPECT_GT(text.GetNode().Position().x, fStartX);

    game.StepUntil([&] { return !text.isWorking(); }, 6);
    EXPECT_FALSE(text.GetNode().IsActiveSelf());
}

// Punches in quick succession on one boxer send their numbers off the same side: "12" and then "2" rested one on
// the other and read "122". Each number that comes to rest climbs over those already resting, which stay put.
TEST_F(FightUI, NumbersOfQuickHitsRestOneOverTheOtherAndNeverRunTogether) {
    const char* listDamage[] = {"12", "2", "12", "7"};
    std::vector<CUIFightFlyText*> listText;
    for (const char* szDamage : listDamage) {
        Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_Normal, szDamage));
        listText.push_back(&Newest());
        game.Pass(0.15f);
    }
    // Where each number was first seen at rest. Later frames are held against it, so an older
    // number pushed aside by a newer one fails the test.
    std::map<const CUIFightFlyText*, Vec3> atRest;
    int nTogether = 0, nFrames = 0;
    bool bShot = false;
    game.StepUntil(
        [&] {
            std::vector<engine::Rect> listResting;
            for (CUIFightFlyText* pText : listText) {
                if (!pText->Rests()) continue;
                // Once at rest, a number stays where it came to rest.
                if (!atRest.contains(pText)) atRest[pText] = pText->GetNode().Position();
                EXPECT_EQ(pText->GetNode().Position(), atRest[pText]);
                const std::optional<engine::Rect> box = pText->WordsBox();
                if (!box) continue;
                // Counts pairs per frame: two numbers that overlap for ten frames add ten. Each is
                // compared with those listed before it, so a pair is met once a frame.
                for (const engine::Rect& other : listResting) nTogether += other.Overlaps(*box) ? 1 : 0;
                listResting.push_back(*box);
            }
            if (listResting.size() == listText.size() && !bShot) {
                game.Screenshot("hud/fight_texts_of_quick_hits");
                bShot = true;
            }
            ++nFrames;
            // Goes on after the last number has come to rest, until that one starts to fade, so
            // overlaps are also counted while the numbers stand together.
            return atRest.size() == listText.size() && Alpha(*listText.back()) < 1;
        },
        4);
    EXPECT_EQ(atRest.size(), listText.size()) << "every number came to rest";
    EXPECT_TRUE(bShot) << "all four at rest together";
    EXPECT_EQ(nTogether, 0) << "times two numbers at rest lay on each other, in " << nFrames << " frames";
}

TEST_F(FightUI, AnyShareOfChargeEnlargesTheTextAsMuchAsAFullCharge) {
    // Both shares give 1.2: the share is not multiplied into the enlargement, which would make 0.3
    // come out at 1.06.
    for (const float fShare : {0.3f, 1.0f}) {
        Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_NormalCrit, "30", true, fShare));
        EXPECT_FLOAT_EQ(Newest().GetNode().LocalScale().x, 1.2f);
        EXPECT_FLOAT_EQ(Newest().GetNode().LocalScale().y, 1.2f);
    }
    Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_Normal, "8"));
    EXPECT_FLOAT_EQ(Newest().GetNode().LocalScale().x, 1);
}

TEST_F(FightUI, AHealRisesStraightUpAndIsGoneSixSecondsAfterItStarted) {
    Service().PlayFightText({.eEnum = eFightFlyTextEnum::AddHP, .szText = "+12", .v3StartPos = InView()});
    CUIFightFlyText& text = Newest();
    EXPECT_EQ(Label(text).GetColor(), Colors::fight_Text_Green);
    const Vec3 v3Start = text.GetNode().Position();
    EXPECT_NEAR(v3Start.y, InView().y + CUIFightFlyText::OFFSET_Y, 1e-4f);

    game.Pass(1);
    EXPECT_NEAR(text.GetNode().Position().y - v3Start.y, 0.3f, 0.02f);
    EXPECT_FLOAT_EQ(text.GetNode().Position().x, v3Start.x);
    EXPECT_FLOAT_EQ(Alpha(text), 1);
    game.Pass(0.5f);
    EXPECT_LT(Alpha(text), 1);
    // 1 s and 0.5 s have passed already, so 4.5 s more make the six. The fade began between those
    // two looks, well before the text becomes free.
    EXPECT_NEAR(game.StepUntil([&] { return !text.isWorking(); }), 4.5f, 0.05f);
}

TEST_F(FightUI, TextsArePooledAndTheFirstFreeOneServesTheNextHit) {
    Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_Normal, "1"));
    Service().PlayFightText(Hit(eFightFlyTextEnum::GeDang, "挡"));
    const auto listText = Service().FlyTexts();
    ASSERT_EQ(listText.size(), 2u);
    EXPECT_EQ(Label(*listText[1]).GetColor(), Colors::yellowColor);

    game.StepUntil([&] { return !listText[0]->isWorking() && !listText[1]->isWorking(); }, 7);
    Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_Weakness, "弱点 3"));
    // Equal lists of pointers mean that no text was added and none changed places; the hit went to
    // the first of the two free ones.
    EXPECT_EQ(Service().FlyTexts(), listText);
    EXPECT_TRUE(listText[0]->isWorking());
    EXPECT_EQ(Label(*listText[0]).GetText(), "弱点 3");
}

TEST_F(FightUI, WhilePausedTextsStillFlyAndFadeButTheirScheduleWaits) {
    Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_Weakness, "9"));
    CUIFightFlyText& text = Newest();
    // Three seconds pass at normal speed and the rest with time stopped: 3 + 0.2 + 2.8 = 6.
    game.Pass(3);
    engine::Time::SetScale(0);
    const float fY = text.GetNode().Position().y;
    game.Pass(0.2f);
    EXPECT_LT(text.GetNode().Position().y, fY);
    // A falling text ends by its own flight time even while the game stands still, and what was left of its six
    // seconds must not cut short the text that takes its place.
    EXPECT_NEAR(game.StepUntil([&] { return !text.isWorking(); }, 7), 2.8f, 0.05f);
    engine::Time::SetScale(1);
    Service().PlayFightText(Hit(eFightFlyTextEnum::Attack_Normal, "4"));
    ASSERT_EQ(&Newest(), &text);
    // The first text's schedule had 3 s left when time stopped. Were it still pending, it would
    // end this text at 3 s, before the 3.5 s are over.
    game.Pass(3.5f);
    EXPECT_TRUE(text.isWorking());
}

TEST_F(FightUI, ABuffBarFollowsItsOwnerHidesWithItAndGoesWhenItIsDestroyed) {
    engine::Node& owner = Spawn(fmt::format("at: [{}, {}]", InView().x, InView().y));
    engine::Node& bar = Spawn("at: [0, 1]\nWorldCanvas: {}\nchildren: {Slot: {size: [40, 40]}}", &owner);
    // The service moves the bar from its owner to a canvas of its own and drops the bar's
    // WorldCanvas. The bar then no longer inherits the owner's place or active state, so both have
    // to be carried over to it.
    Service().AddBuffPanel(&owner, &bar, {0, 1.2f, 0});
    EXPECT_FALSE(bar.Get<engine::WorldCanvas>());
    EXPECT_EQ(bar.Parent()->Name(), "FightUISystem_Buff");

    owner.SetPosition(InView(2, 0));
    game.Step();
    EXPECT_EQ(bar.Position(), InView(2, 1.2f));
    owner.SetActive(false);
    game.Step();
    EXPECT_FALSE(bar.IsActiveSelf());
    // Moved while hidden: the bar must already be at the new place in the frame that shows it
    // again.
    owner.SetPosition(InView(-1, 0));
    owner.SetActive(true);
    game.Step();
    EXPECT_TRUE(bar.IsActiveSelf());
    EXPECT_EQ(bar.Position(), InView(-1, 1.2f));
    // Over an owner who stands still it is put back wherever something else moves it, or its canvas.
    bar.SetPosition(InView(3, 3));
    game.Step();
    EXPECT_EQ(bar.Position(), InView(-1, 1.2f));
    engine::Node& canvas = *bar.Parent();
    const engine::Vec3 v3Canvas = canvas.LocalPosition();
    // Shifting the canvas moves the bar in the world while the owner stands still, so following
    // only the owner's changes would leave it a unit off.
    canvas.SetLocalPosition(v3Canvas + engine::Vec3{1, 0, 0});
    game.Step();
    EXPECT_EQ(bar.Position(), InView(-1, 1.2f));
    canvas.SetLocalPosition(v3Canvas);

    // Taken before the owner goes, because a Ref turns false once its node is destroyed, while the
    // plain reference must not be used after that.
    engine::Ref<engine::Node> pBar = &bar;
    owner.Destroy();
    game.Step(3);
    EXPECT_FALSE(pBar);
    // pBar is empty by now, so this asks that no entry is left whose panel is gone.
    for (const auto& node : Service().BuffNodes()) EXPECT_NE(node.pPanelGO, pBar);
}

TEST_F(FightUI, AHeavyHitFlashesTheScreenAndASlightOneRestartsTheFlash) {
    auto& screen = *FindWnd<CUI_Game_ScreenEffect>();
    engine::Node& blood = *screen.GetNode("Panel_Blood");
    const auto Alpha = [&] { return blood.Get<engine::CanvasGroup>()->alpha; };
    EXPECT_FALSE(blood.IsActiveSelf());

    Service().PlayScreenBloodEffect(eScreenEffectBlood::Heavy);
    EXPECT_TRUE(blood.IsActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.75f);
    game.Screenshot("hud/blood_flash");
    game.Pass(0.75f);
    EXPECT_NEAR(Alpha(), 0.2f, 0.15f);

    // Starts at 0.25 whatever was left of the heavy flash, and within the call, as no frame passes
    // before alpha is read.
    Service().PlayScreenBloodEffect(eScreenEffectBlood::Slight);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    // End does not blank the screen at once: alpha is still 0.25 after the call and takes half a
    // second to reach 0, when the node is switched off.
    Service().PlayScreenBloodEffect(eScreenEffectBlood::End);
    EXPECT_FLOAT_EQ(Alpha(), 0.25f);
    EXPECT_NEAR(game.StepUntil([&] { return !blood.IsActiveSelf(); }), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(FightUI, AKillCountShowsItsTextWhereItWasAskedAndPutsItselfAway) {
    Service().PlayKillCount({.szText = "3 / 5", .pos = InView(0, 1)});
    ASSERT_EQ(Service().KillCountTexts().size(), 1u);
    CUIKillCountText& text = *Service().KillCountTexts()[0];
    EXPECT_TRUE(text.GetNode().IsActiveSelf());
    EXPECT_EQ(text.szText->GetText(), "3 / 5");
    EXPECT_EQ(text.GetNode().Position(), InView(0, 1));
    game.Pass(0.4f);
    game.Screenshot("hud/kill_count");
    game.StepUntil([&] { return !text.GetNode().IsActiveSelf(); }, 3);

    // The first text has put itself away, so it serves again: the list still holds one, and the
    // same object turns active.
    Service().PlayKillCount({.szText = "4 / 5", .pos = InView()});
    EXPECT_EQ(Service().KillCountTexts().size(), 1u);
    EXPECT_TRUE(text.GetNode().IsActiveSelf());
}

}  // namespace
