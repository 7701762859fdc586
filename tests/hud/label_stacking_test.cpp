#include "hud/world/label_stacking.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include <fmt/format.h>

#include "ai/ai_fsm.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "world/game_scene_mgr.h"

namespace {

class LabelStacking : public GameTest {
protected:
    LabelStacking() { game.ArriveHome(); }

    /// A creature's name on its plate over its head, as the places for two carry it, that far to the camera's side.
    static CStackedWorldLabel& Creature(float fX) {
        const engine::Vec3 vCamera = engine::Camera::Main()->GetNode().Position();
        return CreatureAt({vCamera.x + fX, vCamera.y});
    }

    static engine::Node& Ahe() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }

    /// What is drawn of Ahe, her bars and her own name included, in world units.
    static engine::Rect AhesBox() {
        constexpr float kUnbounded = 100;  // her light in the night has no bounds of its own
        std::optional<engine::Rect> box;
        for (const engine::Renderer* pPart : Ahe().GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            const engine::Rect rect = pPart->WorldBounds();
            if (rect.Size().x > kUnbounded) continue;
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box.value();
    }

    /// Her own name and bars, and the hit points beside them, each in world units.
    static std::vector<engine::Rect> AhesNameAndBars() {
        std::vector<engine::Rect> list;
        for (const engine::Renderer* pPart : Ahe().GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            if (pPart->GetSortingLayer() != engine::SortingLayer::UI) continue;
            const engine::Rect rect = pPart->WorldBounds();
            if (rect.Size().x > 0 && rect.Size().x < 10) list.push_back(rect);
        }
        return list;
    }

    /// The top of what the creature's body draws, on the bodies' layer, in world units.
    static float BodyTop(const engine::Node& creature) {
        float fTop = creature.Position().y;
        for (const engine::SpriteRenderer* pPiece : creature.GetAllInChildren<engine::SpriteRenderer>()) {
            if (pPiece->GetSortingLayer() != engine::SortingLayer::ShengWu || pPiece->SortingOrder() <= 0) continue;
            if (pPiece->IsActiveAndEnabled()) fTop = std::max(fTop, pPiece->WorldBounds().max.y);
        }
        return fTop;
    }

    /// A creature facing left is mirrored, and its name over it stands level, as a body's displays do.
    static CStackedWorldLabel& CreatureAt(engine::Vec2 v2At, bool bFacingLeft = false) {
        engine::Node& creature = Spawn(fmt::format(R"yaml(
at: [{}, {}]
scale: [{}, 1]
CEntity: {{}}
children:
  Info:
    at: [0, 0.8]
    CKeepUpright: {{}}
    children:
      Lb_Name:
        at: [0, 0.36]
        CStackedWorldLabel: {{}}
        WorldText: {{text: "小花 (40)", size: 0.22, sortingLayer: UI, order: 21}}
        children:
          Plate: {{SpriteRenderer: {{sprite: hud_name_plate.png, size: [1.2, 0.3], sortingLayer: UI, order: 20}}}}
)yaml",
                                                   v2At.x, v2At.y, bFacingLeft ? -1 : 1));
        return *creature.Find("Lb_Name")->Get<CStackedWorldLabel>();
    }
};

// Three small flowers stand together: each later name climbs over the ones in its way and all three can be read;
// once the first has gone, the others settle back down as far as they may.
TEST_F(LabelStacking, TheNamesOfCreaturesWhoStandTogetherClimbOverOneAnotherAndSettleBackOnceTheyAreGone) {
    CStackedWorldLabel& first = Creature(0);
    CStackedWorldLabel& second = Creature(0.3f);
    CStackedWorldLabel& third = Creature(-0.3f);
    CStackedWorldLabel& far = Creature(4);
    game.Step(2);
    game.Screenshot("hud/stacked_labels");
    EXPECT_EQ(first.lift(), 0);
    EXPECT_FALSE(second.Box().Overlaps(first.Box()));
    EXPECT_FALSE(third.Box().Overlaps(first.Box()));
    EXPECT_FALSE(third.Box().Overlaps(second.Box()));
    EXPECT_GT(third.lift(), second.lift()) << "the third climbs over both";
    EXPECT_EQ(far.lift(), 0) << "a name with nothing in its way keeps its place";

    engine::Ref<engine::Node> pSecond(&second.GetNode());
    first.GetNode().Parent()->Parent()->Destroy();
    game.Step(2);
    EXPECT_EQ(pSecond->Get<CStackedWorldLabel>()->lift(), 0);
    EXPECT_GT(third.lift(), 0);
    EXPECT_FALSE(third.Box().Overlaps(second.Box()));
}

