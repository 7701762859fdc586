/*
 * Drives the journey out: the world map with its pins, the windows that describe a place, the list
 * of its events and the picker of teammates. A place travels between them as a scene id in the
 * record a window is opened with, and is looked up again through ConfigOf whenever it is needed. A
 * pin leads by OpenPoint to a place's window, whose go button calls GoOutToScene; that loads the
 * place at once or opens the picker, which saves the team and loads it itself. Lists are built as
 * rows of plain data and handed to a scroll list, whose items draw them in OnRefresh.
 */
#include "windows/world/go_out_windows.h"

#include <algorithm>

#include "buildings/staff/worker_system.h"
#include "combat/entity.h"
#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/drop_config.h"
#include "data/tables/equipment_config.h"
#include "data/tables/material_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/task_config.h"
#include "engine/base/check.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/document.h"
#include "hud/input_smallmap.h"
#include "hud/panels/smallmap_camera.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/windows/item_window_kit.h"
#include "player/character_system.h"
#include "story/condition_factory.h"
#include "story/tasks/task_system.h"
#include "ui/palette.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_teamate_record.h"
#include "windows/world/world_map_point.h"
#include "world/game_scene_mgr.h"
#include "world/map/small_map_element.h"
#include "world/scene_system.h"

namespace {

constexpr int kTextPartyFull = 17805;
constexpr std::string_view kWorldMapTemplate = "world_map.prefab";
/// Far below and to the left of every place, which all lie at x and y of at least 0.
constexpr engine::Vec2 kWorldMapOrigin{-400, -400};
// Takes the name of the reward.
constexpr int kTextReward = 17810;
// Takes the number of those who come and the team's limit, in this order.
constexpr int kTextPartyCount = 17813;
constexpr int kTextNoWeapon = 17815;
constexpr int kTextStaysHomeUnpaid = 17818;

ISceneSystem* Scenes() {
    return Systems().sceneSystem.Get();
}

CScene* SceneOf(int nSceneID) {
    ISceneSystem* pScenes = Scenes();
    return pScenes ? pScenes->GetScene(nSceneID) : nullptr;
}

// Null means that the place cannot be used, and the windows here refuse to show or do nothing on
// it. The pointer is not owned, so windows keep the id and ask again.
const sSceneConfig* ConfigOf(int nSceneID) {
    const CScene* pScene = SceneOf(nSceneID);
    return pScene ? pScene->pConfig().get() : nullptr;
}

// A missing record or one of another type gives 0, which callers hand to ConfigOf like any other
// id.
int SceneIDOf(const engine::Any& pData) {
    if (const auto* pRecord = pData.Get<sUI_Game_GoOutMapScene>()) return pRecord->nSceneID;
    return 0;
}

/// The material rows of what a drop may give, in its order, each material once.
ScrollListData DropRowsOf(int nDropID) {
    ScrollListData listRow;
    const auto pDrop = Table<CDropConfigLoader>().GetConfig(nDropID);
    // An unknown drop id gives an empty list and not an error, so a guide entry may go without
    // drops.
    if (!pDrop) return listRow;
    std::vector<int> listSeen;
    for (const auto& drop : pDrop->listDrop) {
        const auto pMaterial = Table<CMaterialConfigLoader>().GetConfig(drop.nMaterialID);
        // Drops of materials 5, 7 and 5 give the rows 5 and 7: the first one sets the place in the
        // list. A material without a table row is left out.
        if (!pMaterial || std::ranges::count(listSeen, drop.nMaterialID) > 0) continue;
        listSeen.push_back(drop.nMaterialID);
        auto pRow = std::make_shared<CUISceneManualDropItem::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(drop.nMaterialID);
        pRow->szIcon = pMaterial->szIcon;
        pRow->szText = pMaterial->Name();
        listRow.push_back(std::move(pRow));
    }
    return listRow;
}

/// The entries of the place's guide, in table order.
ScrollListData ManualOf(int nSceneID) {
    ScrollListData listRow;
    for (const auto& pEntry : Table<CSceneManualConfigLoader>().GetConfigList(nSceneID)) {
        auto pRow = std::make_shared<CUISceneManualItem::sNodeData>();
        pRow->szIcon = pEntry->szIcon;
        pRow->szName = TableText(pEntry->nStringName, pEntry->szStringName);
        pRow->szDesc = TableText(pEntry->nStringDesc, pEntry->szStringDesc);
        // A list within a list: the entry's row carries its drop rows, and CUISceneManualItem
        // passes them to its own scroll list.
        pRow->listDrop = DropRowsOf(pEntry->nDropID);
        listRow.push_back(std::move(pRow));
    }
    return listRow;
}

/// What the place's row says is found there, or else the materials that drop there.
ScrollListData ThingsOf(const sSceneConfig& scene) {
    ScrollListData listThing;
    for (const auto& thing : scene.listInforThings) {
        auto pThing = std::make_shared<CUIMapInforThingsItem::sNodeData>();
        pThing->szIcon = thing.szIcon;
        pThing->szText = Tr(thing.nLanguageID);
        listThing.push_back(std::move(pThing));
    }
    // The two sources are not mixed. A single thing named by the place's own row is enough to
    // leave the drop materials out.
    if (!listThing.empty()) return listThing;
    for (const int nMaterialID : scene.listDropMaterialList) {
        const auto pMaterial = Table<CMaterialConfigLoader>().GetConfig(nMaterialID);
        if (!pMaterial) continue;
        auto pThing = std::make_shared<CUIMapInforThingsItem::sNodeData>();
        pThing->szIcon = pMaterial->szIcon;
        pThing->szText = pMaterial->Name();
        listThing.push_back(std::move(pThing));
    }
    return listThing;
}

/// A label, or the caption of a button or heading that carries its text on its "Label" child.
void SetLabel(const CUIView& view, std::string_view szNodeName, std::string szText) {
    engine::Node* pNode = view.GetOptionalNode(szNodeName);
    if (!pNode) return;
    // The node's own text wins; the child is tried only without one. A missing node or text is
    // passed over, so windows with different layouts can share the callers.
    auto* pText = pNode->Get<engine::Text>();
    if (!pText) {
        engine::Node* pLabel = pNode->FindChild("Label");
        pText = pLabel ? pLabel->Get<engine::Text>() : nullptr;
    }
    if (pText) pText->SetText(std::move(szText));
}

/// The places where the tasks in hand are to be done, as their rows name them.
std::vector<int> PlacesOfTheTasksInHand() {
    std::vector<int> list;
    const ITaskSystem* pTasks = Systems().taskSystem.Get();
    if (!pTasks) return list;
    for (const int nTaskID : pTasks->GetAcceptTaskList()) {
        const auto pTask = FindConfig<sTaskConfig>(nTaskID);
        // A finish scene of 0 names no place, and a task already finished needs no star. A place
        // may come up twice, which does no harm to the lookup in OnShowPre.
        if (pTask && pTask->nFinishScene != 0 && !pTasks->IsFinishTask(nTaskID)) list.push_back(pTask->nFinishScene);
    }
    return list;
}

/// How far inside the screen's edges and the controls over the map a pin is kept, in map units.
constexpr float kPinMargin = 0.5f;

/// What a pin shows of itself around its place: the pin, its name and the star of a task.
engine::Rect ReachOf(const engine::Node& pin) {
    const engine::Vec2 v2At(pin.Position());
    // Begins as a point at the pin, so a pin with nothing visible still has a place, with no size.
    engine::Rect reach{v2At, v2At};
    for (const engine::Renderer* pPart : pin.GetAllInChildren<engine::Renderer>()) {
        // A hidden star or name must not widen the reach, or the map would move to make room for
        // nothing.
        if (!pPart->IsActiveAndEnabled()) continue;
        const engine::Rect bounds = pPart->WorldBounds();
        reach = {glm::min(reach.min, bounds.min), glm::max(reach.max, bounds.max)};
    }
    return reach;
}

/// How far the view must move along one axis to bring the span inside it, the far side first where it cannot.
float ShiftToShow(float fMin, float fMax, float fViewMin, float fViewMax) {
    // With a view from 3 to 10, a span of 2 to 5 gives -1 and one of 8 to 12 gives 2. The low end
    // is tested first, so a span of 2 to 12, past both ends, gives -1 and is lined up at its low
    // end.
    if (fMin < fViewMin) return fMin - fViewMin;
    if (fMax > fViewMax) return fMax - fViewMax;
    return 0;
}

bool IsCurrentScene(int nSceneID) {
    const ISceneSystem* pScenes = Scenes();
    return pScenes && pScenes->GetCurSceneID() == nSceneID;
}

/// The name, picture, description and go button that the guide and the description share.
void ShowSceneHead(const CUIView& view, const sSceneConfig& scene) {
    SetLabel(view, "Lb_Name", scene.Name());
    SetLabel(view, "Lb_Desc", scene.Desc());
    SetLabel(view, "Bt_Go", TableText(scene.nStringBtnText, scene.szStringBtnText));
    if (engine::Node* pPicture = view.GetOptionalNode("Img_Scene")) {
        // A place without a picture hides the node, which would otherwise keep the one of the
        // place shown before.
        pPicture->SetActive(!scene.szImg_Scene.empty());
        if (!scene.szImg_Scene.empty()) view.SetNodeSprite("Img_Scene", scene.szImg_Scene);
    }
    // No journey to the place where the player already is.
    if (engine::Node* pGo = view.GetOptionalNode("Bt_Go")) pGo->SetActive(!IsCurrentScene(scene.nID));
}

}  // namespace

