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

// Her own name lies at her feet, on whatever she stands before: while the use button offers a note read where it hangs,
// on a board whose picture it lies on, whether the note draws it itself or is drawn in the picture of the board that it
// stands on, it fades for the note to be seen where the board hides her too. Over any other thing that is offered, a
// cart or the post of a signpost that hides her, it is drawn whole, as she is; and so it is over a board's ground, a
// board beside her, one that she is drawn in front of, one at her feet that hides little of her, or one faded for her
// to be seen.
TEST_F(HudCovers, HerOwnNameFadesOnlyOverTheNotesThatTheUseButtonOffers) {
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
    const std::string szNotes = "CNotesToRead: {}\n";
    const auto Board = [&](const std::string& szPicture) { return "children: {Picture: {" + szPicture + "}}\n"; };
    struct Case {
        const char* szWhat;
        std::string szPoint;
        std::string szStandsOn;
        bool bFades;
    };
    const Case listCase[] = {
        {"notes of its own", At(0) + szNotes + Board(Picture("ShengWu")), "", true},
        {"a note drawn in the picture of the board it stands on", At(0), At(0) + szNotes + Picture("ShengWu"), true},
        {"a thing of its own that holds no notes, as a cart", At(0) + Board(Picture("ShengWu")), "", false},
        {"drawn in a picture that holds no notes, as a signpost's post", At(0), At(0) + Picture("ShengWu"), false},
        {"a tree that holds no notes over her", At(0), At(0) + Picture("Canopy"), false},
        {"on bare ground", At(0), At(0) + szNotes + Picture("Ground"), false},
        {"a board beside her", At(0), At(3) + szNotes + Picture("ShengWu"), false},
        {"a board that she is drawn in front of", At(0) + szNotes + Board(Picture("ShengWu", -100)), "", false},
        {"a board faded for her to be seen", At(0) + szNotes + Board(Picture("ShengWu", 0, "#ffffff66")), "", false},
        {"a board only at her feet", At(0) + szNotes + Board("at: [0, -0.9], " + Picture("ShengWu")), "", false},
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
