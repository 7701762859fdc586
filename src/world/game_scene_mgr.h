#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/mono_launch.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/base/uid.h"

class CEntity;
class CNPCAttract;
class COperatePoint;
class CScene;
struct sSceneConfig;

/// Where a creature stands or is about to stand, so that others choose another place.
struct sNavmeshNode {
    engine::Uid UID{};
    float fRadius = 0;
    engine::Vec3 v3Pos;
};

/// The one manager of a world scene. It runs the launch protocol and keeps the scene's registries. The launch list and
/// the current character belong to the whole program, so that handlers can register before their manager exists.
class CGameSceneMgr final : public engine::Component {
public:
    static void Describe(engine::Schema<CGameSceneMgr>& schema);

    /// The manager of the loaded scene, searched for when none is known; null between scenes.
    static CGameSceneMgr* Instance();
    /// The same without the search. Tear-down code uses this.
    static CGameSceneMgr* Find();

    /// A handler that comes after the scene's start is launched in the manager's next frame.
    static void SubMonoLaunch(IMonoLaunchHandler* pHandler, eMonoLaunchPriority eOrder);
    /// Unless the whole scene is being torn down, the handler gets its outstanding shut-down and release steps.
    static void UnSubMonoLaunch(IMonoLaunchHandler* pHandler);
    /// Shuts down and releases every handler, right before the scene is left.
    static void DestroyScene();
    /// These act at once on the handlers of this very node, not on those of its children.
    static void ForceInitializeLaunchNode(const engine::Node& go);
    static void ForceDestroyLaunchNode(const engine::Node& go);

    /// The character that the player plays now, kept weakly; null clears it.
    static void SetCharacterEntity(CEntity* pEntity);
    /// Only when it is the current character.
    static void RemoveCharacterEntity(CEntity* pEntity);
    /// Null when there is none, or it is gone.
    static CEntity* GetCurrentCharacterEntity();
    /// These give 0 when there is no current character.
    static engine::Uid GetCurrentCharacterUID();
    static int GetCurrentChararcterCustomID();
    static int GetCurrentChararcterConfigID();

    /// Tells the scene system where the player has arrived.
    void Init();
    /// Null when the scene's id has no row.
    const std::shared_ptr<const sSceneConfig>& GetConfig() const { return m_pConfig; }

    /// Keys the entity by its UID and, when it has one, its custom id; a later entity of the same key takes its place.
    void AddEntity(CEntity* pEntity);
    /// A custom id that has passed to another entity stays with that one.
    void RemoveEntity(CEntity* pEntity);
    /// Null for an unknown key, or an entity that is gone.
    CEntity* GetEntity(engine::Uid UID) const;
    CEntity* GetEntityByCustomID(int nCustomID) const;

    /// The spawn point of that id; a later node of the same id takes its place.
    void AddSceneSpawnPoint(int nID, engine::Node* pPoint);
    /// Only when the id holds this very node.
    void RemoveSceneSpawnPoint(int nID, engine::Node* pPoint);
    engine::Node* GetSceneSpawnPoint(int nID) const { return m_dicSceneSpawnPoint.GetOr(nID).Get(); }

    /// Each area once; removing one that is not listed does nothing.
    void AddAttractArea(engine::Ref<CNPCAttract> pArea);
    void RemoveAttractArea(engine::Ref<CNPCAttract> pArea);
    /// The live list.
    const std::vector<engine::Ref<CNPCAttract>>& GetNPCAttractAreaList() const { return m_listNPCAttractArea; }

    /// Replaces the node of its UID in place, so that the nodes keep the order in which their UIDs first came.
    void AddNavmeshNode(const sNavmeshNode& node);
    void RemoveNavmeshNode(engine::Uid UID);
    /// The nodes that reach into a ring, widened by the grid size, about the centre. A bound of 0 does not apply.
    std::vector<sNavmeshNode> GetNavmeshNodeList(engine::Vec3 v3Center, float fInvalidRange_Inner,
                                                 float fInvalidRange_Outter, float fGridSize) const;
    /// The nodes whose circle on the ground comes nearer than their radius and the reach to the point: all those that
    /// could cover it for a finder of that radius.
    std::vector<sNavmeshNode> GetNavmeshNodesNear(engine::Vec3 v3Pos, float fReach) const;
    std::vector<sNavmeshNode> GetNavmeshNodeAll() const { return m_listNavmeshNode; }

    /// Each point once, in the order they came; removing one that is not listed does nothing.
    void AddOperatePoint(engine::Ref<COperatePoint> pPoint);
    void RemoveOperatePoint(engine::Ref<COperatePoint> pPoint);
    std::vector<engine::Ref<COperatePoint>> GetAllOperatePoint() const { return m_listOperatePoint; }

    /// The scene's row in the scene table.
    int nSceneID = 0;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    CScene* FindRecord() const;
    /// The footprints that may come within the reach of the point, each reach widened by its footprint's radius: the
    /// slots of those in the squares about it, in the order of the list.
    std::vector<std::size_t> NavmeshSlotsNear(engine::Vec3 v3Pos, float fReach) const;
    void PlaceNavmeshSlot(std::size_t nSlot);
    void RebuildNavmeshSquares();
    engine::Routine HideLoading();
    void CheckAutoSave();
    /// Tells how a trip for two ended once the loading screen home has gone, so that the words are seen whole.
    engine::Routine TellHowTheTripEndedOnceSeen();

    bool m_bInit = false;
    std::shared_ptr<const sSceneConfig> m_pConfig;
    std::map<engine::Uid, engine::Ref<CEntity>> m_dicEntity;
    std::map<int, engine::Ref<CEntity>> m_dicEntityByCustomID;
    engine::OrderedMap<int, engine::Ref<engine::Node>> m_dicSceneSpawnPoint;
    std::vector<engine::Ref<CNPCAttract>> m_listNPCAttractArea;
    // Every creature puts its footprint each frame, so a UID finds its node's slot without a search.
    std::vector<sNavmeshNode> m_listNavmeshNode;
    std::unordered_map<engine::Uid, std::size_t> m_dicNavmeshNodeSlot;
    // The same footprints by square of the ground, so that a creature that looks for those about it does not go
    // through the whole crowd's. Each slot's square is kept beside it, and the widest footprint widens every search.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_dicNavmeshSquare;
    std::vector<std::uint64_t> m_listNavmeshNodeSquare;
    float m_fWidestNavmeshNode = 0;
    std::vector<engine::Ref<COperatePoint>> m_listOperatePoint;
};
