/*
 * Keeps one shared list of registered world objects and one shared queue of short-lived marks, and
 * draws both over a picture painted from the scene's walkable grid. The list and the queue are
 * static, so the world can fill them before a map exists; each map compares them with its own
 * markers in its late frame. CreateSmallMap has to run first, since it sets the world size and the
 * pixel scale that place everything else. The late frame then creates waiting marks, adds and
 * removes markers, and refreshes those that remain. While no grid is painted the picture is
 * inactive and that work stops.
 */
#include "hud/input_smallmap.h"

#include "core/client_global.h"
#include "core/framework/event_engine.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "data/scene_data.h"
#include "data/tables/scene_config.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/custom_image.h"
#include "world/game_scene_mgr.h"
#include "world/map/small_map_element.h"
#include "world/scene_system.h"

namespace {

using engine::Vec2;
using engine::Vec3;

/// An icon drops onto the map from this size.
constexpr float kIconDropScale = 2.5f;
constexpr float kIconDropSeconds = 1;
constexpr float kTinySize = 1e-10f;

/// Shared by every map, and by the world that registers with them.
struct sSmallmapState {
    // In order of registration. An entry can outlive its object and then reads as null, so readers
    // test it before use.
    std::vector<engine::Ref<CSmallMapElement>> m_listSubElement;
    // Filled by CreatePrefab and emptied by the first map that shows and reaches its late frame.
    std::vector<CUIInputSmallmap::sCreatePrefabData> m_listCreatePrefabData;
};

sSmallmapState& State() {
    return engine::Global<sSmallmapState>();
}

// Null when any link from the current scene to its grid is missing, or when the grid is empty;
// `fScale` is then left as the caller set it. A side of zero is refused here because
// CreateSmallMap divides by both. The pointer leads into the scene's own data, so it is used at
// once and not kept.
const CSceneData::sSmallMapData* CurrentGrid(float& fScale) {
    const auto& pScenes = Systems().sceneSystem;
    const CScene* pScene = pScenes ? pScenes->GetScene(pScenes->GetCurSceneID()) : nullptr;
    const sSceneConfig* pConfig = pScene ? pScene->pConfig().get() : nullptr;
    if (!pConfig || !pConfig->pSceneData) return nullptr;
    const CSceneData::sSmallMapData& grid = pConfig->pSceneData->pSmallmapData;
    if (grid.mapData.empty() || grid.unitHeight == 0 || grid.unitWidth == 0) return nullptr;
    fScale = pConfig->fSmallmapScale;
    return &grid;
}

}  // namespace

std::shared_ptr<engine::Texture> PaintSmallmapGrid(const CSceneData::sSmallMapData& grid) {
    const int w = grid.unitWidth;
    const int h = grid.unitHeight;
    auto pTexture = std::make_shared<engine::Texture>(w, h);
    const engine::Pixel drawn = engine::Pixel::From(CUIDefine::sImgProp::smallmapMask);
    std::vector<engine::Pixel> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Missing rows count as short from the start, and short rows are added in the loop. Rows or
    // cells beyond `h` and `w` are ignored without a warning.
    bool bShort = grid.mapData.size() < static_cast<std::size_t>(h);
    for (int y = 0; y < h && y < static_cast<int>(grid.mapData.size()); ++y) {
        const auto& line = grid.mapData[static_cast<std::size_t>(y)].lineData;
        bShort = bShort || line.size() < static_cast<std::size_t>(w);
        for (int x = 0; x < w && x < static_cast<int>(line.size()); ++x) {
            // Row after row: with `w` = 4, the cell at x = 1, y = 2 goes to index 9.
            if (line[static_cast<std::size_t>(x)] != 0) rows[static_cast<std::size_t>(y * w + x)] = drawn;
        }
    }
    if (bShort) engine::LogWarning("the small map's grid is smaller than {} by {}; the missing cells are empty", w, h);
    pTexture->SetPixels({0, 0, w, h}, rows);
    return pTexture;
}

void CUIInputSmallmapElement::Describe(engine::Schema<CUIInputSmallmapElement>& schema) {
    schema.Field("m_pPolygonImage", &CUIInputSmallmapElement::m_pPolygonImage);
}

