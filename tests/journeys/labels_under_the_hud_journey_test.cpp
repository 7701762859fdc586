#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/world/hud_cover.h"
#include "journeys/setting_out.h"
#include "support/game/ids.h"
#include "ui/tips/floating_tips.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// Ahe in Lantern Town on a desktop's screen, walking with the arrow keys.
class LabelsUnderTheHud : public SettingOutJourney {
protected:
    LabelsUnderTheHud() {
        game.ResizeScreen(1280, 720);
        GoToTown();
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        // Into the square, which makes her known there: the board by the well carries the news from then on.
        WalkTo({16, 12});
        game.Step(10);
    }
    static const engine::Camera& Camera() { return *engine::Camera::Main(); }
};

// The playtest saw the notice board's "!" over the small map: the map fades while what lies beneath it is of note,
// and showed the mark through it. The mark goes under the map, as a name does, and is back once it is clear of it.
TEST_F(LabelsUnderTheHud, TheNoticeOnTheBoardGoesUnderTheSmallMap) {
    const engine::Node& mark = *engine::Scenes::FindNode("NewsMark");
    ASSERT_TRUE(mark.IsActiveInHierarchy()) << "the board carries the news";
    const auto* pSprite = mark.Get<engine::SpriteRenderer>();
    const auto MarkOnTheScreen = [&] { return ScreenRectOf(Camera(), pSprite->WorldBounds()); };
    const auto Map = [&] { return *DrawnOfHudPart(game.Shown("Panel_SmallMap"), eHudPartDrawn::Shown); };
    EXPECT_GT(pSprite->GetColor().a, 0);
    // Down and to the west of the board, until the board stands under the small map at the top right.
    const engine::Vec2 v2Shift =
        Camera().ScreenToWorld(Map().Center()) - Camera().ScreenToWorld(MarkOnTheScreen().Center());
    const engine::Vec2 v2There = engine::Vec2(hero->GetNode().Position()) - v2Shift;
    // Round the north side of Aunt Gui's stall, which stands where the board would be right under the map's middle.
    WalkTo({13.6f, 12});
    WalkTo({13.6f, v2There.y + 1});
    WalkTo({v2There.x, v2There.y + 1});
    game.Step(5);
    ASSERT_TRUE(Map().Overlaps(MarkOnTheScreen())) << "the mark lies under the map";
    EXPECT_EQ(pSprite->GetColor().a, 0) << "seen through the small map";
    game.Screenshot("journeys/labels_notice_under_the_small_map");

    WalkTo({13.6f, v2There.y + 1});
    WalkTo({13.6f, 12});
    WalkTo({16.8f, 12.4f});
    game.Pass(1);
    const std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
    ASSERT_TRUE(std::ranges::none_of(listControl, [&](const engine::Rect& control) {
        return control.Overlaps(MarkOnTheScreen());
    })) << "clear of every control";
    EXPECT_GT(pSprite->GetColor().a, 0) << "back once clear of the map";
    game.Screenshot("journeys/labels_notice_clear_of_the_small_map");
}

// The playtest saw the board's "!" lie on "Townsfolk (60)", the name of one who walked behind the board. The mark
// stands in the names' way as a name does: while Ahe waits in the square by the board, no name that is drawn lies on
// the mark.
TEST_F(LabelsUnderTheHud, NoNameLiesOnTheNoticeOnTheBoard) {
    const engine::Node& mark = *engine::Scenes::FindNode("NewsMark");
    ASSERT_TRUE(mark.IsActiveInHierarchy()) << "the board carries the news";
    const auto* pSprite = mark.Get<engine::SpriteRenderer>();
    WalkTo({17.6f, 13.2f});
    int nFrames = 0, nOnTheMark = 0;
    bool bShot = false;
    for (int nFrame = 0; nFrame < 60 * 60; ++nFrame) {
        game.Step();
        if (!mark.IsActiveInHierarchy() || pSprite->GetColor().a <= 0.05f) continue;
        ++nFrames;
        const engine::Rect box = ScreenRectOf(Camera(), pSprite->WorldBounds());
        for (const engine::WorldText* pText : engine::EnabledOfKind<engine::WorldText>()) {
            if (pText->GetSortingLayer() != engine::SortingLayer::UI || pText->GetText().empty()) continue;
            if (!pText->GetNode().IsActiveInHierarchy() || pText->GetColor().a <= 0.05f) continue;
            const engine::Rect name = ScreenRectOf(Camera(), pText->WorldBounds());
            // One that has climbed over it, to look at.
            const engine::Rect over{box.min, box.max + engine::Vec2{0, box.Size().y / 2}};
            if (!bShot && name.Overlaps(over)) {
                game.Screenshot("journeys/labels_name_over_the_notice");
                bShot = true;
            }
            if (!name.Overlaps(box)) continue;
            if (nOnTheMark++ == 0) game.Screenshot("journeys/labels_name_on_the_notice");
        }
    }
    EXPECT_GT(nFrames, 0) << "the mark was up";
    EXPECT_TRUE(bShot) << "someone walked behind the board";
    EXPECT_EQ(nOnTheMark, 0) << "frames in which a name lay on the mark, of " << nFrames;
}

