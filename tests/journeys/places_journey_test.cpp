#include <gmock/gmock.h>

#include <fmt/format.h>

#include "combat/entity.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/scene_data.h"
#include "data/tables/scene_config.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "hud/input_smallmap.h"
#include "journeys/setting_out.h"
#include "presentation/audio_mgr.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/map/small_map_element.h"
#include "world/scene_system.h"

namespace {

/// A place of the valley, and where in it Ahe stands for its picture: where its people, creatures and things to use
/// are, rather than at the gate she arrives by.
struct sPlaceView {
    int nSceneID;
    const char* szName;
    std::optional<engine::Vec2> v2Stand;
    /// The tune that the place plays where she stands.
    const char* szMusic;
};

const sPlaceView kPlaces[] = {
    {101, "shelter", {}, "music_home.mp3"},
    {102, "guest_room", {}, "music_rooms.mp3"},
    {103, "inn_room", {}, "music_rooms.mp3"},
    {110, "forest", engine::Vec2{24, 12.8f}, "music_forest.mp3"},
    {120, "river", engine::Vec2{24, 14.5f}, "music_river.mp3"},
    {130, "quarry", engine::Vec2{18, 13.6f}, "music_quarry.mp3"},
    {150, "town", engine::Vec2{16, 10.5f}, "music_town.mp3"},
    {151, "boxing_hall", {}, "music_boxing.mp3"},
    {160, "road", engine::Vec2{16, 2.4f}, "music_road.mp3"},
    {170, "bridge", engine::Vec2{14, 4.6f}, "music_bridge.mp3"},
    {180, "waterworks", engine::Vec2{23.2f, 6.2f}, "music_lair.mp3"},
};

/// The music that the place plays now.
std::string Music() {
    const engine::AudioSource* pMusic = CAudioMgr::Instance() ? CAudioMgr::Instance()->m_asMusic() : nullptr;
    return pMusic && pMusic->Clip() ? pMusic->Clip()->key : "";
}

bool Inside(const std::vector<engine::Vec2>& listCorner, engine::Vec2 v2At) {
    bool bInside = false;
    for (std::size_t i = 0, j = listCorner.size() - 1; i < listCorner.size(); j = i++) {
        const engine::Vec2 a = listCorner[i];
        const engine::Vec2 b = listCorner[j];
        if ((a.y > v2At.y) != (b.y > v2At.y) && v2At.x < (b.x - a.x) * (v2At.y - a.y) / (b.y - a.y) + a.x)
            bInside = !bInside;
    }
    return bInside;
}

/// Whether the small map draws that spot solid: a cell of the place's walls, or inside an outline shown on it.
bool DrawnSolid(const CSceneData::sSmallMapData& grid, engine::Vec2 v2At) {
    const int x = static_cast<int>(v2At.x * DGameConfig::SMALLMAP_UNIT);
    const int y = static_cast<int>(v2At.y * DGameConfig::SMALLMAP_UNIT);
    if (x >= 0 && y >= 0 && x < grid.unitWidth && y < grid.unitHeight && grid.mapData[y].lineData[x] != 0) return true;
    for (const CSmallMapElement* pElement : CUIInputSmallmap::GetElements()) {
        if (!pElement->polygonBG || pElement->polygonPoints().size() < 3) continue;
        if (Inside(pElement->polygonPoints(), v2At - engine::Vec2(pElement->GetNode().Position()))) return true;
    }
    return false;
}

/// Of each side of the place here, the share that its small map draws as the end of the walking, a fifth of a unit in.
std::array<float, 4> SidesShownOnTheMap() {
    const auto& pScenes = Systems().sceneSystem;
    const CSceneData& data = *pScenes->GetScene(pScenes->GetCurSceneID())->pConfig()->pSceneData;
    const CSceneData::sSmallMapData& grid = data.pSmallmapData;
    const float w = static_cast<float>(grid.unitWidth) / DGameConfig::SMALLMAP_UNIT;
    const float h = static_cast<float>(grid.unitHeight) / DGameConfig::SMALLMAP_UNIT;
    constexpr float kIn = 0.2f;
    constexpr float kStep = 0.25f;
    std::array<float, 4> arrayShare{};
    const auto share = [&](float fLength, auto at) {
        int nDrawn = 0;
        int nAll = 0;
        for (float t = kStep / 2; t < fLength; t += kStep, ++nAll) nDrawn += DrawnSolid(grid, at(t)) ? 1 : 0;
        return static_cast<float>(nDrawn) / static_cast<float>(nAll);
    };
    arrayShare[0] = share(w, [&](float t) { return engine::Vec2(t, kIn); });
    arrayShare[1] = share(w, [&](float t) { return engine::Vec2(t, h - kIn); });
    arrayShare[2] = share(h, [&](float t) { return engine::Vec2(kIn, t); });
    arrayShare[3] = share(h, [&](float t) { return engine::Vec2(w - kIn, t); });
    return arrayShare;
}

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
        // Its small map shows where the walking ends all round, but for the doors of the rooms.
        EXPECT_THAT(SidesShownOnTheMap(), testing::Each(testing::Ge(0.7f)));
        EXPECT_EQ(Music(), place.szMusic);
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
