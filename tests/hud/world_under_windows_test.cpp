#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "buildings/building_system.h"
#include "combat/entity.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/base/plane.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "hud/drawn_hud_part.h"
#include "hud/input/see_through_hud.h"
#include "hud/world/hud_cover.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/common_dialog.h"
#include "ui/dialogs/defeat_screens.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/lights/day_night_display.h"

namespace {

/// The labels of the yard that stand about Ahe, and reach beyond the frame of a window in the middle.
constexpr const char* kYardLabels[] = {"Ahe", "Go out together", "Sentry (120)"};

/// How opaque each part of a label is drawn.
std::vector<float> Looks(const engine::Node& label) {
    std::vector<float> list;
    for (const engine::TintedRenderer* pPart : label.GetAllInChildren<engine::TintedRenderer>())
        list.push_back(pPart->GetColor().a);
    return list;
}

/// Every part of a label drawn as dark as the night makes the yard where it stands.
void ExpectAsDarkAsTheYard(const std::vector<float>& listDimmed, const std::vector<float>& listLit, float fDark) {
    ASSERT_EQ(listDimmed.size(), listLit.size());
    for (std::size_t n = 0; n < listLit.size(); ++n)
        EXPECT_NEAR(listDimmed[n], listLit[n] * (1 - fDark), 0.01f) << "the label is as dark as the yard under it";
}

/// Ahe at home some hours into the next day, at the size and in the language that the playtest played it.
class AtHomeOnTheDesktop : public GameTest {
protected:
    explicit AtHomeOnTheDesktop(int nHours) {
        game.ArriveHome();
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
        ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
        IClockSystem& clock = *Systems().clockSystem;
        clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + nHours * kSecondsPerHour);
        game.Pass(2.5f);
    }
};

/// At three in the morning.
class WorldUnderWindows : public AtHomeOnTheDesktop {
protected:
    WorldUnderWindows() : AtHomeOnTheDesktop(21) {}

    /// A sign low in the yard, in the dark beyond the lamps and clear of where a window or a talk comes.
    engine::Node& SignInTheDark() {
        engine::Node& sign = Spawn("from: world/place_sign");
        sign.GetInChildren<engine::WorldText>()->SetText("Well");
        sign.SetPosition(engine::Vec3(engine::Camera::Main()->ScreenToWorld({640, 70}), 0));
        game.Step(2);
        return sign;
    }
};

// At night the tent's window dimmed the yard while the names of the people and the board's sign stood bright over it,
// cut at the window's frame: the window's shade lies over the world's labels as over the world, and a label that
// reaches under the window goes whole; all are back once it has gone.
TEST_F(WorldUnderWindows, AtNightTheTentsShadeLiesOverTheLabelsOfTheYard) {
    for (const char* szLabel : kYardLabels) EXPECT_TRUE(game.Sees(szLabel)) << szLabel;

    const engine::Node& sign = SignInTheDark();
    const std::vector<float> listLit = Looks(sign);
    ASSERT_FALSE(listLit.empty());
    const float fDark = CDayAndNightSceneDisplay::Instance()->ShadeAt(sign.Position()).value_or(0);
    ASSERT_GT(fDark, 0.3f) << "the night darkens the yard there";

    const int nTent = Systems().buildingSystem->CreateBuilding(kTent);
    ShowWnd(eUIWnd::UI_Game_Tent, sUI_Game_Tent{.nBuildingID = nTent});
    game.Pass(0.5f);
    game.Screenshot("hud/labels_under_the_tent_window_at_night");
    ASSERT_TRUE(game.Sees("room for 2 workers"));
    for (const char* szLabel : kYardLabels) EXPECT_FALSE(game.Sees(szLabel)) << szLabel << " over the shade";
    ExpectAsDarkAsTheYard(Looks(sign), listLit, fDark);

    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Tent); }, 2);
    game.Step(2);
    for (const char* szLabel : kYardLabels) EXPECT_TRUE(game.Sees(szLabel)) << szLabel << " back";
    EXPECT_EQ(Looks(sign), listLit) << "the sign is back as it was";
}