// The one way out from both place windows. It ends in the teammate picker, with the map left open
// behind it, or in closing the map and loading the place.
void GoOutToScene(const sSceneConfig& scene) {
    const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
    const bool bAnyWorker = pWorkers && !pWorkers->GetAllWorker().empty();
    // The picker lies under the place's windows: they give way to it, and a cancel leads back to the map.
    HideWnd(eUIWnd::UI_Game_GoOutMapInformation);
    HideWnd(eUIWnd::UI_Game_GoOutMapDesc);
    // Where no teammate may come, nobody is offered to come along.
    if (bAnyWorker && !scene.bCannotSpawnTeamate) {
        // The picker gets no callback here, just the place, and does the loading itself once the
        // team is chosen.
        ShowWnd(eUIWnd::UI_Game_GoOutTeamate, sUI_Game_GoOutTeamate{.nSceneID = scene.nID});
        return;
    }
    HideWnd(eUIWnd::UI_Game_GoOutMap);
    if (ISceneSystem* pScenes = Scenes())
        pScenes->LoadScene(scene.nID, scene.nSpawnPointID, true, true, eLoadingColor::Black);
}

// Turns a place into the window its config asks for. An unknown place opens nothing.
void CUI_Game_GoOutMap::OpenPoint(int nSceneID) {
    const sSceneConfig* pScene = ConfigOf(nSceneID);
    if (!pScene) return;
    using enum sSceneConfig::eGoOutUIEnum;
    switch (pScene->eGoOutUI) {
        case Information: ShowWnd(eUIWnd::UI_Game_GoOutMapInformation, sUI_Game_GoOutMapScene{nSceneID}); return;
        case Collect: ShowWnd(eUIWnd::UI_Game_GoOutMapCollect, sUI_Game_GoOutMapScene{nSceneID}); return;
        // Such a place has a pin but no window of its own, so a press on it does nothing.
        case LAN: return;
        default: ShowWnd(eUIWnd::UI_Game_GoOutMapDesc, sUI_Game_GoOutMapScene{nSceneID}); return;
    }
}

bool CUI_Game_GoOutMap::OnLoadWidget() {
    BindClose({this, &CUI_Game_GoOutMap::OnClickClose});
    return true;
}