void CUIInputSmallmapElement::Init() {
    m_bInit = true;
    m_pRectTransform = &GetNode();
    m_pImg_Icon = GetNode().Find<engine::Image>("Img_Icon");
    m_pImg_PolygonBG = GetNode().Find<CUICustomImage>("Img_PolygonBG");
}

// The work of the first refresh hangs on `m_bFirstUpdate`, which is cleared before anything is
// drawn and not set again. A changed sprite, colour or polygon therefore does not reach a marker
// that has already been refreshed.
void CUIInputSmallmapElement::Refresh(const sElementData& data) {
    if (!m_bInit) Init();
    engine::Image* pIcon = m_pImg_Icon.Get();
    if (m_bFirstUpdate) {
        m_bFirstUpdate = false;
        if (pIcon) {
            pIcon->SetSprite(data.sprite);
            if (data.sprite) pIcon->SetNativeSize();
            pIcon->GetNode().SetActive(data.sprite != nullptr);
            engine::Node& icon = pIcon->GetNode();
            // A scale tween still running on the icon would fight the new one, so it is ended
            // before the starting size is set.
            engine::tween::Kill(icon);
            icon.SetLocalScale({kIconDropScale, kIconDropScale, 1});
            engine::tween::Scale(icon, data.fIconScaleIndex, kIconDropSeconds).With(engine::Ease::InOutQuart);
        }
        if (CUICustomImage* pPolygon = m_pImg_PolygonBG.Get()) {
            engine::Node& polygon = pPolygon->GetNode();
            polygon.SetActive(data.bShowPolygonBG);
            if (data.bShowPolygonBG) {
                pPolygon->SetColor(data.polygonBGColor);
                polygon.SetLocalAngles(data.v3BGEulerAngle);
                // SMALLMAP_UNIT is the number of grid cells to a world unit and `fScaleIndex` the
                // map pixels to a cell, so the product is map pixels to a world unit. If a unit
                // had 2 cells and a cell 3 pixels, a polygon point one unit out would land 6
                // pixels out.
                const float fScale = DGameConfig::SMALLMAP_UNIT * data.fScaleIndex;
                polygon.SetLocalScale({fScale, fScale, 1});
                pPolygon->RefreshMesh(&data.polygonPoints);
            }
        }
    }
    if (pIcon) pIcon->GetNode().SetLocalAngles(data.v3EulerAngle);
    GetNode().GetRect().SetAnchoredPosition(data.v2RectPos);
}

void CUIInputSmallmap::Describe(engine::Schema<CUIInputSmallmap>& schema) {
    schema.Field("pScrollRect", &CUIInputSmallmap::pScrollRect);
    schema.Field("pMaskTransform", &CUIInputSmallmap::pMaskTransform);
    schema.Field("pContent", &CUIInputSmallmap::pContent);
    schema.Field("TemplateElement", &CUIInputSmallmap::TemplateElement);
    schema.Field("ElementParent", &CUIInputSmallmap::ElementParent);
}

// Duplicates are not filtered: an object registered twice is listed twice and needs two removals,
// though a map still gives it a single marker.
void CUIInputSmallmap::SubSmallmapElement(CSmallMapElement* pElement) {
    State().m_listSubElement.emplace_back(pElement);
}

// Takes out the first match and does nothing for an object that is not listed. The marker itself
// goes in the map's next late frame, when RemoveStaleMarkers misses the object in the list.
void CUIInputSmallmap::UnSubSmallmapElement(CSmallMapElement* pElement) {
    auto& listElement = State().m_listSubElement;
    if (const auto found = std::ranges::find(listElement, engine::Ref(pElement)); found != listElement.end()) {
        listElement.erase(found);
    }
}

std::vector<CSmallMapElement*> CUIInputSmallmap::GetElements() {
    std::vector<CSmallMapElement*> listElement;
    for (const auto& pElement : State().m_listSubElement) {
        if (pElement) listElement.push_back(pElement.Get());
    }
    return listElement;
}

void CUIInputSmallmap::CreatePrefab(engine::Node* pTemplate, Vec2 v2WorldPos, float fDestroyTime) {
    CreatePrefab(pTemplate, v2WorldPos, {0, 0}, fDestroyTime);
}

