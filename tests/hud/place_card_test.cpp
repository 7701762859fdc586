#include <gmock/gmock.h>

#include <string>

#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"

namespace {

/// How opaque a backing is drawn: its colour's opacity, faded by its own fade and its part's.
float DrawnOpacityOf(const engine::Node& backing) {
    float fSeen = backing.Get<engine::Image>()->GetColor().a;
    for (const engine::Node* pAt = &backing; pAt; pAt = pAt->Parent()) {
        if (const auto* pGroup = pAt->Get<engine::CanvasGroup>()) fSeen *= pGroup->alpha;
    }
    return fSeen;
}

/// Ahe at home on a desktop's screen, in English, with the place card at the top left.
class PlaceCard : public GameTest, public testing::WithParamInterface<int> {
protected:
    PlaceCard() {
        game.ArriveHome();
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
        ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
        IClockSystem& clock = *Systems().clockSystem;
        clock.AddGameTime(clock.GetNextDayGameTimeSeconds() + GetParam() * kSecondsPerHour);
        game.Pass(2.5f);
    }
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

// Hours after the next day's start: the afternoon and the small hours.
INSTANTIATE_TEST_SUITE_P(ByDayAndAtNight, PlaceCard, testing::Values(10, 22),
                         [](const auto& info) { return info.param == 10 ? "ByDay" : "AtNight"; });

}  // namespace
