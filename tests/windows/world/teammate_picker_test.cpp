/*
 * Checks the window in which the player picks who comes along to a place. The fixture hires two
 * workers, arms one of them and opens the picker for the town. A click on a row of the left list
 * adds that worker to the party, and a click on the party's row takes him out again. The tests
 * follow what else changes with the party: the weapon names, the ammunition rows with their
 * colour, the mark on the left row and the label for going alone.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "windows/world/go_out_teamate_record.h"
#include "windows/world/go_out_windows.h"

namespace {

/// The shopkeeper with a bow and the logger with bare hands, both paid for the day, and the picker for the town.
class TeammatePicker : public GameTest {
protected:
    TeammatePicker() {
        game.ArriveHome();
        IContainerSystem& containers = *Systems().containerSystem;
        Systems().workerSystem->AddWorker(kShopkeeper);
        Systems().workerSystem->AddWorker(kLogger);
        // Paid for the day, so that each comes along with what he carries; an unpaid hand's row says he stays home.
        for (int nWorker : {kShopkeeper, kLogger}) Systems().workerSystem->GetWorker(nWorker)->SetPayState(true);
        containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kBow, 1, false);
        // Equipping works on one particular piece by its UID, so the bow must lie in the bag
        // before it can be looked up here.
        const CMaterial* pBow = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, kBow)[0];
        Systems().equipmentSystem->EquipEquipment(pBow->UID(), kShopkeeper, kPlayer);
        ShowWnd(eUIWnd::UI_Game_GoOutTeamate, sUI_Game_GoOutTeamate{.nSceneID = kTown});
        game.Step(3);
    }

    // Collects the rows under the named list as they are at the moment of the call, so ask again
    // after a click has changed the party.
    template <class Row>
    std::vector<Row*> Rows(std::string_view szList) const {
        return game.Shown("UI_Game_GoOutTeamate").Find(szList)->GetAllInChildren<Row>();
    }
    // The index must lie within the left list, as it is not checked. The tests rely on the
    // shopkeeper being row 0 and the logger row 1, the order in which they were hired.
    void ClickWorker(std::size_t i) {
        game.Click(Rows<CUIGoOutTeamateItem_Left>("ScrollList_Teamate")[i]->GetNode());
        game.Step(2);
    }
    static std::string NameOf(int nMaterialID) { return FindConfig<sMaterialConfig>(nMaterialID)->szStringName; }
    static int Arrows() {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kArrow);
    }
};

TEST_F(TeammatePicker, ThePartyShowsEachMembersWeaponAndTheArrowsThatItTakesFromTheBag) {
    Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kArrow, 12, false);
    EXPECT_TRUE(game.IsShown("UI_Game_GoOutTeamate/Lb_Alone"));

    ClickWorker(0);
    ClickWorker(1);
    game.Screenshot("windows/teammate_picker");

    const auto listMember = Rows<CUIGoOutTeamateItem_Right>("ScrollList_Party");
    ASSERT_EQ(listMember.size(), 2u);
    EXPECT_EQ(listMember[0]->m_pLb_Weapon->GetText(), NameOf(kBow));
    // The logger has no weapon, so the label is only required to differ from the bow's name,
    // whatever it says instead.
    EXPECT_NE(listMember[1]->m_pLb_Weapon->GetText(), NameOf(kBow));
    const auto listAmmo = Rows<CUIGoOutTeamateItem_Ammo>("ScrollList_Ammo");
    ASSERT_EQ(listAmmo.size(), 1u) << "bare hands take nothing";
    EXPECT_EQ(listAmmo[0]->m_pLb_Name->GetText(), NameOf(kArrow));
    // The number is the bag's own count, read after both picks, and not a share set aside for the
    // bowman.
    EXPECT_EQ(listAmmo[0]->m_pLb_Num->GetText(), Tr(kTextInTheBag, Arrows()));
    EXPECT_EQ(listAmmo[0]->m_pLb_Num->GetColor(), CUIDefine::sTextProp::defaultColor);
    EXPECT_FALSE(game.IsShown("UI_Game_GoOutTeamate/Lb_Alone"));
}

TEST_F(TeammatePicker, AnEmptyQuiverShowsInRedAndAClickOnTheMemberLeavesHimAtHome) {
    // The fixture puts no arrows in the bag, so picking the bowman alone gives an ammunition row
    // that reads 0.
    ClickWorker(0);
    const auto listAmmo = Rows<CUIGoOutTeamateItem_Ammo>("ScrollList_Ammo");
    ASSERT_EQ(listAmmo.size(), 1u);
    EXPECT_EQ(listAmmo[0]->m_pLb_Num->GetText(), Tr(kTextInTheBag, 0));
    EXPECT_EQ(listAmmo[0]->m_pLb_Num->GetColor(), CUIDefine::sTextProp::redColor);

    // Taking out the last member must undo all that the pick did: the party row, the ammunition
    // list, the mark on the left and the hidden label.
    game.Click(Rows<CUIGoOutTeamateItem_Right>("ScrollList_Party")[0]->GetNode());
    game.Step(2);

    EXPECT_TRUE(Rows<CUIGoOutTeamateItem_Right>("ScrollList_Party").empty());
    EXPECT_FALSE(game.IsShown("UI_Game_GoOutTeamate/ScrollList_Ammo"));
    EXPECT_FALSE(Rows<CUIGoOutTeamateItem_Left>("ScrollList_Teamate")[0]->m_pPanel_Selected->IsActiveSelf());
    EXPECT_TRUE(game.IsShown("UI_Game_GoOutTeamate/Lb_Alone"));
}

}  // namespace
