#pragma once

#include <memory>
#include <vector>

#include "core/events.h"
#include "data/scene_data.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/schema.h"
#include "ui/ui_view.h"

class CSmallMapElement;
class CUICustomImage;
namespace engine {
class Image;
class ScrollView;
class Sprite;
class Texture;
}  // namespace engine

/// The record that opens a scene's events from the small map.
struct sUI_Game_SceneEvent {
    int nSceneID = 0;
};

/// One marker on the small map: an icon that follows its object, or a filled area drawn once.
class CUIInputSmallmapElement : public engine::Component {
public:
    /// What a marker shows this frame.
    struct sElementData {
        std::shared_ptr<engine::Sprite> sprite;
        float fIconScaleIndex = 1;
        /// Map pixels for each cell of the grid.
        float fScaleIndex = 1;
        engine::Vec2 v2RectPos{0, 0};
        engine::Vec3 v3EulerAngle{0, 0, 0};
        bool bShowPolygonBG = false;
        engine::Vec3 v3BGEulerAngle{0, 0, 0};
        std::vector<engine::Vec2> polygonPoints;
        engine::Color polygonBGColor;
    };

    static void Describe(engine::Schema<CUIInputSmallmapElement>& schema);

    /// Places and turns the marker. The first refresh also takes its sprite, drops the icon in to its scale and draws
    /// the polygon behind it; later ones change only the place and the turn.
    void Refresh(const sElementData& data);
    /// Finds the icon and the polygon; the first refresh does it when nobody has.
    void Init();
    /// Whether the marker has not been refreshed yet.
    bool IsFirstUpdate() const { return m_bFirstUpdate; }

    /// Set on some templates; the polygon is drawn in plain colour.
    std::shared_ptr<engine::Sprite> m_pPolygonImage;

private:
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<CUICustomImage> m_pImg_PolygonBG;
    bool m_bInit = false;
    bool m_bFirstUpdate = true;
    engine::Ref<engine::Node> m_pRectTransform;
};

/// The small map of the play screen: the walkable area of the scene, with a marker for every registered object of the
/// world and for short-lived marks, kept centred on the object that asks for it. A press opens the scene's events.
class CUIInputSmallmap final : public CUIWidget, public BaseCore::IEventExecuteSink {
public:
    /// A short-lived mark waiting for the map.
    struct sCreatePrefabData {
        engine::Ref<engine::Node> pTemplateGO;
        engine::Vec2 v2WorldPos{0, 0};
        /// Zero keeps the template's own size.
        engine::Vec2 v2WorldSize{0, 0};
        float fDestroyTime = 0;
    };

    static void Describe(engine::Schema<CUIInputSmallmap>& schema);

    /// The objects of the world are listed for every map; they come and go as they are enabled and disabled.
    static void SubSmallmapElement(CSmallMapElement* pElement);
    static void UnSubSmallmapElement(CSmallMapElement* pElement);
    static std::vector<CSmallMapElement*> GetElements();
    /// A mark for some seconds at a place of the world, sized in world units unless the size is zero. It waits for a
    /// map that shows: in a scene without a map it waits on, and a rebuilt map keeps it.
    static void CreatePrefab(engine::Node* pTemplate, engine::Vec2 v2WorldPos, float fDestroyTime);
    static void CreatePrefab(engine::Node* pTemplate, engine::Vec2 v2WorldPos, engine::Vec2 v2WorldSize,
                             float fDestroyTime);
    static const std::vector<sCreatePrefabData>& PendingMarks();

    /// Paints the current scene's walkable grid into the map and sizes it to fit the view, keeping its proportions;
    /// hides the map in a scene without a grid.
    void CreateSmallMap();
    /// Opens the events window of the current scene.
    void OnClickSmallMap();
    /// Moves the map so that the target is in the middle of the view, as far as the edges allow.
    void SetPositionToCenter(engine::Node& target);
    /// Keeps the scrolled map within its edges.
    void LimitBorder();
    /// A new marker cloned from the template under the markers' parent; null without either. The map owns it as a
    /// child.
    CUIInputSmallmapElement* CreateElement();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The marker of a registered object, or null.
    CUIInputSmallmapElement* MarkerOf(const CSmallMapElement* pElement) const;
    /// Where a point of the world is drawn, from the map's lower left corner.
    engine::Vec2 WorldToMap(engine::Vec2 v2World) const;
    float ScaleIndex() const { return m_fScaleIndex; }

    engine::Ref<engine::ScrollView> pScrollRect;
    engine::Ref<engine::Node> pMaskTransform;
    engine::Ref<engine::Node> pContent;
    engine::Ref<CUIInputSmallmapElement> TemplateElement;
    engine::Ref<engine::Node> ElementParent;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnLateFrame() override;

    void CreatePendingMarks();
    void AddNewMarkers();
    void RemoveStaleMarkers();
    void RefreshMarkers();
    engine::Vec2 MapSize() const;

    float m_fScaleIndex = 1;
    float m_fWorldWidth = 0;
    float m_fWorldHeight = 0;
    engine::Ref<engine::Image> m_pRawImg_Map;
    engine::OrderedMap<engine::Ref<CSmallMapElement>, engine::Ref<CUIInputSmallmapElement>> m_dicElement;
};

/// The picture of a grid, a pixel for each cell, from the lower left. The cells that a short or missing row lacks are
/// empty, and a warning says so once.
std::shared_ptr<engine::Texture> PaintSmallmapGrid(const CSceneData::sSmallMapData& grid);
