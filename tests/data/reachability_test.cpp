/*
 * Walks the whole game world from the home scene with an empty bag and checks that what the tables
 * and scenes ask for can be had. ReadScene builds each scene once and reduces it to an sPlace of
 * plain ids. World then repeats its steps of travelling, gathering, building, trading, growing and
 * doing tasks until no new item, building or scene turns up. The Reachability tests compare the
 * finished sets with recipes, prices, tools, slots and creature templates. Amounts, chances and
 * time are left out: what can be had once counts as available without limit.
 */
#include <fmt/ranges.h>

#include "action_gifts.h"
#include "ai/ai_fsm.h"
#include "ai/creatures/robber.h"
#include "combat/entity.h"
#include "core/prefab_template_pool.h"
#include "data/tables/building_config.h"
#include "data/tables/crafting_config.h"
#include "data/tables/drop_config.h"
#include "data/tables/equipment_config.h"
#include "data/tables/production_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/task_config.h"
#include "data/tables/trade_config.h"
#include "data/tables/unit_config.h"
#include "engine/assets/asset_bundle.h"
#include "engine/base/strings.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "items/use/method_invoker.h"
#include "story/functions/activity_window_functions.h"
#include "story/functions/economy_functions.h"
#include "story/functions/trade_functions.h"
#include "story/functions/world_functions.h"
#include "story/setpieces/building_points.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "windows/world/world_map_point.h"
#include "world/points/operate_point.h"

