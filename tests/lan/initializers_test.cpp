/*
 * Spawns small nodes from YAML text and checks how their components act on each other. The first
 * test reads a neighbouring component straight after Spawn, since the named art has been handed
 * over by then. The second counts callbacks from touching colliders, which needs game.Step to run
 * between moving a node and checking.
 */
#include "core/asset_mgr.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "hud/fight/track_position.h"
#include "lan/scene/operate_point.h"
#include "lan/scene/scene_objects.h"
#include "support/game/game_test.h"
#include "world/map/small_map_element.h"

namespace {

using LanInitializers = GameTest;

// The checks compare sprite pointers, so they rely on the asset manager returning the same
// instance for the same name.
std::shared_ptr<engine::Sprite> Art(std::string_view szName) {
    return CAssetMgr::Instance().Get<engine::Sprite>(szName);
}

TEST_F(LanInitializers, EachHandsItsNamedArtToItsNeighbourAndLeavesItAloneWithoutArt) {
    const auto pFlame = Art("ui_icon_flame.png");
    // Without this, a failed load would let null match null below.
    ASSERT_NE(pFlame, nullptr);
    engine::Node& sized = Spawn(R"(
SpriteRenderer: {}
CNetworkPlayerInitialize_SpriteRenderer: {m_szResName: ui_icon_flame.png, m_bSetSize: true, m_v2Size: [2, 3]})");
    EXPECT_EQ(sized.Get<engine::SpriteRenderer>()->GetSprite(), pFlame);
    EXPECT_EQ(sized.Get<engine::SpriteRenderer>()->Size(), engine::Vec2(2, 3));

    // With m_bSetSize left out, m_v2Size has no effect.
    engine::Node& kept = Spawn(R"(
SpriteRenderer: {}
CNetworkPlayerInitialize_SpriteRenderer: {m_szResName: ui_icon_flame.png, m_v2Size: [2, 3]})");
    EXPECT_EQ(kept.Get<engine::SpriteRenderer>()->Size(), pFlame->WorldSize()) << "the sprite's own size";

    engine::Node& point = Spawn(R"(
CLanOperatePoint: {}
CSmallMapElement: {}
CNetworkPlayerInitialize_OperatePointImage: {m_szResName: ui_icon_flame.png}
CNetworkPlayerInitialize_SmallmapElement: {m_szResName: no_such_art.png})");
    EXPECT_EQ(point.Get<LAN::CLanOperatePoint>()->UIIcon, pFlame);
    EXPECT_EQ(point.Get<CSmallMapElement>()->UIIcon, nullptr);

    engine::Node& tracker = Spawn(R"(
CTrackPosition_Base: {}
CNetworkPlayerInitialize_TrackPosition: {m_szResName_Arrow: ui_icon_flame.png})");
    EXPECT_EQ(tracker.Get<CTrackPosition_Base>()->m_pSprite, nullptr) << "an empty name";
    EXPECT_EQ(tracker.Get<CTrackPosition_Base>()->m_pSprite_Arrow, pFlame);
}

}  // namespace

namespace {

using LanContactTriggers = GameTest;

TEST_F(LanContactTriggers, AFireAndWhatItSetsAlightEachFireOncePerShowing) {
    engine::Node& fire = Spawn(
        "at: [3, 3]\nBody: {kinematic: true}\nCircleCollider: {radius: 0.5, trigger: true}\n"
        "CLan_Trigger_HuoYan: {}");
    engine::Node& fuse = Spawn(
        "at: [30, 3]\nBody: {kinematic: true}\nCircleCollider: {radius: 0.5, trigger: true}\n"
        "CLan_Trigger_YeDan: {}");
    int nFire = 0;
    int nFuse = 0;
    fire.Get<LAN::CLan_Trigger_HuoYan>()->m_onTriggerCallback.Add([&] { ++nFire; });
    fuse.Get<LAN::CLan_Trigger_YeDan>()->m_onTriggerCallback.Add([&] { ++nFuse; });
    // The centres are 27 units apart and the radii add up to 1, so neither may fire yet.
    game.Step(5);
    EXPECT_EQ(nFire + nFuse, 0);

    // Now the centres are 0.5 apart, so the circles overlap.
    fuse.SetPosition({3.5f, 3, 0});
    game.Step(10);
    EXPECT_EQ(nFire, 1) << "once, though the touch lasts";
    EXPECT_EQ(nFuse, 1);

    // Only the fire is hidden and shown again; the fuse stays active, so its count must not rise.
    fire.SetActive(false);
    fire.SetActive(true);
    game.Step(10);
    EXPECT_EQ(nFire, 2) << "armed again by being shown";
    EXPECT_EQ(nFuse, 1);
}

}  // namespace