// Sets up the pins first and the camera after them, since the camera is steered by what the pins
// show. The frame callback is joined before the map is fetched, so it runs even when there is no
// map.
void CUI_Game_GoOutMap::OnShowPre(const engine::Any& /*pData*/) {
    Frames::Sub(this);
    engine::Node* pMap = Map();
    if (!pMap) return;
    pMap->SetActive(true);
    const CWorldMapScenePoint* pHere = nullptr;
    const CWorldMapScenePoint* pTask = nullptr;
    std::vector<const engine::Node*> listShown;
    const std::vector<int> listTaskScene = PlacesOfTheTasksInHand();
    for (CWorldMapScenePoint* pPoint : Points()) {
        const CScene* pScene = SceneOf(pPoint->nSceneID);
        // Also guards the lines below: the scene and its config are read only where this is true.
        const bool bShown = pScene && pScene->pConfig() && pScene->CanShowInWorldMap();
        const bool bHere = bShown && IsCurrentScene(pPoint->nSceneID);
        const bool bTask =
            bShown && (std::ranges::find(listTaskScene, pPoint->nSceneID) != listTaskScene.end() || pPoint->Needed());
        // Called for hidden pins as well, so that one shown the last time is taken off again.
        pPoint->Show(bShown, bShown ? pScene->pConfig()->Name() : std::string(), bHere, bTask);
        if (bHere) pHere = pPoint;
        // The first task pin in the order of Points wins. The player's own place is passed over,
        // because the camera goes there anyway.
        if (bTask && !bHere && !pTask) pTask = pPoint;
        if (bShown) listShown.push_back(&pPoint->GetNode());
    }
    // The map opens on the player's place, or on the shelter from a place that has no pin. The controls over it are
    // measured where they stand on the screen as it is now.
    if (engine::Node* pRoot = GetRootNode()) engine::RebuildLayout(*pRoot);
    if (CWorldMapCamera* pCamera = CWorldMapCamera::Instance()) {
        // The shelter stands in when no pin marks the player's place; the loop below leaves a
        // place already found alone.
        const int nShelter = Scenes() ? Scenes()->GetCurrentShelterSceneID() : 0;
        for (const CWorldMapScenePoint* pPoint : Points()) {
            if (!pHere && pPoint->nSceneID == nShelter) pHere = pPoint;
        }
        // Three steps, each starting from the focus the last one left: centre on the player's
        // place, shift just enough for the task's pin, then tidy the edges without spoiling what
        // shows whole. In another order the centring would undo the shifts.
        if (pHere) pCamera->SetFocusPos(engine::Vec2(pHere->GetNode().Position()));
        if (pTask) ShowWhole(*pCamera, pTask->GetNode());
        ClearTheEdges(*pCamera, listShown);
    }
}

// The part of the view where a pin with this reach would be seen whole. It depends on the pin,
// since a cover takes room just from pins that stand in its columns.
engine::Rect CUI_Game_GoOutMap::RoomFor(const CWorldMapCamera& camera, const engine::Rect& reach) const {
    engine::Rect view = camera.View();
    const engine::Vec2 v2Screen = engine::Screen::Size();
    // A view or screen without size cannot be converted. The empty rectangle tells ShowWhole to
    // leave the camera alone.
    if (view.Size().x <= 0 || view.Size().y <= 0 || v2Screen.x <= 0 || v2Screen.y <= 0) return {};
    // The banner and the close button lie over the top of the map, and hide what stands beneath them.
    for (const char* szCover : {"Banner", "Bt_Close"}) {
        const engine::Node* pCover = GetOptionalNode(szCover);
        const engine::RectTransform* pRect = pCover ? pCover->FindRect() : nullptr;
        if (!pRect) continue;
        const engine::Rect onScreen = pRect->WorldRect();
        // From screen to map by proportion: with a view 20 units wide from 0 and a screen of 2000,
        // a point at 500 lies at 5.
        const auto toMap = [&](engine::Vec2 v2At) { return view.min + view.Size() * v2At / v2Screen; };
        const engine::Rect cover{toMap(onScreen.min), toMap(onScreen.max)};
        // Only the columns are compared. A banner over x 5 to 15 whose lower edge is at y 9 cuts a
        // pin reaching from 6 to 8 down to that height. A pin from 16 to 18 keeps the full view,
        // as 16 is beyond 15.5.
        if (reach.min.x < cover.max.x + kPinMargin && cover.min.x - kPinMargin < reach.max.x)
            view.max.y = std::min(view.max.y, cover.min.y);
    }
    // The margin comes off after the covers, so it also keeps pins clear of the banner's lower
    // edge: 9 becomes 8.5.
    return {view.min + kPinMargin, view.max - kPinMargin};
}

// A pin that just touches the border of its room still counts as whole.
bool CUI_Game_GoOutMap::IsWhole(const CWorldMapCamera& camera, const engine::Node& pin) const {
    const engine::Rect reach = ReachOf(pin);
    const engine::Rect room = RoomFor(camera, reach);
    return room.min.x <= reach.min.x && reach.max.x <= room.max.x && room.min.y <= reach.min.y &&
           reach.max.y <= room.max.y;
}

// Moved no further than it takes, so that the player's own place stays in sight where it can; the map's bounds may
// still keep a pin at its far edge part hidden.
void CUI_Game_GoOutMap::ShowWhole(CWorldMapCamera& camera, const engine::Node& pin) const {
    // A reach of 17 to 21 in a room of 0.5 to 19.5 moves the focus by 1.5 to the right; a pin that
    // already fits moves nothing.
    const engine::Rect reach = ReachOf(pin);
    const engine::Rect room = RoomFor(camera, reach);
    if (room.Size() == engine::Vec2(0)) return;
    const engine::Vec2 v2Shift{ShiftToShow(reach.min.x, reach.max.x, room.min.x, room.max.x),
                               ShiftToShow(reach.min.y, reach.max.y, room.min.y, room.max.y)};
    if (v2Shift != engine::Vec2(0)) camera.SetFocusPos(camera.FocusPos() + v2Shift);
}