namespace {

using namespace testing;
using Condition = sConditionConfig::eConditionType;

// The attack kinds run from 1 up to and including this number.
constexpr int kAttackKinds = 7;

/// Something that a place gives once what it takes is had: a tool from its list, and what its condition asks for.
struct sSource {
    // Any one of these tools is enough, and an empty list means that no tool is needed.
    std::vector<int> listTool;
    int nCondition = 0;
    std::vector<int> listItem;
};

/// What one place offers and asks for, read from its scene as built, hidden parts and template pools included.
struct sPlace {
    std::vector<sSource> listSource;
    // Building ids that some site in this place accepts; a building without a site in a reached
    // place cannot be built.
    std::set<int> setBuilding;
    std::set<int> setExchangeGroup;
    std::set<int> setRecoveryGroup;
    std::set<int> setWayOut;
    // Serves the check of what is asked for. Gathering goes by the condition kept in each sSource
    // instead.
    std::set<int> setCondition;
    std::set<int> setBait;
    /// Machine class and unit of each creature.
    std::set<std::pair<std::string, int>> setCreature;
};

// Takes each item the drop may give, whatever its chance or amount. An unknown drop id gives an
// empty list.
std::vector<int> ItemsOfDrop(int nDropID) {
    std::vector<int> listItem;
    if (const auto pDrop = Table<CDropConfigLoader>().GetConfig(nDropID)) {
        for (const auto& node : pDrop->listDrop) listItem.push_back(node.nMaterialID);
    }
    return listItem;
}

// Joins the items of all the choices in the group, since the player can come back until each has
// been rolled.
std::vector<int> ItemsOfRandomDrop(int nGroupID) {
    std::vector<int> listItem;
    if (const auto pGroup = Table<CDropRandomConfigLoader>().GetDropGroup(nGroupID)) {
        for (const auto& pChoice : pGroup->listConfig) {
            for (const auto& [nItem, nCount] : pChoice->dicDrop) listItem.push_back(nItem);
        }
    }
    return listItem;
}

// An empty name means that the node has no machine, and the callers then do not treat it as a
// creature.
std::string MachineOf(const engine::Node& node) {
    const CAIFSM* pMachine = node.Get<CAIFSM>();
    return pMachine ? pMachine->GetClass().name : std::string();
}

// Gives 0 for a node without an entity, the same value that the creature test accepts as having no
// unit.
int UnitOf(const engine::Node& node) {
    const CEntity* pEntity = node.Get<CEntity>();
    return pEntity ? pEntity->nConfigID : 0;
}

// Adds what this node offers and asks for to the place, then goes down into its children. A
// point's tools and condition apply to the drops on its own node and are not handed down, so a
// drop on a child node counts as free unless the child has a point of its own.
void ReadNode(const engine::Node& node, sPlace& place) {
    const COperatePoint* pPoint = node.Get<COperatePoint>();
    // Records the source even when its list of items is empty, so the test of tools still sees a
    // point whose drop id is unknown.
    const auto give = [&](std::vector<int> listItem) {
        sSource source{.listItem = std::move(listItem)};
        if (pPoint) {
            source.listTool = pPoint->listToolID;
            source.nCondition = pPoint->nConditionOperate;
        }
        place.listSource.push_back(std::move(source));
    };
    if (pPoint) place.setCondition.insert(pPoint->nConditionOperate);
    for (const auto* pDrop : node.GetAll<CFSMFunction_AutoDrop_ID>()) give(ItemsOfDrop(pDrop->m_nDropID));
    for (const auto* pDrop : node.GetAll<CFSMFunction_Drop2Container_ID>()) give(ItemsOfDrop(pDrop->m_nDropID));
    for (const auto* pDrop : node.GetAll<CFSMFunction_AutoDropRandom_ID>()) give(ItemsOfRandomDrop(pDrop->m_nDropID));
    for (const auto* pChange : node.GetAll<CFSMFunction_ChangeMaterialNum>()) {
        // The same function also takes items away with a negative number, which is no source.
        if (pChange->m_nChangeNum > 0) give({pChange->m_nMaterielID});
    }
    for (const auto* pGive : node.GetAll<CFSMFunction_SetMaterial2Character>()) give({pGive->m_nMaterialID});
    for (const auto* pShop : node.GetAll<CFSMFunction_OpenUI_Exchange>())
        place.setExchangeGroup.insert(pShop->m_nGroupID);
    for (const auto* pGift : node.GetAll<CFSMFunction_ExchangeFree>())
        place.setExchangeGroup.insert(pGift->m_nExchangeGroupID);
    for (const auto* pBuyer : node.GetAll<CFSMFunction_OpenUI_Recovery>())
        place.setRecoveryGroup.insert(pBuyer->m_nRecoveryGroupID);
    for (const auto* pSite : node.GetAll<CFSMSpecialFunction_Building>())
        place.setBuilding.insert(pSite->m_listConfigID.begin(), pSite->m_listConfigID.end());
    for (const auto* pSite : node.GetAll<CFSMFunction_AddBuilding>()) place.setBuilding.insert(pSite->m_nConfigID);
    for (const auto* pDoor : node.GetAll<CFSMFunction_GoOutScene>()) place.setWayOut.insert(pDoor->m_nSceneID);
    for (const auto* pAsk : node.GetAll<CFSMFunction_ConditionWithoutWnd>())
        place.setCondition.insert(pAsk->m_nConditionID);
    for (const auto* pAsk : node.GetAll<CFSMFunction_ConditionSelect>())
        place.setCondition.insert(pAsk->m_nConditionID);
    for (const auto* pAsk : node.GetAll<CFSMFunction_OpenUI_ConditionWnd>())
        place.setCondition.insert({pAsk->nConditionID, pAsk->nSecConditionID});
    for (const auto* pToll : node.GetAll<CAIData_JieFei>()) place.setCondition.insert(pToll->Custom_nConditionID);
    for (const auto* pSnare : node.GetAll<CFSMFunction_Hunt_Place>())
        place.setBait.insert(pSnare->m_listBait.begin(), pSnare->m_listBait.end());
    if (const std::string szMachine = MachineOf(node); !szMachine.empty()) {
        // The creature is recorded even when its unit has no row in the table; just its loot is
        // left out then.
        place.setCreature.emplace(szMachine, UnitOf(node));
        if (const auto pUnit = FindConfig<sUnitConfig>(UnitOf(node))) give(ItemsOfDrop(pUnit->nDropID));
    }
    for (const engine::Node* pChild : node.Children()) ReadNode(*pChild, place);
}

/// Null for a scene that has no file.
std::optional<sPlace> ReadScene(const std::string& szScene) {
    const auto document = engine::LoadAsset<engine::DataAsset>(szScene + std::string(engine::kSceneEnding));
    if (!document) return std::nullopt;
    // The scene is really built, so that the components can be read with their final values.
    engine::Node& root = engine::BuildDocument(document->data, szScene);
    sPlace place;
    ReadNode(root, place);
    // The place holds copies of ids and names and nothing that points into the nodes, so the scene
    // can be freed at once. Without this, all the scenes would be in memory together.
    root.DestroyNow();
    engine::FreeRetired();
    return place;
}

std::string SceneName(const sSceneConfig& scene) {
    const std::string& szFile = scene.szVantorScene;
    // Cuts off the last ending, so yard.scene becomes yard. A name without a dot stays whole,
    // because substr then gets npos as its length.
    return szFile.substr(0, szFile.rfind('.'));
}

std::string NameOf(int nItem) {
    const auto pItem = FindConfig<sMaterialConfig>(nItem);
    // Used in failure messages, so it has to cope with an id that no table knows.
    return pItem ? fmt::format("{} {}", nItem, pItem->szStringName) : fmt::format("{} (no such item)", nItem);
}

/// The world as a player can come to own it: walked from home and an empty bag until nothing new turns up.
class World {
public:
    // Does all the work, so the object is complete once built. The map pins and the places are
    // read first because the steps depend on them, and they stay fixed from then on.
    World() {
        ReadWorldMap();
        for (const auto& pScene : Table<CSceneConfigLoader>().GetAllConfig()) {
            std::optional<sPlace> place = ReadScene(SceneName(*pScene));
            if (place) {
                // A scene without a file can still count as reached, but it offers nothing.
                m_dicPlace.emplace(pScene->nID, std::move(*place));
            } else {
                listMissingScene.push_back(SceneName(*pScene));
            }
        }
        m_setScene.insert(kHome);
        // No step takes back anything gained, so the loop ends when a full pass leaves the total
        // unchanged. Home is already in the set, which makes the first comparison differ from 0.
        // The order of the steps affects how many passes are needed, not what is found.
        for (std::size_t nBefore = 0; nBefore != Size();) {
            nBefore = Size();
            Travel();
            Gather();
            BuildAndMake();
            Trade();
            GrowAndWork();
            DoTasks();
        }
    }