// At night a talk's dusk darkened the yard while "Uncle Tie's forge" stood bright over it: a label clear of the talk is
// as dark as the yard where it stands, as under a window's shade, and it is back as it was once the talk is over.
TEST_F(WorldUnderWindows, AtNightATalksDuskLiesOverTheLabelsOfTheYard) {
    const engine::Node& sign = SignInTheDark();
    const std::vector<float> listLit = Looks(sign);
    ASSERT_FALSE(listLit.empty());
    const float fDark = CDayAndNightSceneDisplay::Instance()->ShadeAt(sign.Position()).value_or(0);
    ASSERT_GT(fDark, 0.3f) << "the night darkens the yard there";

    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = 101});
    game.Pass(1.5f);
    game.Screenshot("hud/labels_under_a_talks_dusk_at_night");
    ExpectAsDarkAsTheYard(Looks(sign), listLit, fDark);

    HideWnd(eUIWnd::UI_Common_Dialog);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Dialog); }, 2);
    game.Step(2);
    EXPECT_EQ(Looks(sign), listLit) << "the sign is back as it was";
}

// The playtest saw "Townsfolk (60)" and "Little Bean (60)" stand bright at the top of the screen under Aunt Gui's talk
// at night, where the lanterns' light fades out: a label there is shaded by as much as the overlay takes from the
// ground under it, which between a lamp and the dark is more than the bare darkness of the hour there says.
TEST_F(WorldUnderWindows, AtTheEdgeOfALampsLightATalksDuskShadesALabelAsTheGroundUnderIt) {
    const CDayAndNightSceneDisplay& night = *CDayAndNightSceneDisplay::Instance();
    const engine::Camera& camera = *engine::Camera::Main();
    // High in the middle of the screen, clear of the talk: the spot where the light fades the most out of step.
    std::optional<engine::Vec2> v2Fringe;
    float fMost = 0;
    for (float fX = 360; fX <= 920; fX += 8) {
        for (float fY = 470; fY <= 660; fY += 8) {
            const engine::Vec2 v2At = camera.ScreenToWorld({fX, fY});
            const float fShade = night.ShadeAt({v2At, 0}).value_or(0);
            const float fApart = fShade - night.DarknessAt({v2At, 0}).value_or(0);
            if (fShade > 0.25f && fShade < 0.75f && fApart > fMost) {
                fMost = fApart;
                v2Fringe = v2At;
            }
        }
    }
    ASSERT_TRUE(v2Fringe) << "the yard has a lamp's fringe high in view";
    ASSERT_GT(fMost, 0.12f);
    engine::Node& sign = Spawn("from: world/place_sign");
    sign.GetInChildren<engine::WorldText>()->SetText("Well");
    sign.SetPosition({*v2Fringe, 0});
    game.Step(2);
    const std::vector<float> listLit = Looks(sign);
    ASSERT_FALSE(listLit.empty());
    // The overlay is laid on with its own opacity times its picture's there.
    const engine::Image& overlay = *night.m_pImageBG.Get();
    const engine::Rect drawn = overlay.GetNode().GetRect().WorldRect();
    const float fPicture = overlay.GetSprite()->PixelAt((engine::Flat(sign.Position()) - drawn.min) / drawn.Size()).a;
    const float fTaken = fPicture * overlay.GetColor().a;

    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = 101});
    game.Pass(1.5f);
    game.Screenshot("hud/labels_under_a_talks_dusk_at_a_lamps_edge");
    ExpectAsDarkAsTheYard(Looks(sign), listLit, fTaken);
}

// The portraits of a talk cut "Uncle Tie's forge" down to "'s forge", and Ahe's cut "Sentry (120)" down to "0)": a
// label that a portrait, its plate or a line of the talk stands over is hidden whole, not cut at its edges, while one
// clear of them stays up; all are back once the talk is over.
TEST_F(WorldUnderWindows, ALabelThatATalksPortraitStandsOverIsHiddenWhole) {
    const auto SignAt = [&](const char* szName, engine::Vec2 v2Screen) -> engine::Node& {
        engine::Node& sign = Spawn("from: world/place_sign");
        sign.GetInChildren<engine::WorldText>()->SetText(szName);
        sign.SetPosition(engine::Vec3(engine::Camera::Main()->ScreenToWorld(v2Screen), 0));
        return sign;
    };
    // Where the portrait's head comes, and high in the middle, clear of the talk; the sentry's name is where its line
    // comes.
    SignAt("Gate", {210, 290});
    SignAt("Well", {640, 560});
    game.Step(2);
    for (const char* szLabel : {"Sentry (120)", "Gate", "Well"}) ASSERT_TRUE(game.Sees(szLabel)) << szLabel;

    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = 101});
    game.Pass(1.5f);
    game.Screenshot("hud/labels_under_a_talks_portraits");
    EXPECT_FALSE(game.Sees("Gate")) << "under the portrait";
    EXPECT_FALSE(game.Sees("Sentry (120)")) << "under the line";
    EXPECT_TRUE(game.Sees("Well")) << "clear of the talk";

    HideWnd(eUIWnd::UI_Common_Dialog);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Dialog); }, 2);
    game.Step(2);
    for (const char* szLabel : {"Sentry (120)", "Gate", "Well"}) EXPECT_TRUE(game.Sees(szLabel)) << szLabel << " back";
}

