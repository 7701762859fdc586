#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/events.h"
#include "core/timers.h"
#include "engine/base/ordered_map.h"
#include "hud/world/hud_cover.h"
#include "ui/ui_base.h"

namespace engine {
class Camera;
class Image;
class Sprite;
}  // namespace engine

/// Marks an object of the scene for the track window: a marker on the screen's edge points to it while it is out of
/// sight, and over it while it is in sight if it asks for that.
class CTrackPosition_Base : public engine::Component {
public:
    static void Describe(engine::Schema<CTrackPosition_Base>& schema);

    /// Whether it wants a marker now; a kind may say no.
    virtual bool CanShow() const { return true; }
    /// Adds its marker when it may show and its node is live. Add and remove act on the track window, and do nothing
    /// while it is not loaded.
    void ReqShow();
    void Add2UI();
    void RemoveFromUI();

    std::shared_ptr<engine::Sprite> m_pSprite;
    std::shared_ptr<engine::Sprite> m_pSprite_Arrow;
    bool m_bActiveInScreen = true;

private:
    void OnEnabled() override { ReqShow(); }
    void OnDisabled() override { RemoveFromUI(); }
};

/// One marker of the track window.
class CUITrackPosition : public engine::Component {
public:
    /// Where a marker stands this frame and how it looks.
    struct sNodeData {
        std::shared_ptr<engine::Sprite> pSprite_Icon;
        std::shared_ptr<engine::Sprite> pSprite_Arrow;
        /// Canvas units from the centre of the window.
        engine::Vec2 v2RectPos{0, 0};
        engine::Vec3 v3Dir{0, 0, 0};
        /// The object is in sight: the icon hides and the arrow is mirrored.
        bool bFlip = false;
        bool bActive = false;
    };

    static void Describe(engine::Schema<CUITrackPosition>& schema);

    /// Hides the marker while `bActive` is false; else places it, turns its arrow to `v3Dir`, and mirrors it with the
    /// icon hidden while the object is in sight. The sprites are taken from the first showing only.
    void Refresh(const sNodeData& data);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Node> m_pPanel_Arrow;
    engine::Ref<engine::Image> m_pImg_Arrow;

private:
    bool m_bFirstRefresh = false;
};

/// The markers of every tracked object, relative to the local player's character.
class CUI_Game_TrackPosition final : public CUIBase,
                                     public BaseCore::IFrameHandler,
                                     public BaseCore::IEventExecuteSink {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_TrackPosition;
    CUI_Game_TrackPosition() : CUIBase(kID) {}

    /// One marker for each tracked object, placed at once; adding one again or null does nothing, and removing one
    /// destroys its marker.
    void AddTrackNode(CTrackPosition_Base* pTrackObj);
    void RemoveTrackNode(CTrackPosition_Base* pTrackObj);
    /// Where the object's marker goes: at the screen's edge pointing out to it while it is off the screen, or mirrored
    /// on the line from the centre object, clear of the HUD, while it is on the screen and wants a marker there; else
    /// inactive. `listClear` holds what the markers keep clear of, gathered once for all of them.
    CUITrackPosition::sNodeData CalculateNodeData(const engine::Camera& pCamera, const engine::Node& pCenterTransform,
                                                  const CTrackPosition_Base& trackObj,
                                                  std::span<const engine::Rect> listClear);

    void OnFrameCallback(float fDt) override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    /// Places the markers of the shown track window again once the camera has moved and the speech bubbles have taken
    /// their places in the frame, so that a pin in sight keeps off someone's words whichever of them moved first.
    static void PlaceAfterTheWords();

    /// The marker of a tracked object, or null.
    CUITrackPosition* MarkerOf(const CTrackPosition_Base* pTrackObj) const;

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnHideEnd() override;
    void OnRelease() override;

    CUITrackPosition* CreateUIItem();
    void Unsubscribe();
    /// Where the markers at the screen's edge stand, in pixels: each icon and its arrow.
    std::vector<engine::Rect> EdgeMarkersOnTheScreen() const;
    /// The scene's player character, or none.
    static engine::Node* Centre();
    /// Refreshes every marker where it stands now.
    void PlaceMarkers();

    engine::Ref<engine::Node> m_pTemplate;
    engine::OrderedMap<engine::Ref<CTrackPosition_Base>, engine::Ref<CUITrackPosition>> m_dicUIItem;
    /// The labels of the world stay under the markers at the edge, as under the other controls of the play screen,
    /// so that a creature's name near the edge neither hides the way to the friend nor is read through it.
    CHudCover m_labelCover;
    float m_fHalfWidth = 0;
    float m_fHalfHeight = 0;
    float m_fItemR = 0;
    int m_nFrameCount = 0;
};
