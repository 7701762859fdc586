/*
 * Drives the weapon panel through equip, give, wear and refit changes and checks what its child
 * nodes then show. The fixture opens the panel once per test, and each test changes game state
 * through the inherited helpers, then reads the nodes back by name. Nothing refreshes the panel by
 * hand, so the checks also cover its reaction to those changes.
 */
#include "hud/panels/weapon_panel.h"

#include "core/asset_mgr.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "hud_panel_test.h"
#include "items/refits/refit_system.h"
#include "support/game/ids.h"
#include "ui/palette.h"

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};

class WeaponPanel : public HudPanelTest {
protected:
    WeaponPanel() : panel(ShowPanel("ui/hud/weapon_panel", "anchors: [1, 0], at: [-420, 380]")) {}

    // The name must exist in the panel, because the result of Find is dereferenced directly.
    engine::Node& Part(std::string_view szName) const { return *panel.Find(szName); }
    const engine::Text& Count(std::string_view szButton) const { return *Part(szButton).Find<engine::Text>("Lb_Num"); }
    static std::shared_ptr<engine::Sprite> Icon(std::string_view szName) {
        return CAssetMgr::Instance().Get<engine::Sprite>(szName);
    }

    engine::Node& panel;
};

TEST_F(WeaponPanel, AWeaponHidesTheCountAndAnItemThatIsUsedUpShowsIt) {
    Equip(kClub);
    EXPECT_FALSE(Part("Bt_Weapon").IsActiveSelf());
    EXPECT_EQ(Part("Img_Weapon").Get<engine::Image>()->GetSprite(), Icon("icon_club.png"));
    game.Screenshot("hud/weapon_panel_club");

    Equip(kBomb, 3);
    EXPECT_TRUE(Part("Bt_Weapon").IsActiveSelf());
    EXPECT_EQ(Count("Bt_Weapon").GetText(), "3");
    // Only the difference from red matters here, so the normal text colour can change without
    // breaking the test.
    EXPECT_NE(Count("Bt_Weapon").GetColor(), kRed);
}

TEST_F(WeaponPanel, AmmunitionShowsWhatIsLeftInTheBagAndOnlyTheOwnBagCounts) {
    Equip(kClub);
    EXPECT_FALSE(Part("Bt_Ammo").IsActiveSelf());

    Equip(kSlingshot);
    EXPECT_TRUE(Part("Bt_Ammo").IsActiveSelf());
    EXPECT_EQ(Count("Bt_Ammo").GetText(), "0");
    EXPECT_EQ(Count("Bt_Ammo").GetColor(), kRed);
    EXPECT_EQ(Part("Bt_Ammo").Find<engine::Image>("Img_Icon")->GetSprite(), Icon("icon_pebble.png"));

    // The same twelve pebbles are given twice: with the extra argument 2 the count stays at 0,
    // without it the count rises to 12.
    Give(kPebble, 12, 2);
    EXPECT_EQ(Count("Bt_Ammo").GetText(), "0");
    Give(kPebble, 12);
    EXPECT_EQ(Count("Bt_Ammo").GetText(), "12");
    game.Screenshot("hud/weapon_panel_slingshot");
}

TEST_F(WeaponPanel, TheGaugeTurnsRedBelowAFifthAndVanishesForAnItemWithoutDurability) {
    CMaterial* pClub = Equip(kClub);
    engine::Node& gauge = Part("Slider_Endurance");
    // Reads the colour afresh on each call, so one lambda serves before and after every wear
    // change.
    const auto Fill = [&] { return gauge.Get<engine::Slider>()->fill->Get<engine::Image>()->GetColor(); };
    EXPECT_EQ(gauge.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(gauge.Get<engine::Slider>()->Fraction(), 1);

    // A full club has 60 endurance, so 12 gives exactly 0.2 and still counts as normal; 11 gives
    // about 0.183 and turns the gauge red.
    pClub->SetEndurance(12, true);
    EXPECT_FLOAT_EQ(gauge.Get<engine::Slider>()->Fraction(), 0.2f);
    EXPECT_EQ(Fill(), CUIDefine::sImgProp::endurance_normal);
    pClub->SetEndurance(11, true);
    EXPECT_EQ(Fill(), CUIDefine::sImgProp::endurance_red);

    // Another item's wear leaves the gauge alone.
    CMaterial* pOther = Give(kClub);
    pOther->SetEndurance(60, true);
    EXPECT_EQ(Fill(), CUIDefine::sImgProp::endurance_red);

    Equip(kBomb);
    // The gauge vanishes by a zero x scale while its node stays active, so an active check alone
    // cannot tell whether it is visible.
    EXPECT_EQ(gauge.LocalScale().x, 0);
    EXPECT_TRUE(gauge.IsActiveSelf());
}

TEST_F(WeaponPanel, RefitPartsShowTheirCountAndHideWithTheLastOne) {
    CMaterial* pClub = Equip(kClub);
    engine::Node& refit = Part("Panel_Refit");
    EXPECT_FALSE(refit.FindChild("Img_Refit")->IsActiveSelf());

    Systems().refitSystem->AddRefit(pClub->UID(), kGrip);
    // The test fires the bag change itself after altering the refits, and the panel is checked
    // only after that event.
    Events::Fire(eMSG::Container_Change, eMSG::sContainer_Change{kPlayer, eContainerTypeEnum::Bag, kGrip});
    EXPECT_TRUE(refit.FindChild("Img_Refit")->IsActiveSelf());
    EXPECT_EQ(refit.Find<engine::Text>("Lb_Num")->GetText(), "1");

    Systems().refitSystem->RemoveRefit(pClub->UID(), kGrip);
    Events::Fire(eMSG::Container_Change, eMSG::sContainer_Change{kPlayer, eContainerTypeEnum::Bag, kGrip});
    // Checks every child, so a leftover entry under another name would fail too.
    for (const engine::Node* pChild : refit.Children()) EXPECT_FALSE(pChild->IsActiveSelf());
}

TEST_F(WeaponPanel, AHiddenPanelCatchesUpWhenItIsShownAgain) {
    Equip(kClub);
    panel.SetActive(false);
    Equip(kBomb, 2);
    // IsActiveSelf reads the node's own flag, not its parent's, so false here means the club's
    // state is still in place and the bomb has not been applied yet.
    EXPECT_FALSE(Part("Bt_Weapon").IsActiveSelf());
    panel.SetActive(true);
    EXPECT_TRUE(Part("Bt_Weapon").IsActiveSelf());
    EXPECT_EQ(Count("Bt_Weapon").GetText(), "2");
}

}  // namespace