// A name that steps off the bag's button is drawn where it has stepped to: under the quit question at night it is as
// dark as the yard where it stands, as the names that stand where they are.
TEST_F(WorldUnderWindows, ANameMovedOffAControlIsDimmedWithTheYardUnderTheQuitQuestion) {
    engine::Camera& camera = *engine::Camera::Main();
    const std::optional<engine::Rect> bag = DrawnOfHudPart(game.Shown("Bt_Bag"), eHudPartDrawn::Shown);
    ASSERT_TRUE(bag);
    engine::Node& bean = Spawn("from: combat/creatures/little_bean");
    game.Step();
    engine::WorldText* pWords = nullptr;
    for (engine::WorldText* pText : bean.GetAllInChildren<engine::WorldText>()) {
        if (pText->GetNode().Name() == "Lb_Name") pWords = pText;
    }
    ASSERT_TRUE(pWords);
    auto& words = *pWords;
    const auto NameOnTheScreen = [&] { return ScreenRectOf(camera, words.WorldBounds()); };
    // Its name reaching onto the top right of the button, the bean itself clear of the button and the stick.
    bean.SetPosition(engine::Vec3(camera.ScreenToWorld({bag->max.x + 60, bag->Center().y}), 0));
    game.Step();
    const engine::Vec2 v2Onto{bag->max.x - 10 - NameOnTheScreen().min.x, bag->max.y - 4 - NameOnTheScreen().Center().y};
    bean.SetPosition(bean.Position() + engine::Vec3(camera.ScreenToWorld(v2Onto) - camera.ScreenToWorld({0, 0}), 0));
    game.Step(2);
    ASSERT_TRUE(game.Sees("Little Bean"));
    ASSERT_FALSE(NameOnTheScreen().Overlaps(*bag)) << "the name stepped off the button";
    const std::vector<float> listLit = Looks(words.GetNode());
    ASSERT_FALSE(listLit.empty());

    game.Press(engine::Key::Escape);
    game.Pass(0.5f);
    game.Screenshot("hud/a_name_off_the_bag_under_the_quit_question");
    const float fDark = CDayAndNightSceneDisplay::Instance()->ShadeAt(words.GetNode().Position()).value_or(0);
    ASSERT_GT(fDark, 0.3f) << "the night darkens the yard there";
    ExpectAsDarkAsTheYard(Looks(words.GetNode()), listLit, fDark);
}

/// Ahe in the town at three in the morning, at the size and in the language that the playtest played it.
class InTheTownAtNight : public AtHomeOnTheDesktop {
protected:
    InTheTownAtNight() : AtHomeOnTheDesktop(21) {
        TravelTo(game, kTown);
        game.Pass(2.5f);
    }

    /// The opacity that the overlay lays over that world position, with no lamp that follows anyone counted.
    static float OverlayAt(engine::Vec2 v2At) {
        const engine::Image& overlay = *CDayAndNightSceneDisplay::Instance()->m_pImageBG.Get();
        const engine::Rect drawn = overlay.GetNode().GetRect().WorldRect();
        return overlay.GetSprite()->PixelAt((v2At - drawn.min) / drawn.Size()).a * overlay.GetColor().a;
    }
};

