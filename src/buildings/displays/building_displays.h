#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/events.h"
#include "core/mono_launch.h"
#include "engine/scene/schema.h"
#include "story/building_scene_display.h"

// What the scenes show of the home's buildings and workers. The displays only look: they never change a building
// or a worker, and what they show is rebuilt from the systems rather than kept.

/// A display inside a building's template, which whoever places the template tells its building. It first shows the
/// building at its launch, and again whenever it is enabled after that, and follows its building's events while
/// enabled.
class CBuildingDisplayBase : public CLaunched<eMonoLaunchPriority::Default>,
                             public IBuildingSceneDisplay,
                             public BaseCore::IEventExecuteSink {
public:
    void SetBuildingID(int nBuildingID) override { m_nBuildingID = nBuildingID; }
    int GetBuildingID() const { return m_nBuildingID; }
    virtual void FullRefresh() = 0;

    void OnMonoLaunchActive() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    /// The building events that the display follows.
    virtual std::span<const eMSG::EVENT> Heard() const = 0;
    /// One of those, of its own building.
    virtual void OnBuildingEvent(eMSG::EVENT eEvent, const engine::Any& sData) = 0;
    virtual void OnHidden() {}

    void OnEnabled() override;
    void OnDisabled() override;
    /// Each present object is shown exactly at its own place in the list.
    static void ShowLevel(const std::vector<engine::Ref<engine::Node>>& listLevelObj, int nLevel);
    int Level() const;

    bool m_bInit = false;
    int m_nBuildingID = 0;
};

/// The fire of a furnace, shown while it works.
class CFurnaceSceneDisplay final : public CBuildingDisplayBase {
public:
    static void Describe(engine::Schema<CFurnaceSceneDisplay>& schema);
    void FullRefresh() override;

    std::vector<engine::Ref<engine::Node>> m_listGO;

private:
    std::span<const eMSG::EVENT> Heard() const override;
    void OnBuildingEvent(eMSG::EVENT /*eEvent*/, const engine::Any& /*sData*/) override { FullRefresh(); }
};

/// A tent at its level: the object of that place in the list.
class CTentSceneDisplay final : public CBuildingDisplayBase {
public:
    static void Describe(engine::Schema<CTentSceneDisplay>& schema);
    void FullRefresh() override { ShowLevel(m_listLevelObj, Level()); }

    std::vector<engine::Ref<engine::Node>> m_listLevelObj;

private:
    std::span<const eMSG::EVENT> Heard() const override;
    void OnBuildingEvent(eMSG::EVENT /*eEvent*/, const engine::Any& /*sData*/) override { FullRefresh(); }
};

/// Farmland at its level, with a crop on each plot that a working row has. The crops stay while it is disabled.
class CFarmlandSceneDisplay final : public CBuildingDisplayBase {
public:
    static void Describe(engine::Schema<CFarmlandSceneDisplay>& schema);
    void FullRefresh() override;

    std::vector<engine::Ref<engine::Node>> m_listLevelObj;
    /// One place for each plot.
    std::vector<engine::Ref<engine::Node>> m_listSpawnPoint;
    std::vector<engine::Ref<engine::Node>> m_listFarmlandGO;

private:
    std::span<const eMSG::EVENT> Heard() const override;
    void OnBuildingEvent(eMSG::EVENT /*eEvent*/, const engine::Any& /*sData*/) override { FullRefresh(); }
};

/// A breeding pen at its level, with one animal for each working row at a spawn point picked at random. Each row
/// keeps its place in the list, empty when its animal cannot be shown, so that the rows' events find their own.
class CBreedSceneDisplay final : public CBuildingDisplayBase {
public:
    static void Describe(engine::Schema<CBreedSceneDisplay>& schema);
    void FullRefresh() override;
    void RefreshLevel() { ShowLevel(m_listLevelObj, Level()); }
    void RebuildAnimals();

    std::vector<engine::Ref<engine::Node>> m_listLevelObj;
    /// An empty entry stands for the display's own place.
    std::vector<engine::Ref<engine::Node>> m_listSpawnPoint;
    std::vector<engine::Ref<engine::Node>> m_listGO;

private:
    std::span<const eMSG::EVENT> Heard() const override;
    void OnBuildingEvent(eMSG::EVENT eEvent, const engine::Any& sData) override;
    void OnHidden() override { DestroyAnimals(); }
    /// The animal of that row, placed; null when its row or template is missing.
    engine::Node* MakeAnimal(int nAnimalID, bool bLaunchNow) const;
    void DestroyAnimals();
};

/// A display at a building point of the scene, which looks its building up afresh each time. It first shows at the
/// first frame, again whenever it is enabled after that, and follows its events while enabled.
class CPointDisplayBase : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    virtual void Refresh() = 0;

    int m_nPointID = 0;
    /// The template of the worker shown; empty until one is.
    std::string m_szTemplateGO;
    engine::Ref<engine::Node> m_pGO;
    bool m_bInitialize = false;

protected:
    virtual std::span<const eMSG::EVENT> Heard() const = 0;
    /// The building standing at the point; 0 for none.
    int BuildingID() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFirstFrame() override;
};

/// The first worker of the workshop at a building point, in the figure of the tool in his hand, walking to his work.
class CProduceSceneDisplay final : public CPointDisplayBase {
public:
    static void Describe(engine::Schema<CProduceSceneDisplay>& schema);
    void Refresh() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The attraction kind that the worker shown walks to.
    int nPartrolAttractEnumID = 0;

private:
    std::span<const eMSG::EVENT> Heard() const override;
};

/// The shopkeeper behind the stall at a building point, while it has a worker. Once shown he stays, even when
/// another worker comes first.
class CBuildingSaleSceneDisplay final : public CPointDisplayBase {
public:
    static void Describe(engine::Schema<CBuildingSaleSceneDisplay>& schema);
    void Refresh() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    std::span<const eMSG::EVENT> Heard() const override;
};

/// The idle workers standing about at home, each at a spawn point picked at random.
class CWorkerHomeSceneDisplay final : public CLaunched<eMonoLaunchPriority::TeamateSpawn>,
                                      public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CWorkerHomeSceneDisplay>& schema);
    void Refresh();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    void OnMonoLaunchActive() override;
    void OnMonoLaunchRelease() override { DestroyAll(); }

    /// Without any, a worker stands at the display's own place.
    std::vector<engine::Ref<engine::Node>> m_listSpawnPoint;
    std::string m_szSpawnPrefabName;
    bool m_bInit = false;
    std::map<int, engine::Ref<engine::Node>> m_dicWorker;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Show(int nWorkerID);
    void DestroyAll();
};
