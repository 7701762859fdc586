#include "hud/world/hud_cover.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

/// A name of the world in the middle of the view, and two covers of the screen over it: the play screen's and the
/// markers' at its edge, which each hide what their own controls meet.
class HudCovers : public GameTest {
protected:
    HudCovers() {
        game.ArriveHome();
        camera = engine::Camera::Main();
        name = &Spawn("from: world/place_sign");
        name->GetInChildren<engine::WorldText>()->SetText("豪猪王 (210)");
        const engine::Vec3 v3View = camera->GetNode().Position();
        name->SetPosition({v3View.x, v3View.y, 0});
        game.Step();
        const engine::Rect box = ScreenRectOf(*camera, name->GetInChildren<engine::WorldText>()->WorldBounds());
        over = {box.min - engine::Vec2{4, 4}, box.max + engine::Vec2{4, 4}};
    }
    std::vector<engine::TintedRenderer*> Parts() const { return name->GetAllInChildren<engine::TintedRenderer>(); }
    bool Hidden() const {
        return std::ranges::all_of(Parts(), [](const auto* pPart) { return pPart->GetColor().a == 0; });
    }
    bool Shown() const {
        return std::ranges::all_of(Parts(), [](const auto* pPart) { return pPart->GetColor().a > 0; });
    }
    /// One frame's work of both covers, in that order: each over the name or over nothing.
    void Frame(CHudCover& first, bool bFirstOver, CHudCover& second, bool bSecondOver) const {
        const std::vector<engine::Rect> listOver{over}, listNone;
        first.Cover(bFirstOver ? listOver : listNone, *camera);
        second.Cover(bSecondOver ? listOver : listNone, *camera);
    }

    engine::Camera* camera = nullptr;
    engine::Node* name = nullptr;
    engine::Rect over;
};

// Whichever cover runs first in a frame, a name that either of them hides stays hidden, and comes back with its own
// look once neither does.
TEST_F(HudCovers, ANameHiddenByEitherCoverStaysHiddenWhicheverRunsFirst) {
    ASSERT_TRUE(Shown());
    const auto listAlpha = [&] {
        std::vector<float> list;
        for (const auto* pPart : Parts()) list.push_back(pPart->GetColor().a);
        return list;
    }();
    CHudCover screen, markers;
    for (const bool bMarkersFirst : {true, false}) {
        SCOPED_TRACE(bMarkersFirst ? "the markers' cover first" : "the play screen's cover first");
        CHudCover& first = bMarkersFirst ? markers : screen;
        CHudCover& second = bMarkersFirst ? screen : markers;
        Frame(first, true, second, true);
        EXPECT_TRUE(Hidden());
        // The play screen's control has moved off the name; the marker still stands on it.
        Frame(first, bMarkersFirst, second, !bMarkersFirst);
        EXPECT_TRUE(Hidden()) << "still under the marker";
        Frame(first, !bMarkersFirst, second, bMarkersFirst);
        EXPECT_TRUE(Hidden()) << "under the other cover now";
        Frame(first, false, second, false);
        EXPECT_TRUE(Shown());
        std::vector<float> listNow;
        for (const auto* pPart : Parts()) listNow.push_back(pPart->GetColor().a);
        EXPECT_EQ(listNow, listAlpha) << "with the look it had";
    }
    // A cover that goes gives back what it alone hid.
    {
        CHudCover passing;
        passing.Cover(std::vector<engine::Rect>{over}, *camera);
        EXPECT_TRUE(Hidden());
    }
    EXPECT_TRUE(Shown());
}

// Her own name lies at her feet, on whatever she stands before: while the use button offers a thing whose picture it
// lies on, whether the thing draws it itself or is drawn in the picture of what it stands on, it fades for the
// picture to be seen where the picture hides her too; the ground under a thing, a picture beside her, one that she is
// drawn in front of, one at her feet that hides little of her, or a cover faded for her to be seen leaves it whole,
// as she is.
TEST_F(HudCovers, HerOwnNameFadesOverThePictureOfWhatTheUseButtonOffers) {
    engine::Node& character = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode();
    engine::Node* pName = character.Find("Lb_Name");
    ASSERT_NE(pName, nullptr);
    game.Step();
    const auto Looks = [&] {
        std::vector<float> list;
        for (const auto* pPart : pName->GetAllInChildren<engine::TintedRenderer>()) list.push_back(pPart->GetColor().a);
        return list;
    };
    const std::vector<float> listWhole = Looks();
    ASSERT_FALSE(listWhole.empty());
    const engine::Vec3 v3Name = pName->Position();
    const auto At = [&](float fAside) {
        return "at: [" + std::to_string(v3Name.x + fAside) + ", " + std::to_string(v3Name.y) + "]\n";
    };
    const auto Picture = [](const char* szLayer, int nOrder = 0, const char* szColor = "#ffffffff") {
        // Tall enough, from under her name, to hide her too where it is drawn in front of her.
        return std::string("SpriteRenderer: {sprite: hud_name_plate.png, size: [1, 2.4], sortingLayer: ") + szLayer +
               ", order: " + std::to_string(nOrder) + ", color: \"" + szColor + "\"}";
    };
    struct Case {
        const char* szWhat;
        std::string szPoint;
        std::string szStandsOn;
        bool bFades;
    };
    const Case listCase[] = {
        {"a picture of its own", At(0) + "children: {Picture: {" + Picture("ShengWu") + "}}", "", true},
        {"drawn in the picture of what it stands on", At(0), At(0) + Picture("ShengWu"), true},
        {"on bare ground", At(0), At(0) + Picture("Ground"), false},
        {"a picture beside her", At(0), At(3) + Picture("ShengWu"), false},
        {"a picture that she is drawn in front of", At(0) + "children: {Picture: {" + Picture("ShengWu", -100) + "}}",
         "", false},
        {"a cover faded for her to be seen",
         At(0) + "children: {Picture: {" + Picture("ShengWu", 0, "#ffffff66") + "}}", "", false},
        {"a picture only at her feet", At(0) + "children: {Picture: {at: [0, -0.9], " + Picture("ShengWu") + "}}", "",
         false},
    };
    CHudCover cover;
    for (const Case& c : listCase) {
        SCOPED_TRACE(c.szWhat);
        engine::Node& point = Spawn(c.szPoint);
        engine::Node* pStandsOn = c.szStandsOn.empty() ? nullptr : &Spawn(c.szStandsOn);
        game.Step();
        cover.Update(std::vector<engine::Rect>{}, *camera, &point);
        const std::vector<float> listNow = Looks();
        for (std::size_t n = 0; n < listNow.size(); ++n) {
            EXPECT_NEAR(listNow[n], c.bFades ? listWhole[n] * 0.3f : listWhole[n], 1e-3f);
        }
        // Nothing offered: whole again.
        cover.Update(std::vector<engine::Rect>{}, *camera, nullptr);
        EXPECT_EQ(Looks(), listWhole);
        point.Destroy();
        if (pStandsOn) pStandsOn->Destroy();
        game.Step();
    }
}

}  // namespace