// A creature that has roamed far off the view, its name long left where it stands, walks up to one in view: on the
// first frame it can be seen its name has already climbed over the other's, as if it had been watched all along, and
// once it has gone off again its name is back at its own place.
TEST_F(LabelStacking, TheNameOfACreatureThatComesIntoViewStandsAtOnceAsIfItHadBeenSeenAllAlong) {
    CStackedWorldLabel& watched = Creature(0);
    CStackedWorldLabel& roamer = Creature(40);
    engine::Node& roamersBody = *roamer.GetNode().Parent()->Parent();
    game.Step(30);
    ASSERT_EQ(roamer.lift(), 0);

    const engine::Vec3 v3Watched = watched.GetNode().Parent()->Parent()->Position();
    roamersBody.SetPosition({v3Watched.x + 0.2f, v3Watched.y, v3Watched.z});
    game.Step();
    EXPECT_EQ(watched.lift(), 0);
    EXPECT_GT(roamer.lift(), 0) << "it climbs over the name in its way on the frame it comes into view";
    EXPECT_FALSE(roamer.Box().Overlaps(watched.Box()));

    roamersBody.SetPosition({v3Watched.x + 40, v3Watched.y, v3Watched.z});
    game.Step();
    EXPECT_EQ(roamer.lift(), 0) << "off the view it is in no one's way and keeps its own place";
    game.Step(30);
    EXPECT_EQ(roamer.lift(), 0);
}

// A creature that stands by Ahe, a little in front of her, facing either way, keeps its name over its own head: the
// name moves off her the shorter way, up a little or aside, never further than reads as its owner's; one that stands
// right in front of her keeps its place over its owner rather than float up over her. Once she has gone on, each
// settles back.
TEST_F(LabelStacking, TheNameOfACreatureByAheStaysOverItsOwnHead) {
    const struct {
        engine::Vec2 v2From;
        bool bOffHer;
        bool bFacingLeft = false;
    } cases[] = {{{0.6f, -0.6f}, true},       {{-0.6f, -0.6f}, true},       {{0.9f, -1.2f}, true},
                 {{-1.2f, -1.2f}, true},      {{0.3f, -1.2f}, false},       {{0, -0.3f}, true},
                 {{0.6f, -0.6f}, true, true}, {{-0.6f, -0.6f}, true, true}, {{0.9f, -1.2f}, true, true}};
    for (const auto& where : cases) {
        SCOPED_TRACE(fmt::format("{}, {}{}", where.v2From.x, where.v2From.y, where.bFacingLeft ? ", facing left" : ""));
        const engine::Vec3 v3Ahe = Ahe().Position();
        CStackedWorldLabel& name = CreatureAt(engine::Vec2(v3Ahe) + where.v2From, where.bFacingLeft);
        engine::Node& creature = *name.GetNode().Parent()->Parent();
        // Long enough for a name placed by a wrong reckoning of its own place to wander off.
        game.Step(10);
        if (where.v2From.x == 0.9f && !where.bFacingLeft) game.Screenshot("hud/name_by_ahe");
        const engine::Rect box = name.Box();
        const float fFromOwner = (box.min.x + box.max.x) / 2 - creature.Position().x;
        EXPECT_EQ(!box.Overlaps(AhesBox()), where.bOffHer);
        EXPECT_LE(std::abs(fFromOwner), box.Size().x / 2) << "its plate no longer spans its owner";
        EXPECT_LE(name.lift(), 2 * box.Size().y) << "floated up away from its owner";

        Ahe().SetPosition(v3Ahe + engine::Vec3{0, -4, 0});
        game.Step(2);
        EXPECT_EQ(name.aside(), 0) << "it settles back once she has gone";
        EXPECT_EQ(name.lift(), 0);
        creature.Destroy();
        Ahe().SetPosition(v3Ahe);
        game.Step(1);
    }
}

