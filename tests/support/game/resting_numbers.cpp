/*
 * Counts how the flying numbers of a fight lie against labels and against the controls of the play
 * screen. RestingNumbers looks at a number once for each time it comes to rest and compares boxes
 * in world units. NumbersByTheControls looks at every working number on each call, so its tallies
 * grow frame by frame, and compares boxes on the screen. Both add to their counters and leave the
 * judgement to the caller.
 */
#include "support/game/resting_numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/world/hud_cover.h"
#include "support/game/game_test.h"

std::vector<engine::Rect> DrawnBoxes(const engine::Node& node) {
    std::vector<engine::Rect> listBox;
    // A label that has faded out a while, to make room or to keep under a control, comes back where it stands.
    for (const engine::Renderer* pRenderer : node.GetAllInChildren<engine::Renderer>()) {
        const engine::Rect box = pRenderer->WorldBounds();
        if (box.Size().x > 0 && box.Size().y > 0) listBox.push_back(box);
    }
    return listBox;
}

void RestingNumbers::Check(const engine::Node& struck, const std::vector<const engine::Node*>& listLabels,
                           const std::vector<engine::Rect>& listBoxes) {
    bNewSide = false;
    // Goes through a copy, since erasing from the set being walked would invalidate the iterator
    // in use. A number that moves again is forgotten, so that it is checked anew at its next rest.
    for (const CUIFightFlyText* pText : std::set(m_setChecked)) {
        if (!pText->Rests()) m_setChecked.erase(pText);
    }
    std::vector<engine::Rect> listLabel = listBoxes;
    for (const engine::Node* pLabel : listLabels) {
        if (!pLabel) continue;
        for (const engine::Rect& box : DrawnBoxes(*pLabel)) listLabel.push_back(box);
    }
    const CFightUISystem* pService = FindFightUISystem();
    if (!pService) return;
    for (const CUIFightFlyText* pText : pService->FlyTexts()) {
        // One that has faded out at the top of its arc is no longer seen, though it is yet to be freed.
        const engine::CanvasGroup* pGroup = pText->GetNode().Get<engine::CanvasGroup>();
        if (pGroup && pGroup->alpha <= 0) continue;
        const std::optional<engine::Rect> words = pText->Rests() ? pText->WordsBox() : std::nullopt;
        // The words are tested before the insert, so a number still in flight is not marked as
        // checked.
        if (!words || !m_setChecked.insert(pText).second) continue;
        // The number is already marked here, so one passed over for want of labels, or for being
        // more than 2 units to the side, is not looked at again during this rest.
        if (listLabel.empty() || std::abs(words->Center().x - struck.Position().x) > 2) continue;
        ++nChecked;
        bLastEast = words->Center().x > struck.Position().x;
        // The insert stands left of the || so that it runs for each number; the other way round, a
        // side would go unrecorded once `bNewSide` was true.
        bNewSide = setSides.insert(bLastEast).second || bNewSide;
        std::vector<engine::Rect> listNumber{*words};
        if (const engine::Node* pBurst = pText->GetNode().Find("Img_Crit"); pBurst && pBurst->IsActiveInHierarchy())
            listNumber.push_back(pBurst->FindRect()->WorldRect());
        for (const engine::Rect& number : listNumber) {
            // Pairs are counted, not numbers: words and burst that both lie over one label add 2.
            for (const engine::Rect& label : listLabel) nOverlaps += number.Overlaps(label) ? 1 : 0;
        }
    }
}

void NumbersByTheControls::Check(const engine::Camera& camera, std::span<const engine::Rect> listControl) {
    const CFightUISystem* pService = FindFightUISystem();
    if (!pService) return;
    for (const CUIFightFlyText* pText : pService->FlyTexts()) {
        const std::optional<engine::Rect> words = pText->isWorking() ? pText->WordsBox() : std::nullopt;
        if (!words) continue;
        // Each part as it is drawn: the words and the burst behind them, with how much of each is seen.
        std::vector<std::pair<engine::Rect, float>> listPart{{*words, FadeOf(*pText->GetNode().Find("Lb_Text"))}};
        if (const engine::Node* pBurst = pText->GetNode().Find("Img_Crit"); pBurst && pBurst->IsActiveInHierarchy())
            listPart.emplace_back(pBurst->FindRect()->WorldRect(), FadeOf(*pBurst));
        for (const auto& [box, fSeen] : listPart) {
            // A number that has faded out at the end of its flight is not looked at.
            if (FadeOf(pText->GetNode()) <= 0.05f) continue;
            const engine::Rect onScreen = ScreenRectOf(camera, box);
            const bool bOver =
                std::ranges::any_of(listControl, [&](const engine::Rect& c) { return c.Overlaps(onScreen); });
            const bool bSeen = fSeen > 0.05f;
            // A part falls into one tally at most: over a control at 0.03 it is hidden under it,
            // over it at 0.5 it is seen there, and one both clear of the controls and unseen is
            // not counted.
            nSeenOver += bOver && bSeen ? 1 : 0;
            nHiddenUnder += bOver && !bSeen ? 1 : 0;
            nSeenClear += !bOver && bSeen ? 1 : 0;
        }
    }
}

void NumbersByTheControls::Watch(Game& game, std::span<const engine::Rect> listStick, const char* szShot,
                                 float fSeconds) {
    bool bShot = false;
    for (int nFrame = 0; nFrame < fSeconds * engine::kFramesPerSecond; ++nFrame) {
        game.Step();
        const engine::Camera* pCamera = engine::Camera::Main();
        if (!pCamera) continue;
        const int nHiddenBefore = nHiddenUnder;
        // The controls are read anew in each frame, while the boxes in `listStick` stay as they
        // were given.
        std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
        listControl.insert(listControl.end(), listStick.begin(), listStick.end());
        Check(*pCamera, listControl);
        // The tally runs on across frames and calls, so only this frame's growth counts: from 12
        // to 17 takes the picture, from 12 to 16 does not. One call takes one picture at most.
        if (!bShot && nHiddenUnder > nHiddenBefore + 4) {
            game.Screenshot(szShot);
            bShot = true;
        }
    }
}
