#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/entity.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/head_talk.h"
#include "hud/world/hud_cover.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "world/game_scene_mgr.h"

namespace {

/// Below this share of its look a part of a name is seen through rather than read.
constexpr float kReadFrom = 0.9f;
/// Below this share of its look a part of a name is not seen at all.
constexpr float kGoneBelow = 0.1f;

/// Ahe on a desktop's screen, walking with the arrow keys, with her own name at her feet.
class NamesInView : public SettingOutJourney {
protected:
    NamesInView() { game.ResizeScreen(1280, 720); }

    engine::Node& OwnName() const { return *hero->GetNode().Find("Lb_Name"); }
    /// The look of each part of her name, as it is drawn where nothing is about her.
    void TakeTheWholeLook() {
        listWhole.clear();
        for (const auto* pPart : OwnName().GetAllInChildren<engine::TintedRenderer>())
            listWhole.push_back(pPart->GetColor().a);
    }
    /// Whether every part of her name is drawn with at least that share of the look it has where nothing is about her.
    bool OwnNameSeen(float fShare) const {
        const auto listPart = OwnName().GetAllInChildren<engine::TintedRenderer>();
        if (listPart.size() != listWhole.size() || !OwnName().IsActiveInHierarchy()) return false;
        for (std::size_t n = 0; n < listPart.size(); ++n) {
            if (listPart[n]->GetColor().a < listWhole[n] * fShare) return false;
        }
        return true;
    }
    /// Whether her name is drawn whole, as where nothing is about her.
    bool OwnNameWhole() const { return OwnNameSeen(kReadFrom); }
    /// Whether her name is not read at all: hidden, or faded out.
    bool OwnNameGone() const { return !OwnNameSeen(kGoneBelow); }
    /// Walks to each place of a grid a step apart over `area`, but for those in `around`, where something stands,
    /// and says where `fails` held, with a picture of the first.
    std::vector<std::string> WhereTheNameFails(const engine::Rect& area, const engine::Rect& around,
                                               const std::function<bool()>& fails, const std::string& szShot) {
        constexpr float kStep = 0.4f;
        std::vector<std::string> list;
        for (float fY = area.min.y; fY <= area.max.y + 0.01f; fY += kStep) {
            for (float fX = area.min.x; fX <= area.max.x + 0.01f; fX += kStep) {
                if (around.Contains({fX, fY})) continue;
                WalkRoundWithKeys(game, hero->GetNode(), {fX, fY}, {.fReach = 0.15f});
                game.Pass(0.4f);
                if (!fails()) continue;
                if (list.empty()) game.Screenshot(szShot);
                const engine::Vec3 v3At = hero->GetNode().Position();
                list.push_back(std::to_string(v3At.x) + ", " + std::to_string(v3At.y));
            }
        }
        return list;
    }

    std::vector<float> listWhole;
};

// The playtest saw Ahe's own name gone while she stood in the forest's signpost at the trailhead: the use button offers
// the map, and its line runs from the post across her feet. The line is drawn over her name as over the ground, and
// her name is whole wherever about the post she stands.
TEST_F(NamesInView, HerNameIsWholeWhereSheStandsInTheForestsSignpost) {
    SetOutFor(kForest, "松风林");
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    game.Pass(0.5f);
    TakeTheWholeLook();
    ASSERT_FALSE(listWhole.empty());
    const std::vector<std::string> listGone = WhereTheNameFails(
        {{25.4f, 2.0f}, {27.0f, 3.6f}}, {{25.9f, 2.5f}, {26.5f, 3.1f}},
        [&] { return game.IsShown("Joystick_Operate") && !OwnNameWhole(); },
        "journeys/names_own_in_the_forest_signpost");
    // North-east of the post, where the line from the button crosses her feet.
    WalkRoundWithKeys(game, hero->GetNode(), {26.65f, 3.2f}, {.fReach = 0.15f});
    game.Pass(0.4f);
    if (listGone.empty()) game.Screenshot("journeys/names_own_in_the_forest_signpost");
    EXPECT_THAT(listGone, testing::IsEmpty()) << "where her name was faded or gone by the signpost";
}

/// Whether a name of the world that is not hers, and is seen, lies on her own name on the screen.
bool AnotherNameOnHers(const engine::Node& own) {
    const engine::Camera& camera = *engine::Camera::Main();
    std::optional<engine::Rect> her;
    for (const engine::Renderer* pPart : own.GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy()) continue;
        const engine::Rect rect = ScreenRectOf(camera, pPart->WorldBounds());
        her = her ? engine::Rect{glm::min(her->min, rect.min), glm::max(her->max, rect.max)} : rect;
    }
    if (!her) return false;
    for (const engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
        const engine::Node& name = pText->GetNode();
        if (pText->GetSortingLayer() != engine::SortingLayer::UI || !name.IsActiveInHierarchy()) continue;
        if (name.IsWithin(own) || pText->GetText().empty()) continue;
        for (const engine::TintedRenderer* pPart : name.GetAllInChildren<engine::TintedRenderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || pPart->GetColor().a <= 0.05f) continue;
            if (ScreenRectOf(camera, pPart->WorldBounds()).Overlaps(*her)) return true;
        }
    }
    return false;
}