// In a place for two a creature stands just in front of the friend, where its name would sit on the friend's bar of
// hit points, and then where it would sit on the friend's tag: the name climbs over the friend's bars and tag, which
// keep their places, or fades out where it has no room near its creature, never lies on them, and settles back once
// the creature has gone on.
TEST_F(LabelStacking, TheNameOfACreatureByTheFriendClimbsOverTheFriendsBars) {
    const engine::Vec3 v3Camera = engine::Camera::Main()->GetNode().Position();
    engine::Node& partner = Spawn("from: lan/lan_player");
    partner.SetPosition({v3Camera.x + 3, v3Camera.y, 0});
    game.Step(1);
    engine::Node& bar = *partner.Find("Slider_HP");
    const auto BoxOf = [](const engine::Node& node) {
        std::optional<engine::Rect> box;
        for (const engine::Renderer* pPart : node.GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            const engine::Rect rect = pPart->WorldBounds();
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box.value();
    };
    const engine::Node& tag = *partner.Find("PartnerTag");
    const engine::Vec3 v3Bar = bar.Position();
    // The name stands 1.16 over its creature's feet: on the bar, and then on the tag.
    CStackedWorldLabel& name = CreatureAt({v3Bar.x + 0.2f, v3Bar.y - 1.2f});
    for (const float fUp : {0.0f, tag.Position().y - v3Bar.y}) {
        SCOPED_TRACE(fUp);
        name.GetNode().Parent()->Parent()->SetPosition({v3Bar.x + 0.2f, v3Bar.y - 1.2f + fUp, 0});
        game.Step(2);
        game.Screenshot(fUp == 0 ? "hud/name_by_the_friend" : "hud/name_on_the_friends_tag");
        const engine::Vec3 v3TagAt = tag.Position();
        if (!name.faded()) {
            EXPECT_FALSE(name.Box().Overlaps(BoxOf(bar))) << "the name sits on the friend's bar";
            EXPECT_FALSE(name.Box().Overlaps(BoxOf(*partner.Find("Slider_Energy"))));
            EXPECT_FALSE(name.Box().Overlaps(BoxOf(tag))) << "the name sits on the friend's tag";
            EXPECT_GT(name.lift(), 0);
        }
        if (fUp != 0) EXPECT_FALSE(name.faded()) << "near enough to climb over the tag";
        EXPECT_EQ(tag.Position(), v3TagAt) << "the tag gave way";
    }

    name.GetNode().Parent()->Parent()->SetPosition({v3Bar.x + 0.2f, v3Bar.y - 4, 0});
    game.Step(2);
    EXPECT_EQ(name.lift(), 0) << "it settles back once its creature has gone on";
}

// In a fight for two both players stand in a column over a creature, and a mark lies under its feet: its plate sinks
// just under the mark, which is nearer its body than the room over both players, rather than climb over them. Where the
// mark is so tall that under it the plate would be far from its body, it fades rather than be read as no one's.
TEST_F(LabelStacking, AFightersPlateSinksUnderAMarkAtItsFeetRatherThanClimbOverBothPlayers) {
    const engine::Vec3 v3Camera = engine::Camera::Main()->GetNode().Position();
    const engine::Vec2 v2Feet{v3Camera.x + 4, v3Camera.y - 1};
    engine::Node& creature = Spawn(fmt::format(R"yaml(
at: [{}, {}]
CEntity: {{}}
children:
  Info:
    at: [0, 0.8]
    children:
      Lb_Name:
        at: [0, 0.36]
        CStackedWorldLabel: {{m_listCarried: [../Slider_HP]}}
        WorldText: {{text: "电狗 (28)", size: 0.22, sortingLayer: UI, order: 21}}
        children:
          Plate: {{SpriteRenderer: {{sprite: hud_name_plate.png, size: [1.2, 0.3], sortingLayer: UI, order: 20}}}}
      Slider_HP:
        at: [0, 0.1]
        SpriteRenderer: {{sprite: hud_name_plate.png, size: [1, 0.12], sortingLayer: UI, order: 20}}
)yaml",
                                               v2Feet.x, v2Feet.y));
    CStackedWorldLabel& name = *creature.Find("Lb_Name")->Get<CStackedWorldLabel>();
    ASSERT_TRUE(name.InAFight());
    engine::Node& own = Spawn("from: lan/lan_player");
    engine::Node& other = Spawn("from: lan/lan_player");
    own.SetPosition({v2Feet.x, v2Feet.y + 1.0f, 0});
    other.SetPosition({v2Feet.x, v2Feet.y + 2.3f, 0});
    SetStackedLabelsCharacter(own);
    AddStackedLabelsPlayer(own);
    AddStackedLabelsPlayer(other);
    // From just under its feet down, how tall the mark is.
    for (const float fTall : {0.7f, 2.1f}) {
        SCOPED_TRACE(fTall);
        engine::Node& mark = Spawn(fmt::format(R"yaml(
at: [{}, {}]
CStackedLabelObstacle: {{}}
SpriteRenderer: {{sprite: hud_name_plate.png, size: [0.6, {}], sortingLayer: UI, order: 20}}
)yaml",
                                               v2Feet.x, v2Feet.y - 0.45f - fTall / 2, fTall));
        game.Step(2);
        const bool bFar = fTall > 1;
        game.Screenshot(bFar ? "hud/fighters_plate_by_a_tall_mark" : "hud/fighters_plate_under_a_mark");
        const engine::Rect plate = name.Box();
        const engine::Rect marked = mark.Get<engine::Renderer>()->WorldBounds();
        EXPECT_EQ(name.faded(), bFar);
        if (!bFar) {
            EXPECT_LT(plate.max.y, v2Feet.y) << "under its feet, lift " << name.lift();
            EXPECT_LE(plate.max.y, marked.min.y) << "on the mark";
            EXPECT_GT(plate.max.y, marked.min.y - 0.2f) << "further down than the mark";
            EXPECT_EQ(name.aside(), 0);
        }
        mark.Destroy();
        game.Step(1);
    }
}