// Under a talk at night the playtest saw the names beside Ahe, in the light that she carries, all but go out while the
// lantern-lit ones beyond stood bright: the lamp that follows her cuts its light out of the night as it is drawn, and a
// label in it is shaded by what is left there, as the ground under it is.
TEST_F(InTheTownAtNight, InTheLightThatAheCarriesATalksDuskShadesALabelAsTheGroundUnderIt) {
    engine::Node& ahe = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    // Away from the lanterns, in the dark of the west of the square.
    WalkRoundWithKeys(game, ahe, {4.5f, 9.5f});
    game.Pass(1.5f);
    const engine::Vec2 v2Sign = engine::Vec2(ahe.Position()) + engine::Vec2{0, 1.2f};
    ASSERT_GT(OverlayAt(v2Sign), 0.6f) << "the lanterns light the ground there";

    // Her lamp, as it is drawn over the night: it cuts its opacity times its picture's out of the darkness.
    const engine::Image* pLamp = nullptr;
    for (const engine::Image* pImage :
         CDayAndNightSceneDisplay::Instance()->m_pWorkingRoot->GetAllInChildren<engine::Image>())
        if (pImage->blend == engine::Blend::Lamp) pLamp = pImage;
    ASSERT_TRUE(pLamp) << "she carries no light";
    const engine::Rect lit = pLamp->GetNode().GetRect().WorldRect();
    const float fCut = pLamp->GetSprite()->PixelAt((v2Sign - lit.min) / lit.Size()).a * pLamp->GetColor().a;
    ASSERT_GT(fCut, 0.4f) << "her light reaches there";
    const float fGround = OverlayAt(v2Sign) * (1 - fCut);

    engine::Node& sign = Spawn("from: world/place_sign");
    sign.GetInChildren<engine::WorldText>()->SetText("Well");
    sign.SetPosition({v2Sign, 0});
    game.Step(2);
    const std::vector<float> listLit = Looks(sign);
    ASSERT_FALSE(listLit.empty());

    ShowWnd(eUIWnd::UI_Common_Dialog, sUI_Common_Dialog{.nReplyID = 101});
    game.Pass(1.5f);
    game.Screenshot("hud/labels_under_a_talks_dusk_in_ahes_light");
    EXPECT_NEAR(CDayAndNightSceneDisplay::Instance()->ShadeAt(sign.Position()).value_or(0), fGround, 0.02f);
    ExpectAsDarkAsTheYard(Looks(sign), listLit, fGround);
}

/// By day, in the morning.
class ButtonsUnderWindows : public AtHomeOnTheDesktop {
protected:
    ButtonsUnderWindows() : AtHomeOnTheDesktop(10) {}
};

// The playtest saw the bag's button stand bright beside the dimmed buttons round the day's news. It is shaded by the
// same share as the yard and the other buttons, and is not drawn over the shade: its ember orange, dimmed, still reads
// as warmer than the grey of the others.
TEST_F(ButtonsUnderWindows, TheBagsButtonIsShadedAsTheYardUnderTheDaysNews) {
    const auto Lightness = [](const engine::Texture& frame, engine::Vec2 v2At) {
        const engine::Color color = frame.GetPixel(static_cast<int>(v2At.x), static_cast<int>(v2At.y));
        return color.r + color.g + color.b;
    };
    // On the button's rim, left of its icon; the yard at the top, between the place card and the cards of notices.
    const engine::Vec2 v2Bag = game.PositionOf("Bt_Bag") - engine::Vec2{40, 0};
    const engine::Vec2 v2Yard{560, 690};
    const auto lit = game.Look();
    ShowWnd(eUIWnd::UI_Game_Information);
    game.Pass(0.5f);
    const auto shaded = game.Screenshot("hud/bag_under_the_days_news");
    ASSERT_TRUE(game.IsShown("Bt_Bag")) << "the button lies clear of the window";
    const float fYard = Lightness(*shaded, v2Yard) / Lightness(*lit, v2Yard);
    ASSERT_LT(fYard, 0.7f) << "the yard is shaded";
    EXPECT_NEAR(Lightness(*shaded, v2Bag) / Lightness(*lit, v2Bag), fYard, 0.05f) << "the bag is shaded as the yard";
}

// Behind "You have fallen" a boar's name and Ahe's own numbers showed through its words: with her the play screen goes,
// and the labels of the world still go under the death screen's words and buttons, while one clear of them stays.
TEST_F(ButtonsUnderWindows, TheDeathScreensWordsHideTheLabelsUnderThemWithThePlayScreenDown) {
    const auto SignAt = [&](const char* szName, engine::Vec2 v2Screen) {
        engine::Node& sign = Spawn("from: world/place_sign");
        sign.GetInChildren<engine::WorldText>()->SetText(szName);
        sign.SetPosition(engine::Vec3(engine::Camera::Main()->ScreenToWorld(v2Screen), 0));
    };
    // Under the words, under the way home, and low at the left, clear of both.
    SignAt("Well", {640, 420});
    SignAt("Gate", {500, 250});
    SignAt("Shed", {150, 90});
    HideWnd(eUIWnd::UI_Game_Input_MainCharacter);
    game.Step(2);
    for (const char* szLabel : {"Well", "Gate", "Shed"}) ASSERT_TRUE(game.Sees(szLabel)) << szLabel;

    ShowWnd(eUIWnd::UI_Game_Dead, sUI_Game_Dead{.bShowHome = true, .bShowLoad = true});
    game.Pass(1);
    game.Screenshot("hud/labels_under_the_death_screen");
    ASSERT_TRUE(game.Sees("You have fallen"));
    EXPECT_FALSE(game.Sees("Well")) << "under the words";
    EXPECT_FALSE(game.Sees("Gate")) << "under the way home";
    EXPECT_TRUE(game.Sees("Shed")) << "clear of the screen's words";
}