// The playtest saw "Aunt Gui (60)" lying over Ahe, who stood behind the stall with the grocer in front of her: a name
// keeps over its owner, and where no short step takes it off Ahe it lies on her, so it lets her be seen, faint but
// still read, as the labels of what stands behind her do; clear of her it is whole again.
TEST_F(LabelsUnderTheHud, AuntGuisNameLetsAheBeSeenBehindTheStall) {
    const engine::Node& gui = *engine::Scenes::FindNode("AuntGui");
    const auto Parts = [&] {
        std::vector<const engine::SpriteRenderer*> list;
        for (const engine::SpriteRenderer* pPart : gui.GetAllInChildren<engine::SpriteRenderer>()) {
            if (pPart->GetSortingLayer() == engine::SortingLayer::UI && pPart->GetNode().IsActiveInHierarchy())
                list.push_back(pPart);
        }
        return list;
    };
    const auto OnTheScreen = [&](const engine::Node& node, bool bLabels) {
        std::optional<engine::Rect> box;
        for (const engine::SpriteRenderer* pPart : node.GetAllInChildren<engine::SpriteRenderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy()) continue;
            if ((pPart->GetSortingLayer() == engine::SortingLayer::UI) != bLabels) continue;
            const engine::Rect rect = ScreenRectOf(Camera(), pPart->WorldBounds());
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box;
    };
    // Round the east end of her stall to behind it, where she strolls between Ahe and the square.
    WalkTo({13.6f, 12});
    WalkTo({13.6f, 14.8f});
    int nOverHer = 0, nHidingHer = 0, nGone = 0;
    bool bShot = false;
    for (const engine::Vec2& v2At :
         {engine::Vec2{11.5f, 14.6f}, engine::Vec2{10.5f, 14.4f}, engine::Vec2{9.5f, 14.6f}}) {
        WalkTo(v2At);
        for (int nFrame = 0; nFrame < 300; ++nFrame) {
            game.Step();
            const std::optional<engine::Rect> her = OnTheScreen(hero->GetNode(), false);
            const std::optional<engine::Rect> name = OnTheScreen(gui, true);
            if (!her || !name || !her->Overlaps(*name)) continue;
            ++nOverHer;
            for (const engine::SpriteRenderer* pPart : Parts()) {
                if (pPart->GetColor().a >= 0.5f) ++nHidingHer;
                if (pPart->GetColor().a <= 0) ++nGone;
            }
            if (!bShot) game.Screenshot("journeys/labels_aunt_guis_name_over_ahe");
            bShot = true;
        }
    }
    ASSERT_GT(nOverHer, 0) << "her name came over Ahe";
    EXPECT_EQ(nHidingHer, 0) << "frames in which her name hid Ahe";
    EXPECT_EQ(nGone, 0) << "frames in which her name could not be read";
    // Back out in front of the stall, clear of her.
    WalkTo({13.6f, 14.8f});
    WalkTo({13.6f, 12});
    game.Pass(1);
    const std::optional<engine::Rect> her = OnTheScreen(hero->GetNode(), false);
    const std::optional<engine::Rect> name = OnTheScreen(gui, true);
    ASSERT_TRUE(her && name && !her->Overlaps(*name));
    for (const engine::SpriteRenderer* pPart : Parts()) EXPECT_EQ(pPart->GetColor().a, 1) << "whole again";
}

// The playtest saw "Out of ammunition: take another weapon from the bag", told over Ahe's head as the attack stick was
// pressed with an empty slingshot in hand, rise across the held weapon's disc and its wear bar at the top right. The
// word steps aside from the play screen's controls as it rises, and is read whole over her.
TEST_F(LabelsUnderTheHud, TheWordOfAnEmptySlingshotRisesClearOfTheHeldWeaponsDisc) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    TakeInHand(kSlingshot);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); }, 3);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); }, 2);
    game.Pass(0.5f);

    game.PressPointer("Joystick_Attack");
    game.Step(2);
    game.ReleasePointer();
    const engine::Node* pTips = hero->GetNode().Find("HeadTips");
    ASSERT_NE(pTips, nullptr);
    int nFramesSeen = 0;
    std::string szTold;
    // Frames until the word has risen nearly to its top, where the disc stands beside it.
    constexpr int kNearlyRisen = 105;
    for (int nFrame = 0; nFrame < 300; ++nFrame) {
        game.Step();
        if (nFrame == kNearlyRisen) game.Screenshot("journeys/labels_empty_slingshot_word_risen");
        for (const engine::Node* pLine : pTips->Children()) {
            const engine::RectTransform* pRect = pLine->FindRect();
            if (!pRect || !pLine->IsActiveInHierarchy() || pRect->Size().x <= 0) continue;
            ++nFramesSeen;
            const engine::Rect line = ScreenRectOf(Camera(), pRect->WorldRect());
            for (const engine::Rect& control : ControlsOfThePlayScreen()) {
                ASSERT_FALSE(control.Overlaps(line))
                    << "the word lies on a control of the play screen after " << nFrame << " frames";
            }
            if (const auto* pText = pLine->GetInChildren<engine::Text>()) szTold = pText->GetText();
        }
    }
    EXPECT_GT(nFramesSeen, 0) << "she was told nothing";
    EXPECT_EQ(szTold, Tr(4100));
}

}  // namespace