// A name right in front of Ahe keeps its place over its creature; carried over to a post that stays where it is, it is
// a thing's name from then on and climbs over her as far as it must.
TEST_F(LabelStacking, ANameCarriedFromACreatureToAPostClimbsOverAheAsAThingsNameDoes) {
    const engine::Vec3 v3Ahe = Ahe().Position();
    CStackedWorldLabel& name = CreatureAt(engine::Vec2(v3Ahe) + engine::Vec2{0.3f, -1.2f});
    game.Step(10);
    ASSERT_TRUE(name.Box().Overlaps(AhesBox())) << "a creature's name stays over its owner in front of her";

    engine::Node& post = Spawn(fmt::format("at: [{}, {}]\n", v3Ahe.x + 0.3f, v3Ahe.y - 1.2f));
    name.GetNode().Parent()->SetParent(&post, engine::Keep::World);
    game.Step(10);
    EXPECT_FALSE(name.Box().Overlaps(AhesBox())) << "the post's name still keeps to its place as a creature's would";
    EXPECT_GT(name.lift(), 0);
}

// While Ahe picked up sticks, a sentry who stood by her had his name drawn over the "Pick up" on her work bar: the bar
// and its words are hers as her name is, drawn over the names of others, and no other name lies on them.
TEST_F(LabelStacking, NoNameLiesOnTheWordsOfAhesWorkBar) {
    game.ResizeScreen(1280, 720);
    engine::Node& bar = *Ahe().Find("OperateBar");
    bar.SetActive(true);
    engine::Text& words = *bar.Find<engine::Text>("Lb_Tips");
    words.SetText("Pick up");
    game.Step(2);
    const auto Drawn = [](engine::Node& node) { return node.GetRect().WorldRect(); };
    const engine::Vec3 v3Ahe = Ahe().Position();
    int nShown = 0;
    for (const engine::Vec2& v2From :
         {engine::Vec2{0.1f, -0.05f}, engine::Vec2{-0.4f, 0.1f}, engine::Vec2{0.5f, -0.3f}, engine::Vec2{0, -0.6f}}) {
        SCOPED_TRACE(fmt::format("{}, {}", v2From.x, v2From.y));
        CStackedWorldLabel& name = CreatureAt(engine::Vec2(v3Ahe) + v2From);
        game.Step(4);
        if (v2From.x == 0.1f) game.Screenshot("hud/name_off_the_work_bar");
        if (!name.faded()) {
            ++nShown;
            EXPECT_FALSE(name.Box().Overlaps(Drawn(words.GetNode()))) << "on her words";
            EXPECT_FALSE(name.Box().Overlaps(Drawn(bar))) << "on her bar";
        }
        name.GetNode().Parent()->Parent()->Destroy();
        game.Step(1);
    }
    EXPECT_GT(nShown, 0) << "a name climbs clear of her bar where it can";
    // Her bar is drawn over the names of others, as her name is.
    const auto* pCanvas = bar.Get<engine::WorldCanvas>();
    EXPECT_EQ(pCanvas->GetSortingLayer(), engine::SortingLayer::UI);
}