// A pin half off the screen reads as a place cut in two. The map steps only as far as each takes, and not at all
// where that would cut the player's own place, the task's or another pin that showed whole.
void CUI_Game_GoOutMap::ClearTheEdges(CWorldMapCamera& camera,
                                      const std::vector<const engine::Node*>& listShown) const {
    for (const engine::Node* pPin : listShown) {
        // Taken afresh for each pin, because the step for an earlier one may have moved the
        // camera.
        const engine::Rect view = camera.View();
        // Two kinds are left alone: those seen whole, and those wholly out of view, which the map
        // need not chase.
        if (IsWhole(camera, *pPin) || !ReachOf(*pPin).Overlaps(view)) continue;
        std::vector<const engine::Node*> listWhole;
        // Noted before the move, so that the check after it compares with what was whole at this
        // moment, earlier gains included.
        for (const engine::Node* pOther : listShown)
            if (IsWhole(camera, *pOther)) listWhole.push_back(pOther);
        const engine::Vec2 v2Before = camera.FocusPos();
        ShowWhole(camera, *pPin);
        // The pin is tested again after the move: the camera may not have gone the full way, and a
        // sideways shift can bring the pin under another cover.
        const bool bKept = IsWhole(camera, *pPin) &&
                           std::ranges::all_of(listWhole, [&](const engine::Node* p) { return IsWhole(camera, *p); });
        // All or nothing: a step that fails for the pin or costs another one is taken back to the
        // exact focus before it.
        if (!bKept) camera.SetFocusPos(v2Before);
    }
}

void CUI_Game_GoOutMap::OnHidePre() {
    Frames::UnSub(this);
    // The map is switched off and kept for the next show. The handle is read directly, as Map()
    // would make a copy just to hide it.
    if (engine::Node* pMap = m_pMap.Get()) pMap->SetActive(false);
}

void CUI_Game_GoOutMap::OnRelease() {
    Frames::UnSub(this);
    // The copy stands outside the window's own nodes, so it is destroyed here by hand.
    engine::DestroyAndClear(m_pMap);
}

void CUI_Game_GoOutMap::OnFrameCallback(float /*fDt*/) {
    static constexpr sWholeHudPart kOverTheMap[] = {{"Banner"}, {"Bt_Close"}};
    engine::Node* pRoot = GetRootNode();
    const auto* pCanvas = pRoot ? pRoot->Get<engine::Canvas>() : nullptr;
    // The canvas order is read every frame, with 0 where none is set, and passed on with the two
    // parts that lie over the map.
    if (pCanvas) m_whole.Apply(*pRoot, pCanvas->order.value_or(0), kOverTheMap);
}

std::vector<CWorldMapScenePoint*> CUI_Game_GoOutMap::Points() const {
    // Reads the handle without creating the map, so the list is empty until Map() has made its
    // copy. Inactive pins are included, or one that was switched off could not be found and shown
    // again.
    const engine::Node* pMap = m_pMap.Get();
    return pMap ? pMap->GetAllInChildren<CWorldMapScenePoint>(engine::Inactive::Include)
                : std::vector<CWorldMapScenePoint*>{};
}

// Makes the map on first use and hands out the same copy from then on. If the template is missing
// it gives null, and the next show tries again.
engine::Node* CUI_Game_GoOutMap::Map() {
    if (engine::Node* pMap = m_pMap.Get()) return pMap;
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(kWorldMapTemplate);
    if (!pTemplate) return nullptr;
    engine::Node& map = pTemplate->Root().Clone();
    // The offset sets the map apart from the places in the same world, and pins and camera share
    // these shifted coordinates.
    map.SetPosition({kWorldMapOrigin, 0});
    m_pMap = &map;
    return &map;
}

void CUI_Game_GoOutMap::OnClickClose() {
    Hide();
}

bool CUI_Game_GoOutMapDesc::OnLoadWidget() {
    BindClose({this, &CUI_Game_GoOutMapDesc::OnClickClose});
    BindButton("Bt_Go", {this, &CUI_Game_GoOutMapDesc::OnClickGo});
    return true;
}

// Refuses to open for a place that has no config, so the window does not come up blank.
bool CUI_Game_GoOutMapDesc::CanShow(const engine::Any& pData) const {
    return ConfigOf(SceneIDOf(pData)) != nullptr;
}

void CUI_Game_GoOutMapDesc::OnShowPre(const engine::Any& pData) {
    m_nSceneID = SceneIDOf(pData);
    if (const sSceneConfig* pScene = ConfigOf(m_nSceneID)) ShowSceneHead(*this, *pScene);
}

void CUI_Game_GoOutMapDesc::OnClickGo() {
    // Looked up at the press and not kept from the show. GoOutToScene hides this window itself, so
    // no Hide is needed here.
    if (const sSceneConfig* pScene = ConfigOf(m_nSceneID)) GoOutToScene(*pScene);
}

void CUI_Game_GoOutMapDesc::OnClickClose() {
    Hide();
}

void CUIMapInforThingsItem::Describe(engine::Schema<CUIMapInforThingsItem>& schema) {
    schema.Field("m_pImg_Icon", &CUIMapInforThingsItem::m_pImg_Icon);
    schema.Field("m_pLb_Text", &CUIMapInforThingsItem::m_pLb_Text);
}

void CUIMapInforThingsItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    // A record of the wrong type leaves the row as it was.
    if (!SHELTER_CHECK(pData)) return;
    ItemWindows::ShowSpriteOrHide(m_pImg_Icon.Get(), pData->szIcon);
    SetText(m_pLb_Text, pData->szText);
}

void CUISceneManualDropItem::Describe(engine::Schema<CUISceneManualDropItem>& schema) {
    // Adds no fields of its own: icon and text come from the base, so a field added there is taken
    // over here too.
    schema.Inherit<CUIMapInforThingsItem>();
}

void CUISceneManualItem::Describe(engine::Schema<CUISceneManualItem>& schema) {
    schema.Field("m_pImg_Icon", &CUISceneManualItem::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUISceneManualItem::m_pLb_Name);
    schema.Field("m_pLb_Desc", &CUISceneManualItem::m_pLb_Desc);
    schema.Field("m_pScrollList_Drop", &CUISceneManualItem::m_pScrollList_Drop);
}

void CUISceneManualItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    ItemWindows::ShowSpriteOrHide(m_pImg_Icon.Get(), pData->szIcon);
    SetText(m_pLb_Name, pData->szName);
    SetText(m_pLb_Desc, pData->szDesc);
    // Refreshed even with an empty list, so that drops of an earlier entry do not stay in the row.
    if (CScrollList* pDrops = m_pScrollList_Drop.Get()) pDrops->Refresh(pData->listDrop);
}

bool CUI_Game_GoOutMapInformation::OnLoadWidget() {
    BindClose({this, &CUI_Game_GoOutMapInformation::OnClickClose});
    BindButton("Bt_Go", {this, &CUI_Game_GoOutMapInformation::OnClickGo});
    BindButton("Bt_Event", {this, &CUI_Game_GoOutMapInformation::OnClickEvent});
    return true;
}

bool CUI_Game_GoOutMapInformation::CanShow(const engine::Any& pData) const {
    return ConfigOf(SceneIDOf(pData)) != nullptr;
}

// Shows what is to be found at the place, as a guide with descriptions or, failing that, as a
// plain list of things. The heading stands over whichever is shown and goes when both are empty.
void CUI_Game_GoOutMapInformation::OnShowPre(const engine::Any& pData) {
    m_nSceneID = SceneIDOf(pData);
    const sSceneConfig* pScene = ConfigOf(m_nSceneID);
    if (!pScene) return;
    ShowSceneHead(*this, *pScene);
    const ScrollListData listManual = ManualOf(m_nSceneID);
    // The things are gathered only when there is no guide, so the two lists are not seen together.
    const ScrollListData listThing = listManual.empty() ? ThingsOf(*pScene) : ScrollListData{};
    SetNodeActive("Lb_Things", !listThing.empty() || !listManual.empty());
    SetNodeActive("ScrollList_Manual", !listManual.empty());
    SetNodeActive("ScrollList_Things", !listThing.empty());
    // Both lists are refreshed, the hidden one with no rows, so that it does not hold those of the
    // last place.
    if (auto* pList = GetPart<CScrollList>("ScrollList_Manual")) pList->Refresh(listManual);
    if (auto* pList = GetPart<CScrollList>("ScrollList_Things")) pList->Refresh(listThing);
    // Goes by the place's event rows alone, without their conditions. The event window can
    // therefore open with no event to show, and has its empty panel for that.
    if (engine::Node* pEvent = GetOptionalNode("Bt_Event"))
        pEvent->SetActive(!Table<CSceneEventConfigLoader>().GetConfigList(m_nSceneID).empty());
}

void CUI_Game_GoOutMapInformation::OnClickGo() {
    if (const sSceneConfig* pScene = ConfigOf(m_nSceneID)) GoOutToScene(*pScene);
}

void CUI_Game_GoOutMapInformation::OnClickEvent() {
    // This window stays open beneath, so closing the events leads back to the place.
    ShowWnd(eUIWnd::UI_Game_SceneEvent, sUI_Game_SceneEvent{m_nSceneID});
}

void CUI_Game_GoOutMapInformation::OnClickClose() {
    Hide();
}

void CUISceneEventItem::Describe(engine::Schema<CUISceneEventItem>& schema) {
    schema.Field("m_pLb_Name", &CUISceneEventItem::m_pLb_Name);
    schema.Field("m_pLb_Desc", &CUISceneEventItem::m_pLb_Desc);
    schema.Field("m_pLb_Reward", &CUISceneEventItem::m_pLb_Reward);
    schema.Field("m_pImg_Icon", &CUISceneEventItem::m_pImg_Icon);
    schema.Field("m_pPanel_Finish", &CUISceneEventItem::m_pPanel_Finish);
}

void CUISceneEventItem::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    SetText(m_pLb_Name, pData->szName);
    SetText(m_pLb_Desc, pData->szDesc);
    SetText(m_pLb_Reward, pData->szReward);
    ItemWindows::ShowSpriteOrHide(m_pImg_Icon.Get(), pData->szIcon);
    SetActive(m_pPanel_Finish, pData->bFinish);
}

bool CUI_Game_SceneEvent::OnLoadWidget() {
    BindClose({this, &CUI_Game_SceneEvent::OnClickClose});
    if (auto* pMap = GetPart<CUISmallmapCamera>("Map"))
        pMap->SetOnScaleChangeCallback({pMap, [this] { KeepMarkSize(); }});
    return true;
}

// Paints the place's grid and puts the player's mark on it. The map is shown for a place the
// player is not in as well, just without the mark.
void CUI_Game_SceneEvent::ShowMap(const sSceneConfig* pScene) const {
    auto* pMap = GetPart<CUISmallmapCamera>("Map");
    engine::Node* pHere = GetNode("Img_Here");
    if (!pMap || !pHere) return;
    const CSceneData* pData = pScene ? pScene->pSceneData.get() : nullptr;
    const CSceneData::sSmallMapData* pGrid = pData ? &pData->pSmallmapData : nullptr;
    // No picture can be painted from an empty grid or one without width or height, so map and mark
    // are hidden together.
    if (!pGrid || pGrid->mapData.empty() || pGrid->unitWidth == 0 || pGrid->unitHeight == 0) {
        pHere->SetActive(false);
        return pMap->HideMap();
    }
    // A pixel of the picture is a cell of the grid, and the world's origin is its lower left corner.
    pMap->SetTexture(PaintSmallmapGrid(*pGrid), static_cast<float>(pGrid->unitWidth),
                     static_cast<float>(pGrid->unitHeight));
    const CEntity* pHero = CGameSceneMgr::GetCurrentCharacterEntity();
    // The place is known to be there: without it there would be no grid, and the method would have
    // returned.
    const bool bThere = pHero && IsCurrentScene(pScene->nID);
    pHere->SetActive(bThere);
    // Sized even when hidden, with the scale the map has after the new picture.
    KeepMarkSize();
    if (!bThere) return;
    const engine::Vec3 v3At = pHero->GetNode().Position();
    // World units become cells, which are pixels of the picture: with a SMALLMAP_UNIT of 2, a
    // player at (12, 5) would be marked at (24, 10).
    pHere->GetRect().SetAnchoredPosition(engine::Vec2(v3At.x, v3At.y) * static_cast<float>(DGameConfig::SMALLMAP_UNIT));
    pHere->SetLocalAngles(pHero->GetNode().Angles());
    // After the mark has been placed, since the map centres on where it is.
    pMap->SetPositionToCenter(*pHere);
}

