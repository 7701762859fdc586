/*
 * Checks how hires are added, dismissed, announced, saved, loaded and forgotten when the game
 * world is left. Events are compared in the order of the calls, while listings and saved rows are
 * compared in id order. An event log records only what happens during its life, so where each test
 * creates it decides which events count. Save tests pass the records through a world structure and
 * leave and enter the game world before loading, so that nothing held in memory can stand in for
 * saved data.
 */
#include <gmock/gmock.h>

#include "ai/creatures/hire_system.h"
#include "core/client_global.h"
#include "data/tables/unit_config.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The expected listings rely on the order of the ids: club, then bow, then 2003, then 2005.
constexpr int kHireCrossbow = 2003;
constexpr int kHireRifle = 2005;
constexpr int kUnknown = 2999;  ///< Not in the hire table.

class HireSystem : public GameTest {
protected:
    HireSystem() { CClientGlobal::Instance().EnterGameWorld(); }

    static IHireSystem& hires() { return *Systems().hireSystem; }
    static std::vector<int> Hired() {
        std::vector<int> listID;
        for (const CHireSystemData* pData : hires().GetAllHireData()) listID.push_back(pData->nID());
        return listID;
    }
    // Reads each payload as a Hire_Add message, so the log must hold no other kind of event when
    // this is called.
    static std::vector<int> HireIDs(const CEventLog& log) {
        std::vector<int> listID;
        for (const engine::Any& payload : log.listPayload) listID.push_back(payload.Get<eMSG::sHire_Add>()->nHireID);
        return listID;
    }
    // Leaving the world first drops the hires in memory, so those listed afterwards come from the
    // given rows.
    static void Reload(const sDBGameWorld& world) {
        CClientGlobal::Instance().ExitGameWorld();
        CClientGlobal::Instance().EnterGameWorld();
        hires().LoadFromDB(world);
    }
};

TEST_F(HireSystem, HiresEachKnownIdOnceAndListsThemByIdAndSavesThemSo) {
    const CEventLog log({eMSG::Hire_Add, eMSG::Hire_Remove});

    EXPECT_TRUE(hires().AddHire(kHireCrossbow));
    EXPECT_TRUE(hires().AddHire(kHireClub));
    EXPECT_TRUE(hires().AddHire(kHireBow));
    EXPECT_FALSE(hires().AddHire(kHireBow)) << "already hired";
    EXPECT_FALSE(hires().AddHire(kUnknown)) << "no row";

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Hire_Add, eMSG::Hire_Add, eMSG::Hire_Add));
    // Hired as crossbow, club, bow and announced in that order, yet listed below as club, bow,
    // crossbow.
    EXPECT_THAT(HireIDs(log), ElementsAre(kHireCrossbow, kHireClub, kHireBow));
    EXPECT_THAT(Hired(), ElementsAre(kHireClub, kHireBow, kHireCrossbow));
    EXPECT_FALSE(hires().IsHire(kUnknown));
    EXPECT_EQ(hires().GetHireData(kUnknown), nullptr);
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(hires().GetHireData(kHireBow), nullptr);
    EXPECT_EQ(hires().GetHireData(kHireBow)->pConfig()->szPrefabTemplate, "hire_bow");

    sDBGameWorld world;
    hires().SaveToDB(world);
    EXPECT_THAT(world.list_Hire, ElementsAre(DDBContent::sDBNode_Hire{kHireClub}, DDBContent::sDBNode_Hire{kHireBow},
                                             DDBContent::sDBNode_Hire{kHireCrossbow}));
}

TEST_F(HireSystem, DismissesOnlyWhatIsHired) {
    hires().AddHire(kHireClub);
    // Created after the hire, so that its Hire_Add is not recorded.
    CEventLog log({eMSG::Hire_Add, eMSG::Hire_Remove});
    // Whoever hears of the dismissal finds the record already gone.
    std::vector<bool> listStillHired;
    // Runs while the event is being sent, so a false here shows that the record went before the
    // announcement.
    log.onEvent = [&] { listStillHired.push_back(hires().IsHire(kHireClub)); };

    // Of three calls only the second finds a hire: the bow was never taken on and the club is gone
    // by the third. One event is therefore expected.
    hires().RemoveHire(kHireBow);
    hires().RemoveHire(kHireClub);
    hires().RemoveHire(kHireClub);

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Hire_Remove));
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sHire_Remove>()->nHireID, kHireClub);
    EXPECT_THAT(listStillHired, ElementsAre(false));
    EXPECT_THAT(Hired(), IsEmpty());
}

TEST_F(HireSystem, LoadingHiresTheSavedIdsInRowOrderAndDropsThoseTheTableForgot) {
    sDBGameWorld world;
    // Four rows give two hires: the unknown id has no table row and the second rifle is a
    // duplicate. The events come as rifle, bow and the listing as bow, rifle.
    world.list_Hire = {{kHireRifle}, {kUnknown}, {kHireBow}, {kHireRifle}};
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    const CEventLog log({eMSG::Hire_Add});

    hires().LoadFromDB(world);

    EXPECT_THAT(HireIDs(log), ElementsAre(kHireRifle, kHireBow));
    EXPECT_THAT(Hired(), ElementsAre(kHireBow, kHireRifle));
    sDBGameWorld saved;
    hires().SaveToDB(saved);
    EXPECT_THAT(saved.list_Hire, ElementsAre(DDBContent::sDBNode_Hire{kHireBow}, DDBContent::sDBNode_Hire{kHireRifle}));
}

TEST_F(HireSystem, APlaceForTheFirstAppearanceLastsUntilClearedAndIsNotSaved) {
    // The three hires cover a place with a turn, neither, and a turn with the position left at its
    // default.
    hires().AddHire(kHireClub, {4, 5, 0}, {0, 0, 90});
    hires().AddHire(kHireBow);
    hires().AddHire(kHireCrossbow, {}, {0, 0, 30});
    CHireSystemData& club = *hires().GetHireData(kHireClub);

    EXPECT_TRUE(club.bHaveTempSpawnData());
    EXPECT_EQ(club.v3TempSpawnPos(), (engine::Vec3{4, 5, 0}));
    EXPECT_EQ(club.v3TempSpawnEulerAngle(), (engine::Vec3{0, 0, 90}));
    EXPECT_FALSE(hires().GetHireData(kHireBow)->bHaveTempSpawnData());
    EXPECT_TRUE(hires().GetHireData(kHireCrossbow)->bHaveTempSpawnData()) << "a turn alone counts";
    club.ClearTempSpawnData();
    EXPECT_FALSE(club.bHaveTempSpawnData());

    // The crossbow goes into the save with a place recorded, so its absence after loading shows
    // that the save does not carry it.
    hires().GetHireData(kHireCrossbow)->RecordTempSpawnData({1, 1, 0}, {});
    sDBGameWorld world;
    hires().SaveToDB(world);
    // Leaving the world drops the records, so the club reference taken above must not be used past
    // this point.
    Reload(world);
    EXPECT_THAT(Hired(), ElementsAre(kHireClub, kHireBow, kHireCrossbow));
    EXPECT_FALSE(hires().GetHireData(kHireCrossbow)->bHaveTempSpawnData());
}

TEST_F(HireSystem, LeavingTheGameWorldForgetsTheHiresWithoutAnnouncingIt) {
    hires().AddHire(kHireClub);
    // Listens across both leaving and entering, and starts after the hire so that only a dismissal
    // could show up.
    const CEventLog log({eMSG::Hire_Remove});
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_THAT(Hired(), IsEmpty());
}

}  // namespace
