#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_registry.h"
#include "core/game_system.h"

class IIndicatorSystem;

/// The active fight objects of the scene by camp and by group, and who attacks each group. Group 0 is no group.
/// Every list that it gives is a snapshot.
class IFightObjSystem : public engine::Object {
public:
    using List = std::vector<IFightObj*>;

    /// Starts listening for the end of a scene, which empties the registry; always true. Release stops and empties it.
    virtual bool Create() = 0;
    virtual void Release() = 0;
    /// Under its present camp and group, once each; it holds a Ref, so a fighter that ends drops out. Null does
    /// nothing. Removing looks under the present camp and group, so a fighter removes itself before it changes them.
    virtual void AddFightObj(IFightObj* pFightObj) = 0;
    virtual void RemoveFightObj(IFightObj* pFightObj) = 0;
    /// Camp after camp, in the order in which they came.
    virtual List GetAll() const = 0;
    virtual List GetByCampList(const std::vector<int>& listCamp) const = 0;
    /// Those of GetAll, or of GetByCampList when camps are given, that may stand within the radius of the place: all
    /// that do, and some a little further. A camp's places are taken at the first search for it in a frame, so that a
    /// search costs the neighbourhood of the camps that it asks for and not the whole scene; one that leaps far within
    /// a frame is found from the next.
    virtual List GetNear(engine::Vec2 v2At, float fRadius, const std::vector<int>* pCamps = nullptr) const = 0;
    /// Reaches the other members of the source's group.
    virtual void FireGroupMsg(IFightObj::eFightObjGroupMsg eMsg, IFightObj* pSource) = 0;
    /// Empty for a group that has no living member.
    virtual List GetByGroup(int nGroupID) const = 0;
    /// Who attacks a member of the group, once each, in the order they came; each call raises
    /// `onGroupObserverChange` at once, changed or not. Nothing for the fighters of no group.
    virtual void AddGroupObserver(int nGroupID, engine::Uid UID) = 0;
    virtual void RemoveGroupObserver(int nGroupID, engine::Uid UID) = 0;
    /// 0, and an empty list, for a group that nobody attacks.
    virtual int GetGroupObserverCount(int nGroupID) const = 0;
    virtual std::vector<engine::Uid> GetGroupObserverList(int nGroupID) const = 0;

    /// The group and its count, changed or not.
    engine::Signal<int, int> onGroupObserverChange;
};

/// The single-player registry of fight objects by camp, group and place. It forgets them all when a scene has been
/// destroyed; the networked game keeps its own (`LAN::CLanFightObjGroup`) on the same registry template.
class CFightObjSystem final : public IFightObjSystem, public BaseCore::IEventExecuteSink {
public:
    bool Create() override;
    void Release() override;
    void AddFightObj(IFightObj* pFightObj) override;
    void RemoveFightObj(IFightObj* pFightObj) override;
    List GetAll() const override;
    List GetByCampList(const std::vector<int>& listCamp) const override;
    List GetNear(engine::Vec2 v2At, float fRadius, const std::vector<int>* pCamps = nullptr) const override;
    void FireGroupMsg(IFightObj::eFightObjGroupMsg eMsg, IFightObj* pSource) override;
    List GetByGroup(int nGroupID) const override;
    void AddGroupObserver(int nGroupID, engine::Uid UID) override;
    void RemoveGroupObserver(int nGroupID, engine::Uid UID) override;
    int GetGroupObserverCount(int nGroupID) const override;
    std::vector<engine::Uid> GetGroupObserverList(int nGroupID) const override;

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    /// A member of the camp, where it stood and the square that holds it; one that is gone is in no square.
    struct sPlace {
        engine::Ref<IFightObj> pFightObj;
        engine::Vec2 v2At;
        std::uint64_t nSquare = 0;
        bool bMapped = false;
    };
    /// Where the fight objects of a camp stood at the first search for the camp in a frame, in squares of the map.
    struct sPlaces {
        std::int64_t nFrame = -1;
        /// One for each member, in the camp's order.
        std::vector<sPlace> listObj;
        /// The indexes into that list of those in each square, in no order.
        std::unordered_map<std::uint64_t, std::vector<int>> dicSquare;
    };

    void Clear();
    const sPlaces& Places(int nCampID, const std::vector<engine::Ref<IFightObj>>& listMember) const;
    /// Maps the members anew, from an empty map.
    static void MapAll(sPlaces& places, const std::vector<engine::Ref<IFightObj>>& listMember);
    /// Moves those who have left their square, when the members are those of the map, in the same order.
    static void MapMoves(sPlaces& places, const std::vector<engine::Ref<IFightObj>>& listMember);
    /// Appends those of the camp that may stand within reach of the place, in the camp's order.
    void AppendNear(List& list, int nCampID, const std::vector<engine::Ref<IFightObj>>& listMember, engine::Vec2 v2At,
                    float fReach) const;

    TFightRegistry<IFightObj> m_registry{onGroupObserverChange};
    /// By camp, built when a search first asks for the camp in a frame. A camp that has left keeps its last map until
    /// the scene is destroyed, out of reach, since a search walks only the camps that are still registered.
    mutable std::map<int, sPlaces> m_dicPlaces;
};

/// The three services of combat. Each is null once released.
class IFightSystem : public IGameSubsystem {
public:
    /// The warnings on the ground, the floating texts and screen effects, and the registry of fighters; the system
    /// owns each of them.
    virtual IIndicatorSystem* indicatorSystem() const = 0;
    virtual IFightUISystem* fightUISystem() const = 0;
    virtual IFightObjSystem* fightObjSystem() const = 0;
};

/// The running FightSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IFightSystem`'s.
class CFightSystem final : public IFightSystem {
public:
    bool Create() override;
    void Release() override;

    IIndicatorSystem* indicatorSystem() const override { return m_pIndicatorSystem.Get(); }
    IFightUISystem* fightUISystem() const override { return m_pFightUISystem.Get(); }
    IFightObjSystem* fightObjSystem() const override { return m_pFightObjSystem.Get(); }

private:
    engine::Owned<IIndicatorSystem> m_pIndicatorSystem;
    engine::Owned<IFightUISystem> m_pFightUISystem;
    engine::Owned<IFightObjSystem> m_pFightObjSystem;
};

/// Null outside the game world.
IFightObjSystem* FindFightObjSystem();
