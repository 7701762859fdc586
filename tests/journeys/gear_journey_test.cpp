#include <gmock/gmock.h>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/character_system.h"
#include "player/framework/character_base.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/tutorials.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/character/character_widgets.h"
#include "windows/character/material_detail_record.h"
#include "world/game_scene_mgr.h"

namespace {

using engine::Key;

constexpr int kStateMount = 6;

/// Ahe at home with a club, a spear, a tame boar and a bandage in the bag. The harness opens the detail and buff
/// windows as the bag would; everything in them is done with the pointer and the keys. He has played before.
class GearJourney : public GameTest {
protected:
    explicit GearJourney(bool bPlayedBefore = true) {
        game.ArriveHome();
        if (bPlayedBefore) SkipTutorials();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        for (const int nItem : {kClub, kSpear, kRidingBoar, kBandage}) Give(nItem);
    }

    int Me() const { return hero->nCustomID; }
    void Give(int nItemID) const {
        Systems().containerSystem->AddMaterialToContainer(Me(), eContainerTypeEnum::Bag, nItemID, 1, true);
    }
    const CMaterial* InBag(int nItemID) const {
        const auto list = Systems().containerSystem->GetMaterielByConfigID(Me(), eContainerTypeEnum::Bag, nItemID);
        return list.empty() ? nullptr : list.front();
    }
    const CEquipment* InHand() const {
        return Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, Me());
    }
    CCharacterSystemData& Record() const { return *Systems().characterSystem->GetCharacterSystemData(Me()); }
    /// From the bag, on the tab of gear.
    void OpenDetail(int nItemID) {
        OpenInTheBag(game, Me(), "Tab_Gear", nItemID);
        game.Step(3);
    }
    int State() const { return hero->GetNode().Get<CCharacterBase>()->GetStateID(); }

    CEntity* hero = nullptr;
};

TEST_F(GearJourney, PutsTwoWeaponsOnTheQuickBarTakesTheSpearRidesTheBoarAndStopsTheBleeding) {
    EXPECT_FALSE(game.IsShown("Bt_ChangeShortcut"));
    for (const int nWeapon : {kClub, kSpear}) {
        OpenDetail(nWeapon);
        game.Click("Bt_Shortcut");
        game.Press(Key::Escape);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_MaterialDetail));
        CloseTheBag(game);
    }
    EXPECT_EQ(Record().listQuicklyShortcutDBID().size(), 2u);
    game.StepUntil([&] { return game.IsShown("Bt_ChangeShortcut"); });

    const std::uint64_t spearID = static_cast<std::uint64_t>(InBag(kSpear)->UID());
    game.Click("Bt_ChangeShortcut");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_ChangeShortcut); });
    engine::Node* pSpearSlot = nullptr;
    for (CUIMaterialItem* pSlot : game.Shown("ScrollList_Item").GetAllInChildren<CUIMaterialItem>()) {
        if (pSlot->GetData() && pSlot->GetData()->receiptID == spearID) pSpearSlot = &pSlot->GetNode();
    }
    ASSERT_TRUE(pSpearSlot);
    game.Screenshot("journeys/gear_quick_bar");
    game.Click(*pSpearSlot);
    game.Step(2);
    ASSERT_TRUE(InHand());
    EXPECT_EQ(InHand()->nConfigID(), kSpear);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_ChangeShortcut));

    OpenDetail(kRidingBoar);
    game.Click("Bt_Mount");
    game.Press(Key::Escape);
    CloseTheBag(game);
    game.StepUntil([&] { return game.IsShown("Joystick_Mount"); });
    // The mount's button answers a moment after it shows.
    game.Pass(0.2f);
    game.PressPointer("Joystick_Mount");
    game.StepUntil([&] { return State() == kStateMount; });
    game.HoldFor(Key::D, 1);
    game.Screenshot("journeys/gear_riding");
    game.ReleasePointer();
    game.StepUntil([&] { return State() != kStateMount; });

    // A wound bleeds; in the bag its row says what it is, and the bandage is there to stop it.
    hero->buffPart->AddBuff(kBleeding, hero->UID);
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
    game.Click(game.Shown("ScrollList_Buff").GetInChildren<CUIBuffItem>()->GetNode());
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Buff); });
    game.Click("Bt_Solve");
    game.Step(2);
    EXPECT_FALSE(hero->buffPart->GetBuff(kBleeding));
    EXPECT_FALSE(InBag(kBandage));
    EXPECT_TRUE(game.Sees("流血已经好了"));
}

/// A newcomer: the same bag, and the tutorials still to come.
class FirstQuickBarJourney : public GearJourney {
protected:
    FirstQuickBarJourney() : GearJourney(false) {}
    engine::Rect RectOf(std::string_view szPath) const { return game.Shown(szPath).GetRect().WorldRect(); }
};

// The first thing put on the quick bar brings a note that points at the bar's button, from beside it; the bar that
// the button opens leaves the note in sight, and taking the club from it ends the note.
TEST_F(FirstQuickBarJourney, TheFirstQuickBarNotePointsAtItsButtonAndTheBarOpensClearOfIt) {
    OpenDetail(kClub);
    game.Click("Bt_Shortcut");
    game.Press(Key::Escape);
    CloseTheBag(game);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut); }, 3);
    game.StepUntil([&] { return game.IsShown("Bt_ChangeShortcut"); });
    game.Pass(0.5f);
    game.Screenshot("journeys/gear_first_quick_bar_note");

    const engine::Rect arrow = RectOf("UI_Game_NewGuide_FirstOwnShortcut_mobile/Img_Point");
    const engine::Rect button = RectOf("Bt_ChangeShortcut");
    EXPECT_LE(arrow.max.x, button.min.x) << "the arrow stands beside the button";
    EXPECT_LT(button.min.x - arrow.max.x, button.Size().x) << "and close to it";
    EXPECT_GT(arrow.Center().y, button.min.y);
    EXPECT_LT(arrow.Center().y, button.max.y) << "level with it";

    game.Click("Bt_ChangeShortcut");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_ChangeShortcut); });
    game.Pass(0.5f);
    game.Screenshot("journeys/gear_first_quick_bar_open");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut));
    EXPECT_FALSE(RectOf("UI_Game_ChangeShortcut_mobile/Panel_Content")
                     .Overlaps(RectOf("UI_Game_NewGuide_FirstOwnShortcut_mobile/Bubble")));

    game.Click(game.Shown("ScrollList_Item").GetInChildren<CUIMaterialItem>()->GetNode());
    game.Step(3);
    ASSERT_TRUE(InHand());
    EXPECT_EQ(InHand()->nConfigID(), kClub);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstOwnShortcut));
}

}  // namespace