// Only queues the request. The place and the size stay in world units until CreatePendingMarks
// converts them, as the scale depends on the map that takes the mark.
void CUIInputSmallmap::CreatePrefab(engine::Node* pTemplate, Vec2 v2WorldPos, Vec2 v2WorldSize, float fDestroyTime) {
    State().m_listCreatePrefabData.push_back({pTemplate, v2WorldPos, v2WorldSize, fDestroyTime});
}

const std::vector<CUIInputSmallmap::sCreatePrefabData>& CUIInputSmallmap::PendingMarks() {
    return State().m_listCreatePrefabData;
}

void CUIInputSmallmap::OnCreated() {
    m_pRawImg_Map = GetNode().Find<engine::Image>("RawImg_Map");
    // Hidden until CreateSmallMap has a grid to paint, which also holds back the late frame's
    // work.
    if (engine::Image* pMap = m_pRawImg_Map.Get()) pMap->GetNode().SetActive(false);
    BindButton("Bt_SmallMap", {this, &CUIInputSmallmap::OnClickSmallMap});
    auto& events = CClientGlobal::Instance().GetEventSystem();
    events.SubExecoute(this, eMSG::Scene_Init_Finish, 0, "场景初始化");
    events.SubExecoute(this, eMSG::LAN_Character_Active, 0, "联机角色激活");
    if (CUIInputSmallmapElement* pTemplate = TemplateElement.Get()) pTemplate->GetNode().SetActive(false);
    // A map made after its scene was set up has missed the event.
    if (CGameSceneMgr::Instance()) CreateSmallMap();
}

void CUIInputSmallmap::OnDestroyed() {
    // Has to name the same events that OnCreated subscribes to, or the event system would keep
    // calling a map that is gone.
    Events::UnSub(this, {eMSG::Scene_Init_Finish, eMSG::LAN_Character_Active});
}

// Both events lead to the same rebuild, so neither the event nor its data is looked at.
void CUIInputSmallmap::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    CreateSmallMap();
}

void CUIInputSmallmap::OnClickSmallMap() {
    ShowWnd(eUIWnd::UI_Game_SceneEvent, sUI_Game_SceneEvent{CurrentSceneID()});
}

void CUIInputSmallmap::CreateSmallMap() {
    engine::Image* pMap = m_pRawImg_Map.Get();
    if (!pMap) return;
    float fScale = 1;
    const CSceneData::sSmallMapData* pGrid = CurrentGrid(fScale);
    // OnLateFrame reads this inactive state: markers stand still and queued marks wait until a
    // grid is painted.
    if (!pGrid) return pMap->GetNode().SetActive(false);

    pMap->GetNode().SetActive(true);
    const int w = pGrid->unitWidth;
    const int h = pGrid->unitHeight;
    pMap->SetSprite(std::make_shared<engine::Sprite>(PaintSmallmapGrid(*pGrid)));
    m_fWorldWidth = static_cast<float>(w) / DGameConfig::SMALLMAP_UNIT;
    m_fWorldHeight = static_cast<float>(h) / DGameConfig::SMALLMAP_UNIT;

    const engine::ScrollView* pView = pScrollRect.Get();
    const Vec2 v2View = pView ? pView->GetNode().GetRect().Size() : pMap->GetNode().GetRect().Size();
    const float c = v2View.x;
    const float d = v2View.y;
    const float e = static_cast<float>(w) / static_cast<float>(h);
    Vec2 v2Size;
    // The side that is tighter in the view decides the size. A grid of 200 by 100 in a view of 100
    // by 100 has e = 2 against 1, so at scale 1 the map is 100 by 50 and a cell takes 50 / 100 =
    // 0.5 pixels. With a scene scale of 2 it becomes 200 by 100, wider than the view, and can be
    // scrolled.
    if (e > c / d) {
        v2Size = {c * fScale, c / e * fScale};
        m_fScaleIndex = c / e / static_cast<float>(h) * fScale;
    } else {
        v2Size = {e * d * fScale, d * fScale};
        m_fScaleIndex = e * d / static_cast<float>(w) * fScale;
    }
    pMap->GetNode().GetRect().SetSize(v2Size);
    // The scrolled content takes the same size as the picture, so that the scroll range ends at
    // the map's edges.
    if (engine::Node* pScrolled = pContent.Get()) pScrolled->GetRect().SetSize(v2Size);
}

