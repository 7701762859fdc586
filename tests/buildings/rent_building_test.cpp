/*
 * Checks the rent that guest rooms and inns pay into the player's bag when the clock crosses the
 * morning. A test puts up the building, sets its furniture and worker, enters a scene so that
 * there is a player to pay, and then lets one tick cross the morning. The coins in the bag show
 * the sum, and the notices caught by the event log show which buildings reported it.
 */
#include "building_test.h"

#include "buildings/staff/rent_system.h"
#include "combat/entity.h"
#include "core/clock_listeners.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/scene/scenes.h"
#include "support/game/event_log.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "world/game_scene_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Room number under which the inn's furniture is set; furniture placed here must raise the inn's
// rent.
constexpr int kInnRoom = 2;

class RentBuilding : public BuildingTest {
protected:
    /// A scene whose player has no coins, so that the morning's rent shows in the bag.
    void StandInTheShelter() {
        ProvideYaml("rent_yard.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 101}}
  Player: {CEntity: {nCustomID: 1}})");
        ASSERT_TRUE(engine::Scenes::Load("rent_yard"));
        game.Step();
        CGameSceneMgr::SetCharacterEntity(engine::Scenes::FindNode("Player")->Get<CEntity>());
    }
    /// The descriptions of the rent notices among the cards posted; other systems post theirs each morning too.
    static std::vector<std::string> RentNotices(const CEventLog& log) {
        std::vector<std::string> listDesc;
        for (const auto& payload : log.listPayload) {
            const auto* pNotice = payload.Get<eMSG::sNotify_Add>();
            // Payloads of another type give null, and the title tells rent notices from the other
            // cards.
            if (pNotice && pNotice->szName == Tr(4351)) listDesc.push_back(pNotice->szDesc);
        }
        return listDesc;
    }
    static int Coins() { return Systems().containerSystem->GetZCoinNum(kPlayer); }
    static void Morning() {
        // Stops one tick short, so that an ordinary tick crosses the morning.
        JumpToBeforeMorning(1);
        Tick();
    }
};

TEST_F(RentBuilding, PaysEachMorningForTheRoomItsFurnitureAndItsWorker) {
    StandInTheShelter();
    const int nRoom = Build(kGuestRoom, 1);
    const int nInn = Build(kInn, 2);
    Staff(nInn, kAttendant);
    Systems().rentSystem->SetFurnitureID(kInnRoom, 1, kBed);
    Systems().rentSystem->SetFurnitureID(kInnRoom, 2, kLantern);
    const CEventLog log({eMSG::Notify_Add});

    Morning();

    // 20, and 1.5 x (50 + 12 + 8).
    EXPECT_EQ(Coins(), 20 + 105);
    const std::string& szHome = FindConfig<sSceneConfig>(kHome)->szStringName;
    // The order counts here: the inn reports first, although the guest room was built before it.
    EXPECT_THAT(RentNotices(log),
                ElementsAre(Tr(5084, szHome, FindConfig<sBuildingConfig>(kInn)->szStringName, 105),
                            Tr(5084, szHome, FindConfig<sBuildingConfig>(kGuestRoom)->szStringName, 20)));
    EXPECT_FALSE(buildings().IsWorking(nRoom));

    Tick(100);
    EXPECT_EQ(Coins(), 125) << "once a morning";
    // The attendant's 1.5 still counted on the first morning, which left him unpaid. The second
    // therefore brings the plain 50 + 12 + 8 = 70, next to the 20 of the guest room.
    Morning();
    EXPECT_EQ(Coins(), 125 + 20 + 70) << "the attendant has not been paid today";
}

TEST_F(RentBuilding, IsPaidOnceForAJumpOverManyNightsAndNotForADayToDayJump) {
    StandInTheShelter();
    Build(kGuestRoom);
    // Three mornings lie inside this jump, yet it starts and ends at the same time of day, and
    // that pays nothing.
    clock().AddGameTime(3 * kSecondsPerDay);
    EXPECT_EQ(Coins(), 0) << "from one afternoon to another";
    JumpToBeforeMorning(1);
    // The extra 60 seconds carry the end past the morning; five whole days alone would land just
    // before it again.
    clock().AddGameTime(5 * kSecondsPerDay + 60);
    EXPECT_EQ(Coins(), 20);
}

// An unbound door still earns, but says nothing; with no scene there is nobody to pay.
TEST_F(RentBuilding, PaysAwayFromItsPointWithoutANotice) {
    StandInTheShelter();
    const int nRoom = Build(kGuestRoom);
    buildings().UnBindBuilding(nRoom);
    const CEventLog log({eMSG::Notify_Add});
    Morning();
    EXPECT_EQ(Coins(), 20);
    EXPECT_THAT(RentNotices(log), IsEmpty());
}

TEST_F(RentBuilding, GoesOnPayingForItsFurnitureAfterTheGameComesBack) {
    const int nInn = Build(kInn);
    Systems().rentSystem->SetFurnitureID(kInnRoom, 1, kLantern);
    SaveAndComeBack();
    // The scene is entered after coming back, since rent needs a player present at the morning.
    StandInTheShelter();
    Staff(nInn, kAttendant);
    Morning();
    EXPECT_EQ(Coins(), 87) << "1.5 x (50 + 8)";
}

TEST_F(RentBuilding, PaysNobodyOutsideAScene) {
    Build(kGuestRoom);
    Morning();
    EXPECT_EQ(Coins(), 0);
}

// The percent multiplies first: 20 percent on 50 is 60, where 1.2 x 50 in float would round up to 61. A talent
// that is not a number ends the sum.
TEST_F(RentBuilding, RaisesTheRentByTheWorkersTalentsRoundedUp) {
    AddTableRows(eGameConfigType::Unit, "Id,Name_Text,Desc_Text,AvatarID,Class\n1098,阿福,,25,3\n1097,阿禄,,25,3");
    AddTableRows(eGameConfigType::Worker, "Id,Enum,Price,Talent\n1098,5,15,1898=1+1897=1+1896=1\n1097,5,15,1896=1");
    AddTableRows(eGameConfigType::Talent,
                 "Id,Level,Name_Text,OperateProperty,OperateParam\n"
                 "1898,1,待客,202,20\n1897,1,待客,202,many\n1896,1,待客,202,1");
    StandInTheShelter();
    const int nInn = Build(kInn);
    Staff(nInn, 1098);
    Morning();
    // The sum stops at the second talent, so the third one's 1 percent is left out. With it, 21
    // percent on 50 would be 60.5, rounded up to 61.
    EXPECT_EQ(Coins(), 60);

    // The first worker leaves, so that his 20 percent does not count in the second sum: 62 and
    // 0.62 make 62.62, paid as 63.
    buildings().RemoveWorker(nInn, 1098);
    Staff(nInn, 1097);
    Systems().rentSystem->SetFurnitureID(kInnRoom, 1, kBed);
    Morning();
    EXPECT_EQ(Coins(), 60 + 63) << "1 percent of 62 is rounded up";
}

}  // namespace
