#include <gmock/gmock.h>

#include <fmt/format.h>

#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "journeys/setting_out.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kHome = 101;

/// A place of the valley, and where in it Ahe stands for its picture: where its people, creatures and things to use
/// are, rather than at the gate she arrives by.
struct sPlaceView {
    int nSceneID;
    const char* szName;
    std::optional<engine::Vec2> v2Stand;
};

const sPlaceView kPlaces[] = {
    {101, "shelter", {}},
    {102, "guest_room", {}},
    {103, "inn_room", {}},
    {110, "forest", engine::Vec2{24, 12.8f}},
    {120, "river", engine::Vec2{24, 14.5f}},
    {130, "quarry", engine::Vec2{18, 13.6f}},
    {150, "town", engine::Vec2{16, 10.5f}},
    {151, "boxing_hall", {}},
    {160, "road", engine::Vec2{16, 2.4f}},
    {170, "bridge", engine::Vec2{14, 4.6f}},
    {180, "waterworks", engine::Vec2{23.2f, 6.2f}},
};

/// Ahe on her first day, seen in a window of the size that the game opens with.
class PlacesJourney : public SettingOutJourney {
protected:
    PlacesJourney() { game.ResizeScreen(1280, 720); }

    /// Walks her over to the spot with the arrow keys, up the way first and then across.
    void StandAt(engine::Vec2 v2At) {
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        WalkWithKeys(game, hero->GetNode(), v2At, {.bAcrossFirst = false, .fReach = 0.4f});
    }
};

TEST_F(PlacesJourney, EveryPlaceByDayAndHomeByNight) {
    for (const sPlaceView& place : kPlaces) {
        SCOPED_TRACE(place.szName);
        if (place.nSceneID != kHome) TravelTo(game, place.nSceneID);
        ASSERT_TRUE(IsIn(place.nSceneID));
        if (place.v2Stand) StandAt(*place.v2Stand);
        game.Pass(1.5f);
        EXPECT_EQ(Systems().clockSystem->IsCurDayOrNight(), eClockDayAndNight::Day);
        game.Screenshot(fmt::format("journeys/places_{}_{}", place.nSceneID, place.szName));
    }

    // Home again as the night falls: the lamps of the yard are lit.
    TravelTo(game, kHome);
    IClockSystem& clock = *Systems().clockSystem;
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 4 * 3600);
    game.Pass(2);
    EXPECT_EQ(clock.IsCurDayOrNight(), eClockDayAndNight::Night);
    game.Screenshot("journeys/places_101_shelter_night");
}

}  // namespace