// At the quarry's nest a beetle stunned at Ahe's feet had its name climb up over her bars, where it read as hers, or
// sink far under its shell. Stunned where its name would lie on her bars or on her own name, or free of them, it keeps
// its name just over the top of its body, off her name and bars, and shown.
TEST_F(LabelStacking, AStunnedCreaturesNameStaysJustOverItsBodyAndOffAhesNameAndBars) {
    game.ResizeScreen(1280, 720);
    CGameSceneMgr::GetCurrentCharacterEntity()->fightObj->SetHP(60);
    // Just over: no more than half a walker's height over its top, as any name stands.
    constexpr float kMostOverItsTop = 0.5f;
    const engine::Vec3 v3Ahe = Ahe().Position();
    for (const engine::Vec2& v2From : {engine::Vec2{0, -0.3f}, engine::Vec2{-0.2f, -0.5f}, engine::Vec2{0.3f, -0.7f},
                                       engine::Vec2{0, -1.35f}, engine::Vec2{1.2f, 0.1f}}) {
        SCOPED_TRACE(fmt::format("{}, {}", v2From.x, v2From.y));
        engine::Node& beetle = Spawn("from: combat/creatures/nest_beetle");
        beetle.SetPosition(v3Ahe + engine::Vec3{v2From, 0});
        game.Step(2);
        if (auto* pMachine = beetle.Get<CAIFSM>(); pMachine && pMachine->IsActive()) pMachine->ShutDown();
        beetle.Get<CFightObj>()->SetHP(8);
        beetle.Get<CBuffPart>()->AddBuff(kStunned);
        game.Step(6);
        if (v2From.y == -0.3f) game.Screenshot("hud/stunned_name_at_her_feet");
        const CStackedWorldLabel& name = *beetle.GetInChildren<CStackedWorldLabel>();
        ASSERT_FALSE(name.faded()) << "a stunned creature without its name is taken for dead";
        const engine::Rect box = name.Box();
        const float fTop = BodyTop(beetle);
        EXPECT_GE(box.min.y, fTop - 0.01f) << "its name lies on its body";
        EXPECT_LE(box.min.y, fTop + kMostOverItsTop) << "its name floats away over it";
        for (const engine::Rect& hers : AhesNameAndBars()) EXPECT_FALSE(box.Overlaps(hers)) << "on her name or bars";
        beetle.Destroy();
        game.Step(2);
    }
}

TEST(LiftClearOfEarlier, ClimbsOverEveryLabelInItsWayWithTheGapBetween) {
    const engine::Rect box{{0, 0}, {1, 0.3f}};
    EXPECT_EQ(LiftClearOfEarlier(box, {}, 0.1f), 0);
    const engine::Rect beside[] = {{{2, 0}, {3, 0.3f}}};
    EXPECT_EQ(LiftClearOfEarlier(box, beside, 0.1f), 0);
    // The second is in the way only once the label has climbed over the first.
    const engine::Rect stacked[] = {{{0.5f, 0.1f}, {1.5f, 0.4f}}, {{-0.5f, 0.45f}, {0.5f, 0.75f}}};
    EXPECT_NEAR(LiftClearOfEarlier(box, stacked, 0.1f), 0.85f, 1e-5f);
}

