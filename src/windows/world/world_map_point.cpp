#include "windows/world/world_map_point.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/canvas/pointer.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "story/tasks/task_pile_mark.h"
#include "windows/world/go_out_windows.h"

namespace {

/// Screen pixels that a finger may wander between press and release and still tap.
constexpr float kTapSlop = 12;
/// Map units of plate left on either side of a name.
constexpr float kPlateMargin = 0.3f;

}  // namespace

void CWorldMapScenePoint::Describe(engine::Schema<CWorldMapScenePoint>& schema) {
    schema.Field("nSceneID", &CWorldMapScenePoint::nSceneID, "Scene");
    schema.Field("m_pHere", &CWorldMapScenePoint::m_pHere);
    schema.Field("m_pTaskMark", &CWorldMapScenePoint::m_pTaskMark);
    schema.Field("m_pLb_Name", &CWorldMapScenePoint::m_pLb_Name);
    schema.Field("fTapRadius", &CWorldMapScenePoint::fTapRadius);
    schema.Field("m_listNeedTaskID", &CWorldMapScenePoint::m_listNeedTaskID);
    schema.Field("m_nNeedConditionID", &CWorldMapScenePoint::m_nNeedConditionID);
}

bool CWorldMapScenePoint::Needed() const {
    return TaskWantsWhatIsLacking(m_listNeedTaskID, m_nNeedConditionID);
}

void CWorldMapScenePoint::Show(bool bShown, const std::string& szName, bool bHere, bool bTask) {
    GetNode().SetActive(bShown);
    if (m_pLb_Name) m_pLb_Name->SetText(szName);
    FitThePlate();
    if (engine::Node* pHere = m_pHere.Get()) pHere->SetActive(bHere);
    if (engine::Node* pMark = m_pTaskMark.Get()) pMark->SetActive(bTask);
}

void CWorldMapScenePoint::FitThePlate() {
    engine::WorldText* pName = m_pLb_Name.Get();
    engine::Node* pPlate = pName ? pName->GetNode().FindChild("Plate") : nullptr;
    auto* pSprite = pPlate ? pPlate->Get<engine::SpriteRenderer>() : nullptr;
    if (!pSprite) return;
    const engine::Vec2 v2Plate = pSprite->Size();
    if (m_fLeastPlateWidth == 0) m_fLeastPlateWidth = v2Plate.x;
    pSprite->SetSize({std::max(m_fLeastPlateWidth, pName->DrawnSize().x + 2 * kPlateMargin), v2Plate.y});
}

// A press on the windows above the map is theirs, and a drag moves the map: neither opens the place. A quick click
// goes down and up in one frame.
void CWorldMapScenePoint::OnFrame() {
    const engine::Vec2 v2Pointer = engine::Input::MousePosition();
    if (engine::Input::PointerWentDown()) {
        m_bPressed = !engine::Pointer::IsOverCanvas();
        m_v2PressedAt = v2Pointer;
    }
    if (!engine::Input::PointerWentUp() || !std::exchange(m_bPressed, false)) return;
    if (glm::length(v2Pointer - m_v2PressedAt) > kTapSlop) return;
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pCamera) return;
    const engine::Vec2 v2Tapped = pCamera->ScreenToWorld(v2Pointer);
    if (glm::length(v2Tapped - engine::Vec2(GetNode().Position())) > fTapRadius) return;
    CUI_Game_GoOutMap::OpenPoint(nSceneID);
}
