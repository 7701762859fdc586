#include "app/game_systems.h"

#include "ai/creatures/hire_system.h"
#include "buildings/building_system.h"
#include "buildings/staff/boxing_system.h"
#include "buildings/staff/hunt_system.h"
#include "buildings/staff/rent_system.h"
#include "buildings/staff/sale_system.h"
#include "buildings/staff/worker_system.h"
#include "buildings/trade/exchange_system.h"
#include "combat/buffs/buff_system.h"
#include "combat/entity_system.h"
#include "combat/fight/fight_system.h"
#include "combat/fight/kill_count_system.h"
#include "combat/properties/property_system.h"
#include "combat/talents/talent_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material_system.h"
#include "items/refits/refit_system.h"
#include "lan/lan_save_system.h"
#include "online/pay_system.h"
#include "online/steam_oss_system.h"
#include "player/avatar/avatar_system.h"
#include "player/character_system.h"
#include "story/fsm/fsm_system.h"
#include "story/fsm/fsm_trigger_system.h"
#include "story/tasks/daily_information.h"
#include "story/tasks/new_player_guide.h"
#include "story/tasks/talks.h"
#include "story/tasks/task_system.h"
#include "ui/tips/notify_system.h"
#include "ui/tips/tips_system.h"
#include "world/clock/clock_system.h"
#include "world/scene_system.h"

namespace {

using S = sGameSystems;
constexpr int kNotSaved = sGameSystemEntry::kNotSaved;

template <class Class, auto getter>
sGameSystemEntry System(int nSaveOrder) {
    return {nSaveOrder, &ConstructSystem<Class, getter>};
}

}  // namespace

// The number is the system's place in saving and loading.
std::vector<sGameSystemEntry> GameSystemList() {
    return {
        // Hands out the unique ids of entities and items.
        System<CEntitySystem, &S::entitySystem>(kNotSaved),
        // The states of the scenes' state machines.
        System<CFSMSystem, &S::FSMSystem>(1),
        // The saved properties of persistent characters.
        System<CPropertySystem, &S::propertySystem>(2),
        // Item instances. It loads before everything that refers to items.
        System<CMaterialSystem, &S::materialSystem>(3),
        // Bags, wallets and the other containers.
        System<CContainerSystem, &S::containerSystem>(4),
        // Game time, day and night.
        System<CClockSystem, &S::clockSystem>(5),
        // The saved buffs of persistent characters.
        System<CBuffSystem, &S::buffSystem>(6),
        // Floating tips, message boxes and speech bubbles.
        System<CTipsSystem, &S::tipsSystem>(kNotSaved),
        // The merchants' offers.
        System<CExchangeSystem, &S::exchangeSystem>(7),
        // Travel between scenes. It loads after tasks and talks, although it is created before them.
        System<CSceneSystem, &S::sceneSystem>(13),
        // Hits and their display.
        System<CFightSystem, &S::fightSystem>(kNotSaved),
        // Accepted, tracked and finished tasks.
        System<CTaskSystem, &S::taskSystem>(8),
        // Teammates, shortcuts and mounts.
        System<CCharacterSystem, &S::characterSystem>(9),
        // Baited traps.
        System<CHuntSystem, &S::huntSystem>(10),
        // Finished talks.
        System<CTalkSystem, &S::talkSystem>(11),
        // Workers and their pay.
        System<CWorkerSystem, &S::workerSystem>(12),
        // Paper dolls.
        System<CAvatarSystem, &S::avatarSystem>(kNotSaved),
        // The new player's guide.
        System<CNewGuideSystem, &S::newGuideSystem>(14),
        // What characters wear and hold.
        System<CEquipmentSystem, &S::equipmentSystem>(kNotSaved),
        // The game-time triggers of the state machines.
        System<CFSMTriggerSystem, &S::fsmTriggerSystem>(15),
        // Mercenaries.
        System<CHireSystem, &S::hireSystem>(16),
        // Talent levels.
        System<CTalentSystem, &S::talentSystem>(17),
        // The day's news.
        System<CInformationSystem, &S::informationSystem>(18),
        // The goods on sale at home.
        System<CSaleSystem, &S::saleSystem>(kNotSaved),
        // Tournaments.
        System<CBoxingSystem, &S::boxingSystem>(19),
        // Notifications.
        System<CNotifySystem, &S::notifySystem>(kNotSaved),
        // Buildings and their production.
        System<CBuildingSystem, &S::buildingSystem>(20),
        // What happens each morning.
        System<CDailySystem, &S::dailySystem>(21),
        // Diamonds.
        System<CPaySystem, &S::paySystem>(kNotSaved),
        // The parts fitted to weapons.
        System<CRefitSystem, &S::refitSystem>(22),
        // Rented rooms and their furniture.
        System<CRentSystem, &S::rentSystem>(23),
        // What two players have cleared since the morning.
        System<CLanSaveSystem, &S::lanSaveSystem>(24),
        // The hunters' daily outing.
        System<CHunterSystem, &S::hunterSystem>(25),
        // Milestone reports.
        System<CSteamOSSSystem, &S::steamOSSSystem>(26),
        // Bosses killed.
        System<CKillCountSystem, &S::killCountSystem>(27),
    };
}