void CUI_Game_SceneEvent::KeepMarkSize() const {
    const auto* pMap = GetPart<CUISmallmapCamera>("Map");
    engine::Node* pHere = GetOptionalNode("Img_Here");
    if (!pMap || !pHere || pMap->GetScale() <= 0) return;
    // The inverse of the zoom: at a scale of 2 the mark gets 0.5, and the product stays 1. A scale
    // of 0 or less was turned away above, which keeps this division sound.
    const float fSize = 1 / pMap->GetScale();
    pHere->SetLocalScale({fSize, fSize, 1});
}

bool CUI_Game_SceneEvent::CanShow(const engine::Any& pData) const {
    // Asks only for the right record. A place without config still opens, with an empty name and
    // no map.
    return pData.Get<sUI_Game_SceneEvent>() != nullptr;
}

void CUI_Game_SceneEvent::OnShowPre(const engine::Any& pData) {
    // Read without a check; it rests on CanShow having turned away other records.
    const int nSceneID = pData.Get<sUI_Game_SceneEvent>()->nSceneID;
    const sSceneConfig* pScene = ConfigOf(nSceneID);
    SetLabel(*this, "Lb_Name", pScene ? pScene->Name() : std::string());
    const engine::Uid player = CGameSceneMgr::GetCurrentCharacterUID();
    const auto& conditions = CConditionFactory::Instance();
    ScrollListData listEvent;
    for (const auto& pEvent : Table<CSceneEventConfigLoader>().GetConfigList(nSceneID)) {
        // A show condition of 0 means none, so the event is listed. Otherwise the current player
        // must meet its group.
        if (pEvent->nConditionShow != 0 && !conditions.JudgeGroup(player, pEvent->nConditionShow)) continue;
        auto pRow = std::make_shared<CUISceneEventItem::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(pEvent->nID);
        pRow->szName = TableText(pEvent->nStringName, pEvent->szStringName);
        pRow->szDesc = TableText(pEvent->nStringDesc, pEvent->szStringDesc);
        pRow->szIcon = pEvent->szIcon;
        std::string szReward = pEvent->szStringReward;
        // A reward material takes the place of the written text. If it has no table row, the text
        // becomes empty and the row shows no reward.
        if (pEvent->nRewardMaterialID != 0) {
            const auto pMaterial = Table<CMaterialConfigLoader>().GetConfig(pEvent->nRewardMaterialID);
            szReward = pMaterial ? pMaterial->Name() : std::string();
        }
        pRow->szReward = szReward.empty() ? std::string() : Tr(kTextReward, szReward);
        // Here 0 works the other way round: an event without a finish condition is not marked as
        // finished.
        pRow->bFinish = pEvent->nConditionFinish != 0 && conditions.JudgeGroup(player, pEvent->nConditionFinish);
        listEvent.push_back(std::move(pRow));
    }
    SetNodeActive("Panel_Empty", listEvent.empty());
    if (auto* pList = GetPart<CScrollList>("ScrollList_Event")) pList->Refresh(listEvent);
    ShowMap(pScene);
}

void CUI_Game_SceneEvent::OnClickClose() {
    Hide();
}

void CUIGoOutTeamateItem_Worker::Describe(engine::Schema<CUIGoOutTeamateItem_Worker>& schema) {
    schema.Field("m_pLb_Name", &CUIGoOutTeamateItem_Worker::m_pLb_Name);
    schema.Field("m_pBt_Select", &CUIGoOutTeamateItem_Worker::m_pBt_Select);
}

void CUIGoOutTeamateItem_Worker::OnInit() {
    // Bound once; the handler reads the worker and callback that ShowWorker stored last, so a row
    // given new data needs no new binding.
    if (m_pBt_Select) m_pBt_Select->onClick.Add(WithClickSound({this, &CUIGoOutTeamateItem_Worker::OnClick}));
}

// The part both kinds of row share. Their OnRefresh must call it, or a click would report the
// worker shown before.
void CUIGoOutTeamateItem_Worker::ShowWorker(const sNodeData& data) {
    m_nWorkerID = data.nWorkerID;
    m_onClickCallback = data.onClickCallback;
    SetText(m_pLb_Name, data.szName);
}

void CUIGoOutTeamateItem_Worker::OnClick() const {
    m_onClickCallback(m_nWorkerID);
}

void CUIGoOutTeamateItem_Left::Describe(engine::Schema<CUIGoOutTeamateItem_Left>& schema) {
    // Brings in the name and button of the shared base, which the base's own methods use.
    schema.Inherit<CUIGoOutTeamateItem_Worker>();
    schema.Field("m_pLb_State", &CUIGoOutTeamateItem_Left::m_pLb_State);
    schema.Field("m_pPanel_Selected", &CUIGoOutTeamateItem_Left::m_pPanel_Selected);
}

void CUIGoOutTeamateItem_Left::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    ShowWorker(*pData);
    SetText(m_pLb_State, pData->szState);
    SetActive(m_pPanel_Selected, pData->bSelected);
}

void CUIGoOutTeamateItem_Right::Describe(engine::Schema<CUIGoOutTeamateItem_Right>& schema) {
    schema.Inherit<CUIGoOutTeamateItem_Worker>();
    schema.Field("m_pImg_Weapon", &CUIGoOutTeamateItem_Right::m_pImg_Weapon);
    schema.Field("m_pLb_Weapon", &CUIGoOutTeamateItem_Right::m_pLb_Weapon);
}

