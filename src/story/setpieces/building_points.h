#pragma once

#include <array>
#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "core/events.h"
#include "story/fsm/fsm_function.h"

/// A place of the scene where something of the player's stands: an empty marker while nothing does, else its display
/// under the display parent. Triggering it opens the window that puts something there; it never moves its machine.
class CFSMSpecialFunction_PointBase : public CFSMFunction_Base, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_PointBase>& schema);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// Shown while nothing stands at the point.
    engine::Ref<engine::Node> m_pEmptyRoot;
    /// Where the display of what stands there is made.
    engine::Ref<engine::Node> m_pSpawnTransformParent;

protected:
    using ViewEventPair = std::array<eMSG::EVENT, 2>;

    /// The two events that may change what stands at the point.
    virtual ViewEventPair ViewEvents() const = 0;
    /// The view again, after one of them about this very point.
    virtual void OnViewEvent(eMSG::EVENT eEvent, const engine::Any& sData) = 0;
    /// The view as the point is shown.
    virtual void RefreshView() = 0;

    /// Nothing stands here: the marker, and no display.
    void ShowEmpty();
    /// Something stands here: no marker, and a fresh display of the template when there is one. The display that
    /// stood before is taken away first, so that a point never shows two.
    engine::Node* ShowDisplay(const std::string& szPrefab);

    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnMonoLaunchShutDown() override;
    void OnUnsubscribed() override;

    engine::Ref<engine::Node> m_pGOBuilding;
    bool m_bInit = false;

private:
    void Subscribe();
    void Unsubscribe();
    void ClearDisplay();
};

/// A building point of the current scene: it shows the building bound to it, and its trigger opens the build window
/// with the buildings that may stand here. A building that has just been bound puts the player at the point's spot.
class CFSMSpecialFunction_Building final : public CFSMSpecialFunction_PointBase {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_Building>& schema);

    /// Shows what is bound here; with bPlayerMove the player is put at m_pPlayerRoot.
    void UpdateView(bool bPlayerMove);

    /// Within the current scene; never 0.
    int m_nPointID = 0;
    /// The building rows that may be built here.
    std::vector<int> m_listConfigID;
    engine::Ref<engine::Node> m_pPlayerRoot;

private:
    void OnTrigger(int nInputParam) override;
    ViewEventPair ViewEvents() const override;
    void OnViewEvent(eMSG::EVENT eEvent, const engine::Any& sData) override;
    void RefreshView() override { UpdateView(false); }
};

/// A furniture point of a rented room: it shows the furniture set there, and its trigger opens the furniture window for
/// the kind of furniture that the point takes.
class CFSMSpecialFunction_FurniturePoint final : public CFSMSpecialFunction_PointBase {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_FurniturePoint>& schema);

    /// Shows the furniture that the rent system has at the point, or the empty point when there is none.
    void UpdateView();

    int m_nRentID = 0;
    int m_nPointID = 0;
    int m_nFurnitureEnum = 0;

private:
    void OnTrigger(int nInputParam) override;
    ViewEventPair ViewEvents() const override;
    void OnViewEvent(eMSG::EVENT eEvent, const engine::Any& sData) override;
    void RefreshView() override { UpdateView(); }
};

/// Visitors of a business: while it is shown, a copy of its template turns up at one of its spawn points every so
/// often. A copy that has put itself away is sent out again before a new one is made. Every showing starts afresh.
class CFSMSpecialFunction_Business final : public engine::Component {
public:
    static void Describe(engine::Schema<CFSMSpecialFunction_Business>& schema);

    /// One visitor now.
    void Trigger();

    /// Seconds between two visitors.
    CRandomNum m_pRandomNum;
    /// A template of the scene's template pools.
    std::string m_szPrefabTemplate;
    std::vector<engine::Ref<engine::Node>> m_listSpawnPoint;

private:
    void OnEnabled() override;
    void OnFrame() override;
    void ResetTimer();

    float m_fTimeCount = 0;
    float m_fTargetTimeCount = 0;
    std::vector<engine::Ref<engine::Node>> m_listGO;
};