// The playtest saw Ahe's name drawn on "Boxing hall", the name over the hall's door, as she walked up past it at
// night. Her own name is read whole: the name of a place that it comes onto gives way to it while it lies there, and is
// back once she has walked on.
TEST_F(NamesInView, TheBoxingHallsNameGivesWayToHersWhereSheWalksOverIt) {
    GoToTown();
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    const engine::Node& hall = *engine::Scenes::FindNode("Sign")->Find("Lb_Name");
    int nOnHers = 0, nFrames = 0;
    const auto look = [&] {
        ++nFrames;
        if (!AnotherNameOnHers(OwnName())) return false;
        if (nOnHers++ == 0) game.Screenshot("journeys/names_own_on_the_boxing_halls_name");
        return false;
    };
    // Along the lane behind the hall, and down to its roof, under the name over it, as far as the hall lets her.
    const auto holdFor = [&](engine::Key key, float fSeconds) {
        game.Hold(key);
        for (float fPassed = 0; fPassed < fSeconds; fPassed += 1.0f / 60) {
            game.Step();
            look();
        }
        game.Release(key);
    };
    for (const float fX : {24.6f, 23.8f, 25.4f}) {
        WalkRoundWithKeys(game, hero->GetNode(), {fX, 7.4f}, {.fReach = 0.2f});
        holdFor(engine::Key::S, 1.5f);
        if (fX == 24.6f) game.Screenshot("journeys/names_own_by_the_boxing_halls_name");
        holdFor(engine::Key::W, 1.5f);
    }
    EXPECT_GT(nFrames, 0);
    EXPECT_EQ(nOnHers, 0) << "frames in which another name lay on hers, of " << nFrames;
    WalkWithKeys(game, hero->GetNode(), {24.6f, 7.4f}, {.fReach = 0.3f});
    game.Pass(0.5f);
    for (const engine::TintedRenderer* pPart : hall.GetAllInChildren<engine::TintedRenderer>())
        EXPECT_GT(pPart->GetColor().a, 0.5f) << "the hall's name is back once she has walked on";
}

// The playtest saw Ahe's own name gone as she stood by the visitors' book inside the boxing hall's door, at the west
// wall, where her name at her feet came onto the walking stick below the house button. Her name climbs onto her, off
// the stick, and is read wherever about the book she stands (faint where the crate stands in front of her).
TEST_F(NamesInView, HerNameIsReadByTheBoxingHallsBookAndTheHouseButton) {
    GoToTown();
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    // Down the road, along below the hall, and up to its door.
    WalkRoundWithKeys(game, hero->GetNode(), {16, 1}, {.fReach = 0.3f});
    WalkWithKeys(game, hero->GetNode(), {24.6f, 1}, {.fReach = 0.1f});
    game.Hold(engine::Key::W);
    game.StepUntil([] { return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == kBoxingHall; }, 10);
    game.Release(engine::Key::W);
    game.Pass(2);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    TakeTheWholeLook();
    ASSERT_FALSE(listWhole.empty());
    const std::vector<std::string> listGone = WhereTheNameFails(
        {{1.2f, 2.1f}, {3.6f, 3.7f}}, {{1.9f, 2.9f}, {2.9f, 3.9f}}, [&] { return OwnNameGone(); },
        "journeys/names_own_by_the_boxing_halls_book");
    // By the house button, where her name at her feet comes onto the stick below it.
    WalkRoundWithKeys(game, hero->GetNode(), {1.6f, 1.7f}, {.fReach = 0.15f});
    game.Pass(0.4f);
    game.Screenshot("journeys/names_own_by_the_boxing_halls_house_button");
    EXPECT_THAT(listGone, testing::IsEmpty()) << "where her name was gone by the book";
}