    // An id of 0 means that nothing is asked for, so it is always had.
    bool Has(int nItem) const { return nItem == 0 || setItem.contains(nItem); }
    bool HasScene(int nScene) const { return m_setScene.contains(nScene); }
    bool CanBuild(int nBuilding) const { return setBuilding.contains(nBuilding); }

    /// The items of a condition group that the player must hold; the rest of the group is judged by Met.
    std::vector<int> ItemsAskedBy(int nCondition) const {
        std::vector<int> listItem;
        for (const auto& pRow : RowsOf(nCondition)) {
            if (pRow->eType == Condition::Materiel) listItem.push_back(*engine::ParseInt(pRow->szParam_1));
        }
        return listItem;
    }

    // Judges whether a condition can be met at some time, not whether it holds now. Items must be
    // obtainable and scenes reached, while the other kinds of condition are taken as within the
    // player's power. An unknown group has no rows and is therefore met.
    bool Met(int nCondition) const {
        return std::ranges::all_of(RowsOf(nCondition), [&](const auto& pRow) {
            const int nParam = engine::ParseInt(pRow->szParam_1).value_or(0);
            switch (pRow->eType) {
                case Condition::Materiel: return Has(nParam);
                case Condition::SceneOwn:
                case Condition::SceneShow:
                case Condition::SceneArrive: return HasScene(nParam);
                default: return true;
            }
        });
    }

    /// Every place that can be reached, with what it holds.
    std::vector<const sPlace*> Places() const {
        // The pointers lead into m_dicPlace, which does not change after the scenes are read, so
        // they stay valid as long as the World does. The list is a snapshot: scenes reached while
        // a caller walks it appear in the next call.
        std::vector<const sPlace*> listPlace;
        for (const auto& [nScene, place] : m_dicPlace) {
            if (HasScene(nScene)) listPlace.push_back(&place);
        }
        return listPlace;
    }

    std::set<int> setItem;
    std::set<int> setBuilding;
    std::vector<std::string> listMissingScene;

private:
    // Returned by value, so that a missing group can be answered with an empty list.
    static ConfigList<sConditionConfig> RowsOf(int nCondition) {
        const auto pGroup = Table<CConditionConfigLoader>().GetConditionGroup(nCondition);
        return pGroup ? pGroup->listConfig : ConfigList<sConditionConfig>{};
    }