void CUIGoOutTeamateItem_Right::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    ShowWorker(*pData);
    // One who stays home unpaid shows no weapon: the icon goes, and the text gives the reason in
    // red.
    ItemWindows::ShowSpriteOrHide(m_pImg_Weapon.Get(), pData->bStaysHome ? std::string() : pData->szWeaponIcon);
    SetText(m_pLb_Weapon, pData->bStaysHome ? Tr(kTextStaysHomeUnpaid) : pData->szWeapon);
    if (auto* pWeapon = m_pLb_Weapon.Get()) {
        // The label's own colour is noted before it is first painted. Noted later it could already
        // be red, and paid workers would then show in red.
        if (!m_weaponColor) m_weaponColor = pWeapon->GetColor();
        pWeapon->SetColor(pData->bStaysHome ? CUIDefine::sTextProp::redColor : *m_weaponColor);
    }
}

void CUIGoOutTeamateItem_Ammo::Describe(engine::Schema<CUIGoOutTeamateItem_Ammo>& schema) {
    schema.Field("m_pImg_Icon", &CUIGoOutTeamateItem_Ammo::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIGoOutTeamateItem_Ammo::m_pLb_Name);
    schema.Field("m_pLb_Num", &CUIGoOutTeamateItem_Ammo::m_pLb_Num);
}

void CUIGoOutTeamateItem_Ammo::OnRefresh(const engine::Any& data) {
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    ItemWindows::ShowSpriteOrHide(m_pImg_Icon.Get(), pData->szIcon);
    SetText(m_pLb_Name, pData->szName);
    SetText(m_pLb_Num, pData->szNum);
    if (auto* pNum = m_pLb_Num.Get())
        pNum->SetColor(pData->bEmpty ? CUIDefine::sTextProp::redColor : CUIDefine::sTextProp::defaultColor);
}

bool CUI_Game_GoOutTeamate::OnLoadWidget() {
    BindClose({this, &CUI_Game_GoOutTeamate::OnClickClose});
    BindButton("Bt_Go", {this, &CUI_Game_GoOutTeamate::OnClickGo});
    return true;
}

bool CUI_Game_GoOutTeamate::CanShow(const engine::Any& pData) const {
    const auto* pRecord = pData.Get<sUI_Game_GoOutTeamate>();
    // The place must have a config as well, since limit, captions and the journey are all read
    // from it.
    return pRecord && ConfigOf(pRecord->nSceneID) != nullptr;
}

void CUI_Game_GoOutTeamate::OnShowPre(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_GoOutTeamate>();
    // Set before anything else, because UsesCaptured and TeamLimit below find the place through
    // it.
    m_nSceneID = pRecord->nSceneID;
    m_onConfirm = pRecord->onConfirmCallback;
    // Emptied first, as its size is compared with the limit while it is filled.
    m_listSelected.clear();
    // Those who went along last time are offered again, as far as the place allows.
    if (const CCharacterSystemData* pCharacter = CurrentCharacterRecord()) {
        const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
        for (const int nID : UsesCaptured() ? pCharacter->listTeamateCapture() : pCharacter->listTeamateNormal()) {
            // With a limit of 2 and a last team of 4, 9 and 11, of whom 9 is no longer owned, the
            // picker opens with 4 and 11 chosen.
            if (pWorkers && pWorkers->IsOwnWorker(nID) && static_cast<int>(m_listSelected.size()) < TeamLimit())
                m_listSelected.push_back(nID);
        }
    }
    if (const sSceneConfig* pScene = ConfigOf(m_nSceneID)) {
        SetLabel(*this, "Lb_Name", pScene->Name());
        SetLabel(*this, "Bt_Go", TableText(pScene->nStringBtnText, pScene->szStringBtnText));
    }
    RefreshList();
}

// Picks which of the two remembered teams is read on show and written on go; a place without
// config counts as normal.
bool CUI_Game_GoOutTeamate::UsesCaptured() const {
    const sSceneConfig* pScene = ConfigOf(m_nSceneID);
    return pScene && pScene->bUseCaptureTeamate;
}

// Only the normal team is sent home unpaid when the place starts; a captured team goes as it is.
bool CUI_Game_GoOutTeamate::StaysHome(const CWorker& worker) const {
    return !UsesCaptured() && !worker.IsPayed();
}

// A captured team has the limit of the place's row. A normal one may be as large as the number of
// workers, and 0 when there is no worker system.
int CUI_Game_GoOutTeamate::TeamLimit() const {
    const sSceneConfig* pScene = ConfigOf(m_nSceneID);
    if (pScene && pScene->bUseCaptureTeamate) return pScene->nLimitCaptureTeamate;
    const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
    return pWorkers ? static_cast<int>(pWorkers->GetAllWorker().size()) : 0;
}

// Rebuilds both sides from m_listSelected, which alone holds the choice; the rows are just a
// picture of it. The party is refreshed from here so that the sides agree.
void CUI_Game_GoOutTeamate::RefreshList() {
    ScrollListData listRow;
    if (const IWorkerSystem* pWorkers = Systems().workerSystem.Get()) {
        for (const CWorker* pWorker : pWorkers->GetAllWorker()) {
            auto pRow = std::make_shared<CUIGoOutTeamateItem_Left::sNodeData>();
            pRow->nIdentity = static_cast<std::uint64_t>(pWorker->configID());
            pRow->nWorkerID = pWorker->configID();
            pRow->szName = pWorker->szName();
            pRow->szState = pWorker->GetStateDesc();
            pRow->bSelected = std::ranges::count(m_listSelected, pWorker->configID()) > 0;
            // Rows on both sides call the same handler, so a click in the party takes a worker out
            // just as one in the full list does.
            pRow->onClickCallback = {this, &CUI_Game_GoOutTeamate::OnClickWorker};
            listRow.push_back(std::move(pRow));
        }
    }
    if (auto* pList = GetPart<CScrollList>("ScrollList_Teamate")) pList->Refresh(listRow);
    RefreshParty();
}