/// The lifts that weighing each label against every one before it gives, the character's box first.
std::vector<float> LiftsByEveryPair(const std::vector<engine::Rect>& listBoxes, const engine::Rect* pFirst,
                                    float fGap) {
    std::vector<engine::Rect> listEarlier;
    if (pFirst) listEarlier.push_back(*pFirst);
    std::vector<float> listLifts;
    for (const engine::Rect& box : listBoxes) {
        const float fLift = LiftClearOfEarlier(box, listEarlier, fGap);
        listLifts.push_back(fLift);
        listEarlier.push_back({box.min + engine::Vec2{0, fLift}, box.max + engine::Vec2{0, fLift}});
    }
    return listLifts;
}

// A crowd placed through the squares climbs exactly as far as weighing every pair would have it climb: a column where
// each name climbs over all before it, a throng scattered over a few plates' width, names that straddle squares or lie
// below the others, a field of names over many squares, a wide banner, and the character standing first.
TEST(LabelStack, GivesTheSameLiftsAsWeighingEveryPair) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-6, 6);
    std::uniform_real_distribution<float> upDown(-3, 3);
    std::uniform_real_distribution<float> width(0.3f, 1.6f);
    const auto plate = [](float fX, float fY, float fWidth) {
        return engine::Rect{{fX, fY}, {fX + fWidth, fY + 0.3f}};
    };

    std::vector<engine::Rect> listColumn;
    for (int n = 0; n < 200; ++n) listColumn.push_back(plate(0.05f * (n % 3), 0.01f * n, 0.8f));
    std::vector<engine::Rect> listScattered;
    for (int n = 0; n < 200; ++n) listScattered.push_back(plate(across(random), upDown(random), width(random)));
    std::vector<engine::Rect> listWithBanner = listScattered;
    listWithBanner.insert(listWithBanner.begin() + 50, plate(-20, 0, 40));
    std::vector<engine::Rect> listOnStripEdges;
    for (int n = 0; n < 200; ++n) listOnStripEdges.push_back(plate(static_cast<float>(n % 5) - 0.4f, -0.02f * n, 0.8f));
    // A field of names over many squares, each straddling the corners of four, some rows close enough to climb.
    std::vector<engine::Rect> listField;
    for (int n = 0; n < 400; ++n) {
        listField.push_back(plate(static_cast<float>(n % 20) * 1.5f - 0.4f, static_cast<float>(n / 20) * 0.45f - 0.15f,
                                  0.8f + 0.4f * static_cast<float>(n % 3)));
    }

    const engine::Rect character{{-0.5f, -0.5f}, {0.5f, 1.2f}};
    const struct {
        const char* pszCrowd;
        const std::vector<engine::Rect>& listBoxes;
    } crowds[] = {{"column", listColumn},
                  {"scattered", listScattered},
                  {"banner", listWithBanner},
                  {"strip edges", listOnStripEdges},
                  {"field", listField}};
    for (const auto& crowd : crowds) {
        for (const engine::Rect* pFirst : {static_cast<const engine::Rect*>(nullptr), &character}) {
            SCOPED_TRACE(fmt::format("{}{}", crowd.pszCrowd, pFirst ? " with the character" : ""));
            const std::vector<float> listExpected = LiftsByEveryPair(crowd.listBoxes, pFirst, 0.04f);
            CLabelStack stack(0.04f);
            // Twice, as two frames: what the first placed must not linger in the second.
            for (int nFrame = 0; nFrame < 2; ++nFrame) {
                stack.Clear();
                std::vector<float> listLifts;
                for (const engine::Rect& box : crowd.listBoxes) listLifts.push_back(stack.Place(box, pFirst));
                EXPECT_EQ(listLifts, listExpected);
            }
            EXPECT_GT(*std::max_element(listExpected.begin(), listExpected.end()), 0) << "nobody climbed";
        }
    }
    EXPECT_GT(LiftsByEveryPair(listColumn, nullptr, 0.04f).back(), 199 * 0.3f) << "the last climbs over the column";
}

}  // namespace
