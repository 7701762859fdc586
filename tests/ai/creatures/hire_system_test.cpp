#include <gmock/gmock.h>

#include "ai/creatures/hire_system.h"
#include "core/client_global.h"
#include "data/tables/unit_config.h"
#include "save/db_game_world.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kClub = 2001;
constexpr int kBow = 2002;
constexpr int kCrossbow = 2003;
constexpr int kRifle = 2005;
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
    static std::vector<int> HireIDs(const CEventLog& log) {
        std::vector<int> listID;
        for (const engine::Any& payload : log.listPayload) listID.push_back(payload.Get<eMSG::sHire_Add>()->nHireID);
        return listID;
    }
    static void Reload(const sDBGameWorld& world) {
        CClientGlobal::Instance().ExitGameWorld();
        CClientGlobal::Instance().EnterGameWorld();
        hires().LoadFromDB(world);
    }
};

TEST_F(HireSystem, HiresEachKnownIdOnceAndListsThemByIdAndSavesThemSo) {
    const CEventLog log({eMSG::Hire_Add, eMSG::Hire_Remove});

    EXPECT_TRUE(hires().AddHire(kCrossbow));
    EXPECT_TRUE(hires().AddHire(kClub));
    EXPECT_TRUE(hires().AddHire(kBow));
    EXPECT_FALSE(hires().AddHire(kBow)) << "already hired";
    EXPECT_FALSE(hires().AddHire(kUnknown)) << "no row";

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Hire_Add, eMSG::Hire_Add, eMSG::Hire_Add));
    EXPECT_THAT(HireIDs(log), ElementsAre(kCrossbow, kClub, kBow));
    EXPECT_THAT(Hired(), ElementsAre(kClub, kBow, kCrossbow));
    EXPECT_FALSE(hires().IsHire(kUnknown));
    EXPECT_EQ(hires().GetHireData(kUnknown), nullptr);
    ASSERT_NE(hires().GetHireData(kBow), nullptr);
    EXPECT_EQ(hires().GetHireData(kBow)->pConfig()->szPrefabTemplate, "hire_bow");

    sDBGameWorld world;
    hires().SaveToDB(world);
    EXPECT_THAT(world.list_Hire, ElementsAre(DDBContent::sDBNode_Hire{kClub}, DDBContent::sDBNode_Hire{kBow},
                                             DDBContent::sDBNode_Hire{kCrossbow}));
}

TEST_F(HireSystem, DismissesOnlyWhatIsHired) {
    hires().AddHire(kClub);
    CEventLog log({eMSG::Hire_Add, eMSG::Hire_Remove});
    // Whoever hears of the dismissal finds the record already gone.
    std::vector<bool> listStillHired;
    log.onEvent = [&] { listStillHired.push_back(hires().IsHire(kClub)); };

    hires().RemoveHire(kBow);
    hires().RemoveHire(kClub);
    hires().RemoveHire(kClub);

    EXPECT_THAT(log.listEvent, ElementsAre(eMSG::Hire_Remove));
    EXPECT_EQ(log.listPayload[0].Get<eMSG::sHire_Remove>()->nHireID, kClub);
    EXPECT_THAT(listStillHired, ElementsAre(false));
    EXPECT_THAT(Hired(), IsEmpty());
}

TEST_F(HireSystem, LoadingHiresTheSavedIdsInRowOrderAndDropsThoseTheTableForgot) {
    sDBGameWorld world;
    world.list_Hire = {{kRifle}, {kUnknown}, {kBow}, {kRifle}};
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    const CEventLog log({eMSG::Hire_Add});

    hires().LoadFromDB(world);

    EXPECT_THAT(HireIDs(log), ElementsAre(kRifle, kBow));
    EXPECT_THAT(Hired(), ElementsAre(kBow, kRifle));
    sDBGameWorld saved;
    hires().SaveToDB(saved);
    EXPECT_THAT(saved.list_Hire, ElementsAre(DDBContent::sDBNode_Hire{kBow}, DDBContent::sDBNode_Hire{kRifle}));
}

TEST_F(HireSystem, APlaceForTheFirstAppearanceLastsUntilClearedAndIsNotSaved) {
    hires().AddHire(kClub, {4, 5, 0}, {0, 0, 90});
    hires().AddHire(kBow);
    hires().AddHire(kCrossbow, {}, {0, 0, 30});
    CHireSystemData& club = *hires().GetHireData(kClub);

    EXPECT_TRUE(club.bHaveTempSpawnData());
    EXPECT_EQ(club.v3TempSpawnPos(), (engine::Vec3{4, 5, 0}));
    EXPECT_EQ(club.v3TempSpawnEulerAngle(), (engine::Vec3{0, 0, 90}));
    EXPECT_FALSE(hires().GetHireData(kBow)->bHaveTempSpawnData());
    EXPECT_TRUE(hires().GetHireData(kCrossbow)->bHaveTempSpawnData()) << "a turn alone counts";
    club.ClearTempSpawnData();
    EXPECT_FALSE(club.bHaveTempSpawnData());

    hires().GetHireData(kCrossbow)->RecordTempSpawnData({1, 1, 0}, {});
    sDBGameWorld world;
    hires().SaveToDB(world);
    Reload(world);
    EXPECT_THAT(Hired(), ElementsAre(kClub, kBow, kCrossbow));
    EXPECT_FALSE(hires().GetHireData(kCrossbow)->bHaveTempSpawnData());
}

TEST_F(HireSystem, LeavingTheGameWorldForgetsTheHiresWithoutAnnouncingIt) {
    hires().AddHire(kClub);
    const CEventLog log({eMSG::Hire_Remove});
    CClientGlobal::Instance().ExitGameWorld();
    CClientGlobal::Instance().EnterGameWorld();
    EXPECT_THAT(log.listEvent, IsEmpty());
    EXPECT_THAT(Hired(), IsEmpty());
}

}  // namespace
