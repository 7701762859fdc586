#include "core/asset_mgr.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "hud/fight/track_position.h"
#include "lan/scene/operate_point.h"
#include "support/game/game_test.h"
#include "world/map/small_map_element.h"

namespace {

using LanInitializers = GameTest;

std::shared_ptr<engine::Sprite> Art(std::string_view szName) {
    return CAssetMgr::Instance().Get<engine::Sprite>(szName);
}

TEST_F(LanInitializers, EachHandsItsNamedArtToItsNeighbourAndLeavesItAloneWithoutArt) {
    const auto pFlame = Art("ui_icon_flame.png");
    ASSERT_NE(pFlame, nullptr);
    engine::Node& sized = Spawn(R"(
SpriteRenderer: {}
CNetworkPlayerInitialize_SpriteRenderer: {m_szResName: ui_icon_flame.png, m_bSetSize: true, m_v2Size: [2, 3]})");
    EXPECT_EQ(sized.Get<engine::SpriteRenderer>()->GetSprite(), pFlame);
    EXPECT_EQ(sized.Get<engine::SpriteRenderer>()->Size(), engine::Vec2(2, 3));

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
