#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/events.h"
#include "engine/base/math.h"
#include "engine/base/subscriptions.h"

// What is told of an unpaid teammate left at home, which the tests look for too.
inline constexpr int kTextUnpaidLeavesTeam = 4651;

/// The first free place on a ring of radius 2 about the centre, searched clockwise in `nPlaces` equal steps from the
/// one after `nSpawnIndex`, which then moves on to the place taken. None when no place passes `fnFits`.
std::optional<engine::Vec3> FindRingSpawnPlace(const engine::Node& center, int nPlaces, int& nSpawnIndex,
                                               const std::function<bool(engine::Vec2)>& fnFits);

/// Puts the player's paid teammates who carry a weapon around its entity, each from the template its weapon names,
/// and takes away those who left the team. It keeps up when the worker window closes and when its entity calms down
/// after a fight. On the first launch it drops unpaid workers from the team, with a warning each.
class CSoliderSpawner final : public CLaunched<eMonoLaunchPriority::TeamateSpawn, CEntityPartBase>,
                              public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CSoliderSpawner>& /*schema*/) {}

    struct sTeamateNode {
        int nID = 0;
        engine::Ref<engine::Node> pGO;
        std::string szPrefab;
    };

    /// Makes a figure for each paid teammate with a weapon in hand who has none, or whose weapon calls for another
    /// template, and takes away the figures of those who left the team; nothing where the scene spawns no teammates.
    void UpdateView();
    /// Makes the teammate's figure from his weapon's template, in the place of his old figure or else on a free place
    /// of the ring around the spawner; nothing without a weapon in hand.
    void CreateSolider(int nID);
    /// Only the first call: drops each unpaid worker from the team, with a warning.
    void CheckPay();
    /// Leaving a fight catches up with the team.
    void OnStateExit(IFightObj::eFightObjState eState);
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override {}
    void OnMonoLaunchRelease() override;

    /// The figures by worker id; a figure's node may be gone.
    const std::map<int, sTeamateNode>& dicNode() const { return m_dicNode; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    int m_nSpawnIndex = 0;
    bool m_bInit = false;
    bool m_bCheckPay = false;
    std::map<int, sTeamateNode> m_dicNode;
    /// What it hears of other objects' signals, from `OnMonoLaunchCreate` to `OnMonoLaunchRelease`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Keeps one figure for each hired mercenary near itself, from the template of its Hire row, and takes away the
/// dismissed. A place recorded with the hire is used for the first appearance.
class CHireSpwaner final : public CLaunched<eMonoLaunchPriority::HireSpawn>, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CHireSpwaner>& /*schema*/) {}

    struct sHireNode {
        int nID = 0;
        engine::Ref<engine::Node> pGO;
        std::string szPrefab;
    };

    /// Makes a figure for each hire who has none and takes away those of the dismissed; nothing where the scene spawns
    /// no hires.
    void UpdateView();
    /// Makes the hire's figure from its row's template: in its old figure's place, at the place recorded with the hire
    /// when that lies on the navigation mesh in sight of the spawner, on the ring around the spawner, or else at the
    /// world's origin.
    void CreatePrefab(int nID);
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    void OnMonoLaunchCreate() override {}
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override {}
    void OnMonoLaunchRelease() override { m_dicNode.clear(); }

    /// The figures by hire id; a figure's node may be gone.
    const std::map<int, sHireNode>& dicNode() const { return m_dicNode; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    int m_nSpawnIndex = 0;
    bool m_bInit = false;
    std::map<int, sHireNode> m_dicNode;
};