    // Has to count each set that the steps add to. If scenes were left out, a pass that did
    // nothing but open a new scene would end the walk too early.
    std::size_t Size() const { return setItem.size() + setBuilding.size() + m_setScene.size(); }

    void Add(const std::vector<int>& listItem) { setItem.insert(listItem.begin(), listItem.end()); }

    // A function of its own because a GoogleTest ASSERT returns from the function it stands in,
    // which a constructor does not allow.
    void ReadWorldMap() {
        engine::Node* pMap = engine::LoadTemplate("world_map.prefab");
        // Without the map no scene is pinned, and the walk goes on through doors and rented rooms
        // alone.
        ASSERT_NE(pMap, nullptr);
        for (const auto* pPin : pMap->GetAllInChildren<CWorldMapScenePoint>(engine::Inactive::Include))
            m_setPinned.insert(pPin->nSceneID);
    }

    // A scene opens in three ways: by a pin on the world map once its show condition is met, by a
    // way out of a place already reached, or by a building that stands for a rented room.
    void Travel() {
        for (const auto& pScene : Table<CSceneConfigLoader>().GetAllConfig()) {
            if (m_setPinned.contains(pScene->nID) && Met(pScene->nConditionShow)) m_setScene.insert(pScene->nID);
        }
        // Places returns a finished list, so adding to m_setScene inside this loop does not
        // disturb it.
        for (const sPlace* pPlace : Places()) m_setScene.insert(pPlace->setWayOut.begin(), pPlace->setWayOut.end());
        for (const auto& pRoom : Table<CRentConfigLoader>().GetAllConfig()) {
            for (const auto& pBuilding : Table<CBuildingConfigLoader>().GetAllConfig()) {
                // The building names its room as text in szParam: room 3 is matched by 3 and not
                // by 03.
                if (CanBuild(pBuilding->nID) && pBuilding->szParam == std::to_string(pRoom->nID))
                    m_setScene.insert(pRoom->nBindScene);
            }
        }
    }

    void Gather() {
        for (const sPlace* pPlace : Places()) {
            for (const sSource& source : pPlace->listSource) {
                // One obtainable tool from the list will do, and the condition must be met as
                // well.
                const bool bTool = source.listTool.empty() ||
                                   std::ranges::any_of(source.listTool, [&](int nTool) { return Has(nTool); });
                if (bTool && Met(source.nCondition)) Add(source.listItem);
            }
        }
    }

    // Buildings come first so that recipes made in a new building already count in the same pass.
    void BuildAndMake() {
        std::set<int> setSite;
        for (const sPlace* pPlace : Places()) setSite.insert(pPlace->setBuilding.begin(), pPlace->setBuilding.end());
        for (const auto& pBuilding : Table<CBuildingConfigLoader>().GetAllConfig()) {
            // A site in a reached place, the price and the blueprint are all needed; a blueprint
            // of 0 passes through Has.
            if (setSite.contains(pBuilding->nID) && Met(pBuilding->nCondition) && Has(pBuilding->nDependenBlueprint))
                setBuilding.insert(pBuilding->nID);
        }
        for (const auto& pRecipe : Table<CMakeConfigLoader>().GetAllConfig()) {
            const auto pItem = FindConfig<sMaterialConfig>(pRecipe->nMaterialID);
            if (!pItem || !CanBuild(pRecipe->nBuildingID) || !Has(pRecipe->nDependentPart)) continue;
            if (!Has(pItem->nDependBlueprint)) continue;
            if (std::ranges::all_of(pRecipe->dicItems, [&](const auto& stack) { return Has(stack.first); }))
                setItem.insert(pRecipe->nMaterialID);
        }
        // Taking an item apart needs no building here, only the item itself.
        for (const auto& pDismantle : Table<CDismantleConfigLoader>().GetAllConfig()) {
            if (!Has(pDismantle->nMaterialID)) continue;
            for (const auto& [nItem, nCount] : pDismantle->dicMaterial) setItem.insert(nItem);
        }
    }