Vec2 CUIInputSmallmap::MapSize() const {
    const engine::Image* pMap = m_pRawImg_Map.Get();
    return pMap ? pMap->GetNode().GetRect().Size() : Vec2{0, 0};
}

Vec2 CUIInputSmallmap::WorldToMap(Vec2 v2World) const {
    // Both are zero until a grid has been painted, and the division below needs them positive. In
    // a world 50 units wide on a map 100 pixels wide, x = 10 becomes 20.
    if (m_fWorldWidth <= 0 || m_fWorldHeight <= 0) return {0, 0};
    const Vec2 v2Map = MapSize();
    return {v2World.x / m_fWorldWidth * v2Map.x, v2World.y / m_fWorldHeight * v2Map.y};
}

CUIInputSmallmapElement* CUIInputSmallmap::CreateElement() {
    const CUIInputSmallmapElement* pTemplate = TemplateElement.Get();
    engine::Node* pParent = ElementParent.Get();
    if (!pTemplate || !pParent) return nullptr;
    engine::Node& marker = pTemplate->GetNode().Clone(pParent);
    // OnCreated switches the template off, so its clone has to be switched on.
    marker.SetActive(true);
    marker.SetLocalPosition({0, 0, 0});
    marker.SetLocalAngles({0, 0, 0});
    return marker.Get<CUIInputSmallmapElement>();
}

CUIInputSmallmapElement* CUIInputSmallmap::MarkerOf(const CSmallMapElement* pElement) const {
    for (const auto& [pKey, pMarker] : m_dicElement) {
        if (pKey == pElement) return pMarker.Get();
    }
    return nullptr;
}

// The order matters: markers are added before the refresh so that a new one is placed in its first
// frame, and stale ones are removed before it so that no object that has left the list is drawn or
// centred on.
void CUIInputSmallmap::OnLateFrame() {
    const engine::Image* pMap = m_pRawImg_Map.Get();
    if (!pMap || !pMap->GetNode().IsActiveSelf()) return;
    CreatePendingMarks();
    AddNewMarkers();
    RemoveStaleMarkers();
    RefreshMarkers();
}

void CUIInputSmallmap::CreatePendingMarks() {
    engine::Node* pParent = ElementParent.Get();
    // The queue is emptied before the loop, so each mark is made by one map only, and one queued
    // meanwhile waits for the next late frame. A mark whose template is gone, or that finds no
    // parent, is dropped and not tried again.
    for (const sCreatePrefabData& data : std::exchange(State().m_listCreatePrefabData, {})) {
        const engine::Node* pTemplate = data.pTemplateGO.Get();
        if (!pTemplate || !pParent) continue;
        engine::Node& mark = pTemplate->Clone(pParent);
        mark.GetRect().SetAnchoredPosition(WorldToMap(data.v2WorldPos));
        if (glm::dot(data.v2WorldSize, data.v2WorldSize) >= kTinySize) {
            // The conversion is a plain scaling without an offset, so it serves for a size as well
            // as for a point.
            mark.GetRect().SetSize(WorldToMap(data.v2WorldSize));
        }
        mark.SetLocalAngles({0, 0, 0});
        mark.SetLocalScale({1, 1, 1});
        mark.DestroyAfter(data.fDestroyTime);
    }
}

// Keeps the markers sorted by `orderZ` among their siblings, lower orders first. A new marker goes
// right behind the last one of a lower order, and so ahead of those with an equal order. If
// CreateElement fails, the object stays without an entry and is tried again in the next late
// frame.
void CUIInputSmallmap::AddNewMarkers() {
    for (const auto& pRef : State().m_listSubElement) {
        CSmallMapElement* pElement = pRef.Get();
        if (!pElement || m_dicElement.contains(pRef)) continue;
        CUIInputSmallmapElement* pMarker = CreateElement();
        if (!pMarker) continue;
        engine::Node& marker = pMarker->GetNode();
        // Moved to the front before the other indices are read. With orders 0, 1 and 3 in place, a
        // new marker of order 2 pushes them to 1, 2 and 3; `nBelow` is then 2, and moving the
        // marker there lets the first two slide back to 0 and 1, which leaves it between 1 and 3.
        marker.SetSiblingIndex(0);
        // A filled area of order 0 stays at the very front of the siblings and skips the search.
        if (!(pElement->polygonBG && pElement->orderZ == 0)) {
            int nBelow = -1;
            for (const auto& [pKey, pOther] : m_dicElement) {
                if (!pKey || !pOther || pKey->orderZ >= pElement->orderZ) continue;
                nBelow = std::max(nBelow, pOther->GetNode().SiblingIndex());
            }
            if (nBelow >= 0) marker.SetSiblingIndex(nBelow);
        }
        m_dicElement[pRef] = pMarker;
    }
}