// Goes through the chosen in the order they were picked and gathers in one pass the rows, the
// number who come and the kinds of ammunition their weapons need.
void CUI_Game_GoOutTeamate::RefreshParty() {
    const IWorkerSystem* pWorkers = Systems().workerSystem.Get();
    ScrollListData listMember;
    std::vector<int> listAmmo;
    bool bAnyStaysHome = false;
    int nComing = 0;
    for (const int nWorkerID : m_listSelected) {
        const CWorker* pWorker = pWorkers ? pWorkers->GetWorker(nWorkerID) : nullptr;
        // A chosen id whose worker cannot be found gets no row and is not counted.
        if (!pWorker) continue;
        auto pRow = std::make_shared<CUIGoOutTeamateItem_Right::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(nWorkerID);
        pRow->nWorkerID = nWorkerID;
        pRow->szName = pWorker->szName();
        pRow->onClickCallback = {this, &CUI_Game_GoOutTeamate::OnClickWorker};
        const sEquipmentConfig* pWeapon = EquipmentRowInHand(nWorkerID);
        pRow->szWeaponIcon = pWeapon ? pWeapon->szIcon : std::string();
        pRow->szWeapon = pWeapon ? pWeapon->Name() : Tr(kTextNoWeapon);
        pRow->bStaysHome = StaysHome(*pWorker);
        bAnyStaysHome = bAnyStaysHome || pRow->bStaysHome;
        if (!pRow->bStaysHome) ++nComing;
        // Ammunition is listed once per kind and only for those who come. Two paid workers with
        // weapons using ammunition 30 and an unpaid one using 31 give a single row for 30 and a
        // count of 2. An id of 0 means the weapon uses none.
        if (!pRow->bStaysHome && pWeapon && pWeapon->nAmmo != 0 && std::ranges::count(listAmmo, pWeapon->nAmmo) == 0)
            listAmmo.push_back(pWeapon->nAmmo);
        listMember.push_back(std::move(pRow));
    }
    ScrollListData listAmmoRow;
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    // What counts is the player's own bag, not what the workers carry.
    const int nPlayer = CGameSceneMgr::GetCurrentChararcterCustomID();
    for (const int nAmmoID : listAmmo) {
        const auto pAmmo = Table<CMaterialConfigLoader>().GetConfig(nAmmoID);
        if (!pAmmo) continue;
        const int nHeld =
            pContainers ? pContainers->GetMaterialNumInContainer(nPlayer, eContainerTypeEnum::Bag, nAmmoID) : 0;
        auto pRow = std::make_shared<CUIGoOutTeamateItem_Ammo::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(nAmmoID);
        pRow->szIcon = pAmmo->szIcon;
        pRow->szName = pAmmo->Name();
        pRow->szNum = Tr(kTextInTheBag, nHeld);
        pRow->bEmpty = nHeld == 0;
        listAmmoRow.push_back(std::move(pRow));
    }
    // Only those who come are counted: one chosen who stays home unpaid is listed, but does not come along.
    SetNodeText("Lb_Count", Tr(kTextPartyCount, nComing, TeamLimit()));
    // Goes by the chosen, not by those who come: a party of unpaid workers only shows a count of
    // 0, but not this label.
    SetNodeActive("Lb_Alone", listMember.empty());
    SetNodeActive("Lb_Unpaid", bAnyStaysHome);
    if (auto* pList = GetPart<CScrollList>("ScrollList_Party")) pList->Refresh(listMember);
    SetNodeActive("Lb_Ammo", !listAmmoRow.empty());
    SetNodeActive("ScrollList_Ammo", !listAmmoRow.empty());
    if (auto* pList = GetPart<CScrollList>("ScrollList_Ammo")) pList->Refresh(listAmmoRow);
}

void CUI_Game_GoOutTeamate::OnClickWorker(int nWorkerID) {
    // Erasing doubles as the test: if something was removed, the click was a deselection, which no
    // limit can stop. Only a new choice goes on to the check.
    if (std::erase(m_listSelected, nWorkerID) == 0) {
        // At the limit nothing changes and a tip says so; the lists need no refresh.
        if (static_cast<int>(m_listSelected.size()) >= TeamLimit()) {
            if (auto* pTips = Systems().tipsSystem.Get())
                pTips->ShowFlowTips(eTipsUrgentType::Error, Tr(kTextPartyFull));
            return;
        }
        m_listSelected.push_back(nWorkerID);
    }
    RefreshList();
}

// Saves the team, closes the windows of the journey and loads the place, in this order. Closing
// the picker by its other button saves nothing, so the last team stays remembered.
void CUI_Game_GoOutTeamate::OnClickGo() {
    const sSceneConfig* pScene = ConfigOf(m_nSceneID);
    if (!pScene) return;
    if (CCharacterSystemData* pData = CurrentCharacterRecord()) {
        if (UsesCaptured()) {
            // Cleared first, so the saved list becomes exactly the new choice, in its order.
            // Unpaid workers who stay home are saved too and will be offered again. The other kind
            // of team is left untouched.
            pData->ClearTemateCapture();
            for (const int nID : m_listSelected) pData->AddTemateCapture(nID);
        } else {
            pData->ClearTemateNormal();
            for (const int nID : m_listSelected) pData->AddTemateNormal(nID);
        }
    }
    // Taken out of the window before it hides, so that the call further down does not depend on
    // what the hide leaves behind.
    auto onConfirm = std::exchange(m_onConfirm, nullptr);
    // A copy, so that the id and spawn point still hold for the load after the windows have closed
    // and the callback has run.
    const sSceneConfig scene = *pScene;
    Hide();
    HideWnd(eUIWnd::UI_Game_GoOutMapInformation);
    HideWnd(eUIWnd::UI_Game_GoOutMapDesc);
    // GoOutToScene left the map open for a cancel; once the player sets off it has to go as well.
    HideWnd(eUIWnd::UI_Game_GoOutMap);
    onConfirm();
    if (ISceneSystem* pScenes = Scenes())
        pScenes->LoadScene(scene.nID, scene.nSpawnPointID, true, true, eLoadingColor::Black);
}

void CUI_Game_GoOutTeamate::OnClickClose() {
    // Only the picker closes. The map was not hidden on the way here, so the player is back on it.
    Hide();
}