    void Trade() {
        for (const sPlace* pPlace : Places()) {
            for (const int nGroup : pPlace->setExchangeGroup) {
                for (const auto& pOffer : Table<CExchangeConfigLoader>().GetConfigListByGroupID(nGroup)) {
                    // An offer must both be shown and be affordable. Either condition may wait for
                    // a scene that is reached in a later pass.
                    if (Met(pOffer->nCondition_Show) && Met(pOffer->nCondition)) setItem.insert(pOffer->nMaterielID);
                }
            }
            for (const int nGroup : pPlace->setRecoveryGroup) {
                for (const auto& pWanted : Table<CRecoveryConfigLoader>().GetConfigList(nGroup)) {
                    // Coins come in once a buyer in a reached place wants something the player can
                    // have.
                    if (Has(pWanted->nMaterialID)) setItem.insert(kCoinMaterialID);
                }
            }
        }
        // Customers pay for what the stall sells.
        for (const auto& pBuilding : Table<CBuildingConfigLoader>().GetAllConfig()) {
            // A stall earns coins wherever it can be built, so no place is looked up for its
            // customers.
            if (!CanBuild(pBuilding->nID) || pBuilding->eClass != sBuildingConfig::eBuildingClass::Sale) continue;
            for (const auto& pGoods : Table<CBuildingSaleConfigLoader>().GetAllConfig()) {
                if (Has(pGoods->nMaterialID)) setItem.insert(kCoinMaterialID);
            }
        }
    }

    // Products need just their building. Crops, animals and ores need an obtainable input and any
    // building of the right class.
    void GrowAndWork() {
        for (const auto& pProduct : Table<CProduceConfigLoader>().GetAllConfig()) {
            if (CanBuild(pProduct->nBuildingID)) setItem.insert(pProduct->nMaterialID);
        }
        for (const auto& pCrop : Table<CFarmlandConfigLoader>().GetAllConfig()) {
            if (CanBuildKind(sBuildingConfig::eBuildingClass::Farmland) && Has(pCrop->nMaterialID))
                setItem.insert(pCrop->nMakeMaterialID);
        }
        for (const auto& pAnimal : Table<CAnimalConfigLoader>().GetAllConfig()) {
            if (CanBuildKind(sBuildingConfig::eBuildingClass::Breed) && Has(pAnimal->nID))
                setItem.insert(pAnimal->nProductID);
        }
        for (const auto& pOre : Table<CFurnaceConfigLoader>().GetAllConfig()) {
            if (CanBuildKind(sBuildingConfig::eBuildingClass::Furnace) && Has(pOre->nMaterialID))
                setItem.insert({pOre->pItem_1.nID, pOre->pItem_2.nID});
        }
        // Clears an id of 0 that a row may have brought in, as it names no item. Has answers for 0
        // without the set, and the tests that walk setItem should not meet it.
        setItem.erase(0);
    }

    bool CanBuildKind(sBuildingConfig::eBuildingClass eClass) const {
        return std::ranges::any_of(setBuilding, [&](int nBuilding) {
            const auto pBuilding = FindConfig<sBuildingConfig>(nBuilding);
            return pBuilding && pBuilding->eClass == eClass;
        });
    }

    /// A task that can be taken gives what its taking gives, and one that can be finished pays its reward.
    void DoTasks() {
        for (const auto& pTask : Table<CTaskConfigLoader>().GetAllConfig()) {
            if (!Met(pTask->nAcceptCondition)) continue;
            for (const int nItem : ItemsTheActionsGive(pTask->nAcceptAction)) setItem.insert(nItem);
            // A reward needs both conditions met, as a task that cannot be taken cannot be
            // finished. The task's triggers are not judged here; the first test looks at them.
            if (!Met(pTask->nFinishCondition)) continue;
            for (const int nItem : ItemsTheActionsGive(pTask->nFinishAction)) setItem.insert(nItem);
        }
        // ItemsTheActionsGive turns a parameter that is not a number into 0, which is no item.
        setItem.erase(0);
    }