// Unregistering touches only the shared list, so the map finds out by comparison. An entry is kept
// only while its object is alive and still listed; otherwise the marker's node is destroyed along
// with the entry.
void CUIInputSmallmap::RemoveStaleMarkers() {
    const auto& listRegistered = State().m_listSubElement;
    m_dicElement.EraseIf([&](const auto& entry) {
        if (entry.first && std::ranges::find(listRegistered, entry.first) != listRegistered.end()) return false;
        if (const CUIInputSmallmapElement* pMarker = entry.second.Get()) pMarker->GetNode().Destroy();
        return true;
    });
}

void CUIInputSmallmap::RefreshMarkers() {
    for (const auto& [pKey, pValue] : m_dicElement) {
        const CSmallMapElement* pElement = pKey.Get();
        CUIInputSmallmapElement* pMarker = pValue.Get();
        if (!pElement || !pMarker) continue;
        // A filled area is refreshed once, so its place, scale and any centring on it date from
        // that one refresh.
        if (pElement->polygonBG && !pMarker->IsFirstUpdate()) continue;
        const engine::Node& node = pElement->GetNode();
        const CUIInputSmallmapElement::sElementData data{
            .sprite = pElement->UIIcon,
            .fIconScaleIndex = pElement->iconScaleIndex,
            .fScaleIndex = m_fScaleIndex,
            .v2RectPos = WorldToMap(Vec2(node.Position())),
            .v3EulerAngle = pElement->needRotate ? node.Angles() : Vec3{0, 0, 0},
            .bShowPolygonBG = pElement->polygonBG,
            .v3BGEulerAngle = pElement->needRotateBG ? node.Angles() : Vec3{0, 0, 0},
            .polygonPoints = pElement->polygonPoints(),
            .polygonBGColor = pElement->polygonColor};
        pMarker->Refresh(data);
        // Comes after Refresh because the centring reads the marker's new place. When several
        // objects ask for it, the last in the order of `m_dicElement` decides.
        if (pElement->focusCenter) SetPositionToCenter(pMarker->GetNode());
    }
}

void CUIInputSmallmap::SetPositionToCenter(engine::Node& target) {
    engine::Node* pMask = pMaskTransform.Get();
    engine::Node* pScrolled = pContent.Get();
    if (!pMask || !pScrolled) return;
    const engine::RectTransform& rect = pMask->GetRect();
    // The middle of the mask measured from its pivot: a mask of 200 by 100 with its pivot at {0,
    // 0} gives {100, 50}.
    const Vec2 v2Centre = (Vec2(0.5f, 0.5f) - rect.Pivot()) * rect.Size();
    const Vec3 v3Step = pMask->ToWorld(engine::ToVec3(v2Centre)) - target.Position();
    const Vec3 v3Content = pScrolled->Position();
    // The content moves by the way from the target to the middle, which carries the target there
    // as long as it moves with the content. The depth is kept.
    pScrolled->SetPosition({v3Content.x + v3Step.x, v3Content.y + v3Step.y, v3Content.z});
    // Pulls the map back when the step went past an edge, so a target near the border ends up off
    // the middle.
    LimitBorder();
}

void CUIInputSmallmap::LimitBorder() {
    engine::ScrollView* pView = pScrollRect.Get();
    if (!pView) return;
    // Scroll positions are fractions of the scroll range, from 0 at one end to 1 at the other.
    pView->SetHorizontalPosition(std::clamp(pView->HorizontalPosition(), 0.0f, 1.0f));
    pView->SetVerticalPosition(std::clamp(pView->VerticalPosition(), 0.0f, 1.0f));
}
