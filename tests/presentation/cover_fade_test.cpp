#include "presentation/cover_fade.h"

#include "combat/entity.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Vec2;

class CoverFade : public GameTest {
protected:
    CoverFade() {
        game.ArriveHome();
        hero = &CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    }
    /// An oak this far from her, standing on its own, out of the way of her body.
    engine::Node& Oak(Vec2 v2From) const {
        const Vec2 v2At = Vec2(hero->Position()) + v2From;
        return Spawn(fmt::format("from: scenery/oak\nat: [{}, {}]", v2At.x, v2At.y));
    }
    static float Alpha(engine::Node& thing) { return thing.GetInChildren<engine::SpriteRenderer>()->GetColor().a; }

    engine::Node* hero = nullptr;
};

TEST_F(CoverFade, WhatStandsInFrontOfHerFadesWhileSheIsBehindItAndComesBackAfter) {
    engine::Node& front = Oak({0, -0.7f});
    engine::Node& behind = Oak({0.6f, 0.45f});
    game.Pass(0.5f);
    EXPECT_NEAR(Alpha(front), 0.4f, 0.01f) << "the oak in front of her fades";
    EXPECT_EQ(Alpha(behind), 1) << "the oak that she stands in front of stays as it is";
    game.Screenshot("presentation/cover_fade_behind_an_oak");

    hero->SetPosition(hero->Position() + engine::Vec3(4, 0, 0));
    game.Pass(0.5f);
    EXPECT_EQ(Alpha(front), 1) << "and comes back once she has stepped out";
}

// Behind the workbench her head is still seen over its top: faded, it showed her as if she stood on the table.
TEST_F(CoverFade, WhatIsLowerThanHerHeadStaysAsItIs) {
    const Vec2 v2At = Vec2(hero->Position()) + Vec2{0, -1.2f};
    engine::Node& bench = Spawn(fmt::format("from: buildings/building_workbench\nat: [{}, {}]", v2At.x, v2At.y));
    game.Pass(0.5f);
    ASSERT_TRUE(engine::DrawnOver(*bench.GetInChildren<engine::SpriteRenderer>(),
                                  *hero->GetInChildren<engine::SpriteRenderer>()))
        << "the bench is drawn over her";
    EXPECT_EQ(Alpha(bench), 1);
    game.Screenshot("presentation/cover_fade_behind_a_bench");
}

// Stopped against the west end of the handcart's bed, she is drawn behind its end, whose picture stands no higher than
// her shoulders there though its load is heaped over her head further in: faded, it showed her as if she stood on it.
TEST_F(CoverFade, TheLowEndOfSomethingTallerFurtherInStaysAsItIs) {
    const Vec2 v2At = Vec2(hero->Position()) + Vec2{1.33f, -0.2f};
    engine::Node& cart = Spawn(fmt::format("from: scenery/cart\nat: [{}, {}]", v2At.x, v2At.y));
    game.Pass(0.5f);
    auto& picture = *cart.GetInChildren<engine::SpriteRenderer>();
    ASSERT_TRUE(engine::DrawnOver(picture, *hero->GetInChildren<engine::SpriteRenderer>()))
        << "the cart is drawn over her";
    ASSERT_GT(picture.WorldBounds().max.y, hero->Position().y + 0.5f) << "its load is heaped higher than her head";
    EXPECT_EQ(Alpha(cart), 1);
    game.Screenshot("presentation/cover_fade_by_the_end_of_a_cart");
}

}  // namespace