    // Keyed by scene id, with an entry for each scene that has a file.
    std::map<int, sPlace> m_dicPlace;
    std::set<int> m_setPinned;
    // May hold scenes without an entry in m_dicPlace, since a way out or a rented room can lead to
    // a scene that has no file.
    std::set<int> m_setScene;
};

/// The walk is made once for all the tests, on the packed content.
class Reachability : public GameTest {
protected:
    Reachability() : world() {
        // A scene without a file is reported in the output and does not fail the test.
        for (const std::string& szScene : world.listMissingScene)
            std::cout << "[ skipped  ] " << szScene << " has no scene file yet\n";
    }

    /// Names each item that someone asks for and that cannot be had.
    void Ask(std::string_view szWho, int nItem) {
        // Collects the fault instead of failing at once, so that one run shows the full list.
        if (nItem != 0 && !world.Has(nItem)) listFault.push_back(fmt::format("{} asks for {}", szWho, NameOf(nItem)));
    }
    void AskCondition(std::string_view szWho, int nCondition) {
        for (const int nItem : world.ItemsAskedBy(nCondition)) Ask(szWho, nItem);
    }

    // The base class is constructed before this member, so the game is set up when the walk
    // begins.
    World world;
    std::vector<std::string> listFault;
};

// Goes through whatever can ask for an item and gathers the wishes that cannot be fulfilled.
// Recipes, buildings and tasks are checked in full, while snares, conditions and offers are
// checked just for places that can be reached.
TEST_F(Reachability, EverythingThatIsAskedForCanBeHad) {
    for (const auto& pRecipe : Table<CMakeConfigLoader>().GetAllConfig()) {
        const std::string szWho = fmt::format("the recipe of {}", NameOf(pRecipe->nMaterialID));
        for (const auto& [nItem, nCount] : pRecipe->dicItems) Ask(szWho, nItem);
        Ask(szWho, pRecipe->nDependentPart);
        if (const auto pItem = FindConfig<sMaterialConfig>(pRecipe->nMaterialID)) Ask(szWho, pItem->nDependBlueprint);
    }
    for (const auto& pBuilding : Table<CBuildingConfigLoader>().GetAllConfig()) {
        const std::string szWho = fmt::format("building {} {}", pBuilding->nID, pBuilding->szStringName);
        AskCondition(szWho, pBuilding->nCondition);
        Ask(szWho, pBuilding->nDependenBlueprint);
        Ask(szWho, pBuilding->nFuelMaterialID);
    }
    for (const auto& pTask : Table<CTaskConfigLoader>().GetAllConfig()) {
        const std::string szWho = fmt::format("task {}", pTask->nID);
        AskCondition(szWho, pTask->nAcceptCondition);
        AskCondition(szWho, pTask->nFinishCondition);
        for (const int nTrigger : pTask->listTrigger) {
            const auto pTrigger = FindConfig<sTaskTriggerConfig>(nTrigger);
            using Trigger = sTaskTriggerConfig::eTaskTriggerType;
            // Of the trigger kinds, these three have an item id as their first parameter; for the
            // others the number must not be looked up as an item.
            if (!pTrigger || (pTrigger->eType != Trigger::Material && pTrigger->eType != Trigger::Make &&
                              pTrigger->eType != Trigger::Equiped))
                continue;
            Ask(fmt::format("{}, trigger {}", szWho, nTrigger), engine::ParseInt(pTrigger->szParam_1).value_or(0));
        }
    }
    for (const auto& pBait : Table<CBaitConfigLoader>().GetAllConfig()) Ask("the bait table", pBait->nID);
    for (const auto& pCrop : Table<CFarmlandConfigLoader>().GetAllConfig()) Ask("the field", pCrop->nMaterialID);
    for (const auto& pAnimal : Table<CAnimalConfigLoader>().GetAllConfig()) Ask("the pen", pAnimal->nID);
    for (const sPlace* pPlace : world.Places()) {
        for (const int nBait : pPlace->setBait) Ask("a snare", nBait);
        // Names the condition and not the place, so the same condition in several places gives
        // equal lines, which are merged below.
        for (const int nCondition : pPlace->setCondition)
            AskCondition(fmt::format("condition {}", nCondition), nCondition);
        for (const int nGroup : pPlace->setExchangeGroup) {
            for (const auto& pOffer : Table<CExchangeConfigLoader>().GetConfigListByGroupID(nGroup))
                AskCondition(fmt::format("the price of offer {}", pOffer->nID), pOffer->nCondition);
        }
    }
    for (const auto& pWorker : Table<CWorkerConfigLoader>().GetAllConfig())
        AskCondition(fmt::format("worker {}", pWorker->nID), pWorker->nConditionId);
    // Ammunition matters only for a weapon that can be had; a weapon without any gives 0, which
    // Ask ignores.
    for (const int nItem : world.setItem) {
        if (const auto pWeapon = FindConfig<sEquipmentConfig>(nItem))
            Ask(fmt::format("the weapon {}", NameOf(nItem)), pWeapon->nAmmo);
    }
    // Sorting has to come first, because unique removes equal lines only where they stand next to
    // each other.
    std::ranges::sort(listFault);
    const auto [first, last] = std::ranges::unique(listFault);
    listFault.erase(first, last);
    EXPECT_THAT(listFault, IsEmpty()) << fmt::format("{}", fmt::join(listFault, "\n"));
}

TEST_F(Reachability, EveryItemCanBeHadInPlay) {
    // What an empty slot holds, and the experience that the party is paid in, are never had as items.
    std::set<int> setNotAnItem{kExperienceMaterialID};
    for (const auto& pDefault : Table<CDefaultWeaponConfigLoader>().GetAllConfig()) {
        // The same ids may fill several slots and characters, and the set keeps each of them once.
        for (const auto& [ePart, nItem] : pDefault->dicEquipment) setNotAnItem.insert(nItem);
    }
    for (const auto& pItem : Table<CMaterialConfigLoader>().GetAllConfig()) {
        if (!setNotAnItem.contains(pItem->nID))
            EXPECT_TRUE(world.Has(pItem->nID)) << NameOf(pItem->nID) << " cannot be had";
    }
}

TEST_F(Reachability, EveryWayOfWorkingAPointHasAToolThatCanBeHad) {
    for (const sPlace* pPlace : world.Places()) {
        // Judges the tools alone, whether or not the source's condition can be met or its list of
        // items is empty.
        for (const sSource& source : pPlace->listSource) {
            if (source.listTool.empty()) continue;
            EXPECT_TRUE(std::ranges::any_of(source.listTool, [&](int nTool) { return world.Has(nTool); }))
                << fmt::format("no tool of {} can be had", fmt::join(source.listTool, ", "));
        }
    }
}

TEST_F(Reachability, EveryBuildingKindCanBeBuilt) {
    for (const auto& pBuilding : Table<CBuildingConfigLoader>().GetAllConfig()) {
        EXPECT_TRUE(world.CanBuild(pBuilding->nID))
            << fmt::format("building {} {}: no reachable point takes it, or its price or blueprint cannot be had",
                           pBuilding->nID, pBuilding->szStringName);
    }
}

// First collects what the obtainable items cover, then compares it with what the game has room
// for. An item that exists but cannot be had does not help to fill a gap.
TEST_F(Reachability, ThereIsAnItemForEachAttackKindSlotRefitSlotAndUseEffect) {
    std::set<int> setAttack, setSlot;
    std::set<std::string> setRefitSlot, setEffect;
    for (const int nItem : world.setItem) {
        if (const auto pEquipment = FindConfig<sEquipmentConfig>(nItem)) {
            setAttack.insert(pEquipment->nAttackEnum);
            setSlot.insert(static_cast<int>(pEquipment->ePart));
        }
        if (const auto pItem = FindConfig<sMaterialConfig>(nItem)) {
            // One item may have several effects, and each of them counts.
            for (const auto& use : pItem->listUseFunc) setEffect.insert(use.szFuncName);
        }
    }
    for (int nAttack = 1; nAttack <= kAttackKinds; ++nAttack)
        EXPECT_TRUE(setAttack.contains(nAttack)) << "attack kind " << nAttack;
    using Part = sEquipmentConfig::eEquipPart;
    // End is the bound behind the last slot and no slot itself, so the loop stops before it.
    for (int nSlot = static_cast<int>(Part::Head); nSlot < static_cast<int>(Part::End); ++nSlot)
        EXPECT_TRUE(setSlot.contains(nSlot)) << "equipment slot " << nSlot;
    for (const auto& pRefit : Table<CRefitConfigLoader>().GetAllConfig()) {
        for (const auto& slot : pRefit->listNode) {
            // One obtainable part is enough for each refit slot; a slot with an empty list of
            // parts fails.
            EXPECT_TRUE(std::ranges::any_of(slot.listItems, [&](int nPart) { return world.Has(nPart); }))
                << fmt::format("the {} slot of {}", slot.szStringName, NameOf(pRefit->nMaterialID));
        }
    }
    for (const std::string_view szEffect : CMethodInvoker::MethodNames())
        EXPECT_TRUE(setEffect.contains(std::string(szEffect))) << "no item that can be had uses " << szEffect;
}

/// A creature's template, known in the scenes by its machine and its unit.
struct sKind {
    // The asset key without its ending, the form in which the hiring tables must name it to match.
    std::string szTemplate;
    // Has the same form as an entry of setCreature, so the two can be compared directly.
    std::pair<std::string, int> machineAndUnit;
};

// Finds the creatures among the packed templates by the folder their document came from. Templates
// without a state machine on the root node are left out, as the scenes list creatures by machine
// too.
std::vector<sKind> CreatureTemplates() {
    std::vector<sKind> listKind;
    for (const std::string& szKey : engine::ContentIndex()->Keys()) {
        if (!szKey.ends_with(".prefab")) continue;
        const auto pTemplate = engine::LoadAsset<engine::Template>(szKey);
        const auto& pFile = pTemplate->Document().place.file;
        // A template without a recorded source file cannot be placed in either folder and is
        // passed over.
        if (!pFile || (pFile->find("combat/creatures/") == std::string::npos &&
                       pFile->find("combat/allies/") == std::string::npos))
            continue;
        // A mind leaves some behaviours to the templates built on it, and is never placed as it is.
        if (szKey.ends_with("_mind.prefab")) continue;
        const engine::Node& root = pTemplate->Root();
        if (const std::string szMachine = MachineOf(root); !szMachine.empty())
            listKind.push_back({szKey.substr(0, szKey.rfind('.')), {szMachine, UnitOf(root)}});
    }
    return listKind;
}

/// The templates that the hiring tables clone by name.
std::set<std::string> HiredTemplates() {
    // Gear counts as well as hired hands, since an equipment row can name a template too.
    std::set<std::string> setName;
    for (const auto& pHire : Table<CHireConfigLoader>().GetAllConfig()) setName.insert(pHire->szPrefabTemplate);
    for (const auto& pEquipment : Table<CEquipmentConfigLoader>().GetAllConfig())
        setName.insert(pEquipment->szTemplateName);
    return setName;
}

// A creature kind passes when a reached place contains its machine and unit, or when a table hires
// its template by name. Templates that share both machine and unit cannot be told apart, so
// placing one of them covers the others.
TEST_F(Reachability, EveryCreatureKindLivesInAPlaceThatCanBeReached) {
    std::set<std::pair<std::string, int>> setLiving;
    for (const sPlace* pPlace : world.Places())
        setLiving.insert(pPlace->setCreature.begin(), pPlace->setCreature.end());
    const std::set<std::string> setHired = HiredTemplates();
    const std::vector<sKind> listKind = CreatureTemplates();
    // Guards against a renamed folder, which would leave the list empty and let the loop pass
    // unseen.
    EXPECT_GT(listKind.size(), 60u);
    for (const sKind& kind : listKind) {
        const int nUnit = kind.machineAndUnit.second;
        // Unit 0 is allowed, as UnitOf gives it for a template without an entity.
        EXPECT_TRUE(nUnit == 0 || FindConfig<sUnitConfig>(nUnit))
            << kind.szTemplate << " is unit " << nUnit << ", which the unit table lacks";
        EXPECT_TRUE(setLiving.contains(kind.machineAndUnit) || setHired.contains(kind.szTemplate))
            << fmt::format("{} ({}, unit {}) is placed, called up and hired nowhere that can be reached",
                           kind.szTemplate, kind.machineAndUnit.first, kind.machineAndUnit.second);
    }
}

}  // namespace