// The playtest saw a townsman's speech bubble cover the "(60)" of "Little Bean (60)", whose name the top of the screen
// held down as she played round the well above Ahe, and her name jump between the edge and her head, off the screen,
// each few frames as she walked along the top, the middle of her going in and out of the view. Ahe waits below the
// square while the people about the well talk: no line that is up lies on a name that is seen for longer than a frame,
// and no name that is seen goes off to another place and comes back within a fraction of a second.
TEST_F(NamesInView, NoLineLiesOnANameHeldAtTheTopOfTheScreen) {
    GoToTown();
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    WalkRoundWithKeys(game, hero->GetNode(), {14, 9.7f}, {.fReach = 0.2f});
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Rect screen = ScreenRectOf(camera, camera.View());
    // A name drawn again this few frames after it went somewhere else, off the screen or hidden, or gone again this
    // soon after it came, flickers; one that a control hides as it passes under it goes and comes back where it was.
    constexpr int kFlickerFrames = 12;
    struct sSeen {
        bool bDrawn = false;
        int nSince = 0;
        engine::Rect at;
    };
    std::map<const engine::Node*, sSeen> mapSeen;
    // No line lies on a name in any frame, not even in the one in which the name comes into the view under it.
    constexpr int kPassing = 0;
    int nLines = 0, nOnAName = 0, nInARow = 0, nLongest = 0, nFlickers = 0;
    std::string szFlickered;
    for (int nFrame = 0; nFrame < 60 * 40; ++nFrame) {
        game.Step();
        bool bOnAName = false;
        std::vector<engine::Rect> listName;
        for (const engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
            const engine::Node& name = pText->GetNode();
            if (pText->GetSortingLayer() != engine::SortingLayer::UI || pText->GetText().empty()) continue;
            const engine::Rect box = ScreenRectOf(camera, pText->WorldBounds());
            const bool bDrawn = name.IsActiveInHierarchy() && pText->GetColor().a > 0.05f && box.Overlaps(screen);
            if (bDrawn) listName.push_back(box);
            if (!name.GetInParents<CEntity>()) continue;
            auto [found, bNew] = mapSeen.try_emplace(&name, sSeen{bDrawn, kFlickerFrames, box});
            sSeen& seen = found->second;
            ++seen.nSince;
            if (bNew || seen.bDrawn == bDrawn) continue;
            const bool bJumped = glm::distance(seen.at.Center(), box.Center()) > 2 * box.Size().y;
            if (seen.nSince < kFlickerFrames && bJumped) {
                if (nFlickers++ == 0) game.Screenshot("journeys/names_flicker_at_the_top");
                szFlickered = pText->GetText();
            }
            seen = {bDrawn, 0, box};
        }
        for (CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
            const auto* pGroup = pBubble->GetNode().Get<engine::CanvasGroup>();
            engine::Node* pContent = pBubble->GetNode().FindChild("Content");
            engine::Node* pBacking = pContent ? pContent->FindChild("Bubble") : nullptr;
            if (!pBubble->IsWorking() || (pGroup && pGroup->alpha <= 0.05f) || !pBacking ||
                !pBacking->IsActiveInHierarchy())
                continue;
            const engine::Rect line = ScreenRectOf(camera, pBacking->GetRect().WorldRect());
            ++nLines;
            if (std::ranges::none_of(listName, [&](const engine::Rect& name) { return name.Overlaps(line); })) continue;
            bOnAName = true;
        }
        nInARow = bOnAName ? nInARow + 1 : 0;
        nOnAName += bOnAName ? 1 : 0;
        if (nInARow > nLongest && nInARow > kPassing) game.Screenshot("journeys/names_line_on_a_name_at_the_top");
        nLongest = std::max(nLongest, nInARow);
    }
    EXPECT_GT(nLines, 0) << "someone spoke";
    EXPECT_LE(nLongest, kPassing) << "frames in a row in which a line lay on a name; " << nOnAName << " in all, of "
                                  << nLines;
    EXPECT_EQ(nFlickers, 0) << "names that went and came back within " << kFlickerFrames << " frames, the last "
                            << szFlickered;
}

}  // namespace
