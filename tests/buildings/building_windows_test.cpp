#include <gmock/gmock.h>

#include "buildings/building_system.h"
#include "core/client_global.h"
#include "engine/base/any.h"
#include "support/game/game_test.h"
#include "ui/ui_mgr.h"
#include "windows/buildings/building_window_records.h"

namespace {

/// The window that was shown last, and its record.
struct sShown {
    eUIWnd eWnd = eUIWnd::Null;
    engine::Any record;
};
sShown g_shown;

/// Stands in for a building window: it only notes that it was shown.
template <eUIWnd eWnd>
class NotingWindow : public CUIBase {
public:
    static constexpr eUIWnd kID = eWnd;
    NotingWindow() : CUIBase(kID) { m_szWndPrefabName = "plain.prefab"; }

private:
    void OnShowPre(const engine::Any& pData) override { g_shown = {kID, pData}; }
};

class BuildingWindows : public GameTest {
protected:
    BuildingWindows() {
        ProvideYaml("plain.prefab", "children: {Widget_OpenEffect: {size: [200, 200], Image: {}}}");
        RegisterWindows<NotingWindow<eUIWnd::UI_Game_Furnace>, NotingWindow<eUIWnd::UI_Game_Farmland>,
                        NotingWindow<eUIWnd::UI_Game_Breed>, NotingWindow<eUIWnd::UI_Game_Produce>,
                        NotingWindow<eUIWnd::UI_Game_ProduceWithoutWorker>, NotingWindow<eUIWnd::UI_Game_BuildingSale>,
                        NotingWindow<eUIWnd::UI_Game_Rent>, NotingWindow<eUIWnd::UI_Game_RentWithWorker>>();
        CClientGlobal::Instance().EnterGameWorld();
        game.Step();
    }
    ~BuildingWindows() override { g_shown = {}; }
};

// Get yields null when the record holds another type, so a window opened with the wrong record
// shows up as -1 against a real building id.
template <class Record>
int BuildingOf(const engine::Any& record) {
    const Record* pRecord = record.Get<Record>();
    return pRecord ? pRecord->nBuildingID : -1;
}

TEST_F(BuildingWindows, EachKindOpensItsOwnWindowOnTheBuilding) {
    struct Case {
        int nConfigID;
        eUIWnd eWnd;
        // Each window has its own record type, so the row carries the matching BuildingOf instance
        // as a plain function pointer.
        int (*buildingOf)(const engine::Any&);
    } cases[] = {
        {3, eUIWnd::UI_Game_Furnace, &BuildingOf<sUI_Game_Furnace>},
        {4, eUIWnd::UI_Game_Farmland, &BuildingOf<sUI_Game_Farmland>},
        {5, eUIWnd::UI_Game_Breed, &BuildingOf<sUI_Game_Breed>},
        {7, eUIWnd::UI_Game_Produce, &BuildingOf<sUI_Game_Produce>},
        {10, eUIWnd::UI_Game_ProduceWithoutWorker, &BuildingOf<sUI_Game_ProduceWithoutWorker>},
        {11, eUIWnd::UI_Game_BuildingSale, &BuildingOf<sUI_Game_BuildingSale>},
        {13, eUIWnd::UI_Game_Rent, &BuildingOf<sUI_Game_Rent>},
        {14, eUIWnd::UI_Game_RentWithWorker, &BuildingOf<sUI_Game_RentWithWorker>},
    };
    IBuildingSystem& buildings = *Systems().buildingSystem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nConfigID);
        const int nID = buildings.CreateBuilding(c.nConfigID);
        // Without this, a building that opens nothing would be judged by what the case before it
        // left here.
        g_shown = {};
        buildings.ReqOpearte(nID);
        EXPECT_EQ(g_shown.eWnd, c.eWnd);
        EXPECT_EQ(c.buildingOf(g_shown.record), nID);
        // Each case hides its window and gives the game a step, so that the next one starts with
        // it closed.
        CUIMgr::Instance().GetWnd(c.eWnd)->Hide();
        game.Step();
    }
    const int nStall = buildings.CreateBuilding(11);
    buildings.ReqOpearte(nStall);
    ASSERT_TRUE(g_shown.record.Get<sUI_Game_BuildingSale>());
    EXPECT_EQ(g_shown.record.Get<sUI_Game_BuildingSale>()->nEnum, 1) << "the kind of goods the stall sells";
}

}  // namespace