/// How opaque a backing is drawn: its colour's opacity, faded by its own fade and its part's.
float DrawnOpacityOf(const engine::Node& backing) {
    return backing.Get<engine::Image>()->GetColor().a * FadeOf(backing);
}

/// With the place card at the top left, the hours of the parameter into the next day.
class PlaceCard : public AtHomeOnTheDesktop, public testing::WithParamInterface<int> {
protected:
    PlaceCard() : AtHomeOnTheDesktop(GetParam()) {}
};

// The see-through place card showed the sticks of a pile beneath it clearly across "Shelter" and the day: its plate
// still lets what lies beneath be seen, and keeps enough behind the words for them to read over busy ground.
TEST_P(PlaceCard, ItsWordsReadOverAPileOfSticksBeneathIt) {
    engine::Node& plate = game.Shown("Panel_Status/BG");
    const float fAlone = DrawnOpacityOf(plate);
    engine::Node& pile = Spawn("from: world/points/gather");
    pile.SetPosition(engine::Vec3(engine::Camera::Main()->ScreenToWorld(game.PositionOf("Lb_SceneName")), 0));
    game.Step(2);
    game.Screenshot(GetParam() == 10 ? "hud/place_card_over_sticks_by_day" : "hud/place_card_over_sticks_at_night");
    EXPECT_LT(DrawnOpacityOf(plate), fAlone) << "the pile is seen through the plate";
    EXPECT_GE(DrawnOpacityOf(plate), 2.0f / 3) << "the sticks show across the words at no more than a third";
}

/// Just after dawn, when the day's news and payday come in.
class MorningCards : public AtHomeOnTheDesktop {
protected:
    MorningCards() : AtHomeOnTheDesktop(0) {}
};

// The playtest woke to "News" and "Payday" over the house, and its roof and weathervane ran across both words: the
// whole card had faded to show what lay beneath. Over a pile beneath them the cards' plates let only a shadow of it
// through, and their names and icons are drawn whole.
TEST_F(MorningCards, TheirWordsReadOverWhatLiesBeneathThem) {
    Systems().notifySystem->AddNotify("News", "ui_tongzhi_qingbao.png", "News", "...");
    Systems().notifySystem->AddNotify("Payday", "ui_tongzhi_fagongzi.png", "Payday", "...");
    game.Pass(2);
    std::vector<engine::Node*> listCard;
    for (engine::Node* pCard : game.Shown("Panel_Notify/Content").Children())
        if (pCard->IsActiveInHierarchy()) listCard.push_back(pCard);
    ASSERT_GE(listCard.size(), 2u);
    for (engine::Node* pCard : listCard) {
        engine::Node& pile = Spawn("from: world/points/gather");
        const engine::Vec2 v2Words = pCard->Find("Lb_Name")->GetRect().WorldRect().Center();
        pile.SetPosition(engine::Vec3(engine::Camera::Main()->ScreenToWorld(v2Words), 0));
    }
    game.Step(2);
    game.Screenshot("hud/morning_cards_over_piles");
    for (engine::Node* pCard : listCard) {
        const std::string szName = pCard->Find("Lb_Name")->Get<engine::Text>()->GetText();
        EXPECT_EQ(FadeOf(*pCard->Find("Lb_Name")), 1) << szName << ": the name fades";
        EXPECT_EQ(FadeOf(*pCard->Find("Img_Icon")), 1) << szName << ": the icon fades";
        const engine::Node* pCardPlate = pCard->Find("BG");
        ASSERT_NE(pCardPlate, nullptr) << szName << ": the card has no plate apart from its words";
        const float fPlate = DrawnOpacityOf(*pCardPlate);
        EXPECT_LT(fPlate, pCardPlate->Get<engine::Image>()->GetColor().a)
            << szName << ": the pile is seen through the plate";
        EXPECT_GE(fPlate, kNoticeCardPlateAlpha - 0.01f) << szName << ": the pile runs across the words";
    }
}

// Hours after the next day's start: the afternoon and the small hours.
INSTANTIATE_TEST_SUITE_P(ByDayAndAtNight, PlaceCard, testing::Values(10, 22),
                         [](const auto& info) { return info.param == 10 ? "ByDay" : "AtNight"; });

}  // namespace
