#include "support/game/resting_numbers.h"

#include <cmath>
#include <optional>

#include "engine/canvas/canvas.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "hud/fight/fight_ui_system.h"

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
        if (!words || !m_setChecked.insert(pText).second) continue;
        if (listLabel.empty() || std::abs(words->Center().x - struck.Position().x) > 2) continue;
        ++nChecked;
        bLastEast = words->Center().x > struck.Position().x;
        bNewSide = setSides.insert(bLastEast).second || bNewSide;
        std::vector<engine::Rect> listNumber{*words};
        if (const engine::Node* pBurst = pText->GetNode().Find("Img_Crit"); pBurst && pBurst->IsActiveInHierarchy())
            listNumber.push_back(pBurst->FindRect()->WorldRect());
        for (const engine::Rect& number : listNumber) {
            for (const engine::Rect& label : listLabel) nOverlaps += number.Overlaps(label) ? 1 : 0;
        }
    }
}
