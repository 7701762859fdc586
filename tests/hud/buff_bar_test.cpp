/*
 * Changes a fighter's CBuffPart or its node and checks what the CBuffWorldUI over it shows: which
 * buffs get a slot, their colours, stack digit, icon scale and fill, and where the bar stands. The
 * tests never alter the bar directly; they read its slots back by buff ID. Where a check follows a
 * change with no game.Step or game.Pass between, the bar has to react within the call itself; the
 * other checks let frames or time go by first.
 */
#include "hud/fight/buff_world_ui.h"

#include "combat/buffs/buff_part.h"
#include "core/asset_mgr.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "hud/fight/fight_ui_system.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/palette.h"

namespace {

constexpr int kHungry = 1;          // for as long as the gauge says so
constexpr int kFirstAidBuff = 302;  // acts once

/// A fighter before the camera with a buff bar over it.
class BuffBar : public GameTest {
protected:
    BuffBar() {
        game.ArriveHome();
        const engine::Vec3 v3Camera = engine::Camera::Main()->GetNode().Position();
        fighter = &Spawn(fmt::format(R"(from: combat/fighter
at: [{}, {}]
children:
  Body: {{SpriteRenderer: {{sprite: ui_disc.png, size: [0.8, 0.6], color: "#6d4c34"}}}}
  BuffBar: {{from: ui/fight/world_buff_bar}})",
                                     v3Camera.x, v3Camera.y));
        // Found while the bar is still below the fighter. It later moves to another parent, where
        // this search would miss it, so the tests go through the kept reference.
        bar = fighter->GetInChildren<CBuffWorldUI>();
        game.Step(2);
    }
    CBuffPart& Buffs() const { return *fighter->Get<CBuffPart>(); }
    CBuffWorldUI& Bar() const { return *bar; }
    // Gives null for a buff without a slot, which is what the EXPECT_FALSE checks rely on. Tests
    // that dereference the result need the buff to have been added and shown first.
    CBuffWorldUIItem* Slot(int nID) const {
        const auto* pItem = Bar().Items().Find(nID);
        return pItem ? pItem->Get() : nullptr;
    }
    static float Fill(const CBuffWorldUIItem& slot) { return slot.pImg_FG->FillAmount(); }

    engine::Node* fighter = nullptr;
    engine::Ref<CBuffWorldUI> bar;
};

TEST_F(BuffBar, ShownBuffsGetASlotEachAndOnlyThose) {
    // First aid stops a bleeding, so it comes first.
    for (const int nID : {kFirstAidBuff, kBleeding, kStartled, kHungry}) Buffs().AddBuff(nID);
    EXPECT_TRUE(Slot(kBleeding));
    EXPECT_TRUE(Slot(kHungry));
    EXPECT_FALSE(Slot(kFirstAidBuff));
    EXPECT_FALSE(Slot(kStartled));

    EXPECT_EQ(Slot(kBleeding)->pImg_BG->GetColor(), CUIDefine::sImgProp::buff_bad_bg);
    EXPECT_EQ(Slot(kBleeding)->pImg_FG->GetColor(), CUIDefine::sImgProp::buff_bad_fg);
    EXPECT_FLOAT_EQ(Fill(*Slot(kHungry)), 1);
    game.Pass(2);
    // Two seconds on, the fill is still full: this buff has no countdown to drain it.
    EXPECT_FLOAT_EQ(Fill(*Slot(kHungry)), 1);

    Buffs().RemoveBuff(kHungry);
    EXPECT_FALSE(Slot(kHungry));
    Buffs().AddBuff(kStrong);
    EXPECT_EQ(Slot(kStrong)->pImg_BG->GetColor(), CUIDefine::sImgProp::buff_good_bg);
    EXPECT_EQ(Slot(kStrong)->pImg_FG->GetColor(), CUIDefine::sImgProp::buff_good_fg);
}

TEST_F(BuffBar, AStackShowsItsDigitAndEveryNewStackPopsTheIcon) {
    Buffs().AddBuff(kBleeding);
    // Held across the later AddBuff calls, so further stacks must reuse this slot rather than
    // replace it.
    CBuffWorldUIItem& slot = *Slot(kBleeding);
    EXPECT_FALSE(slot.pImg_Num->GetNode().IsActiveSelf());
    game.Pass(0.5f);
    EXPECT_FLOAT_EQ(slot.pImg_Icon->GetNode().LocalScale().x, 1);

    Buffs().AddBuff(kBleeding);
    Buffs().AddBuff(kBleeding);
    EXPECT_EQ(Buffs().GetBuff(kBleeding)->GetCurNum(), 3);
    EXPECT_TRUE(slot.pImg_Num->GetNode().IsActiveSelf());
    EXPECT_EQ(slot.pImg_Num->GetSprite(), CAssetMgr::Instance().Get<engine::Sprite>("text_3.png"));
    // Read before any time passes: a new stack puts the icon back to scale 0 at once, and a
    // quarter of a second is enough to bring it to 1 again.
    EXPECT_FLOAT_EQ(slot.pImg_Icon->GetNode().LocalScale().x, 0);
    game.Pass(0.25f);
    EXPECT_FLOAT_EQ(slot.pImg_Icon->GetNode().LocalScale().x, 1);
}

TEST_F(BuffBar, ATimedBuffDrainsItsFill) {
    Buffs().AddBuff(kBleeding);
    Buffs().AddBuff(kBattered);
    CBuffWorldUIItem& bleeding = *Slot(kBleeding);
    EXPECT_FLOAT_EQ(Fill(bleeding), 1);
    game.Pass(0.5f);
    // Half a second out of 8 leaves 0.9375.
    EXPECT_NEAR(Fill(bleeding), 1 - 0.5f / 8, 0.02f);
    // Three cycles of the clock, a minute of play each.
    EXPECT_NEAR(Fill(*Slot(kBattered)), 1 - 0.5f / 180, 0.002f);
    game.Screenshot("hud/buff_bar");
}

TEST_F(BuffBar, TheBarRidesInTheEntityForASecondThenOnTheFightCanvasOverIt) {
    engine::Node& node = Bar().GetNode();
    // Taken while the fighter is the parent; after the move the local position is relative to
    // another node.
    const engine::Vec3 v3Offset = node.LocalPosition();
    game.Pass(0.9f);
    EXPECT_EQ(node.Parent(), fighter);
    game.Pass(0.2f);
    EXPECT_TRUE(Bar().IsMovedToPanel());
    EXPECT_EQ(node.Parent()->Name(), "FightUISystem_Buff");
    // An empty bar does not follow its owner, so it needs a buff before the fighter moves.
    Buffs().AddBuff(kHungry);
    fighter->SetPosition(fighter->Position() + engine::Vec3(1, 0, 0));
    game.Step();
    EXPECT_LT(glm::distance(node.Position(), fighter->Position() + v3Offset), 1e-4f);
    EXPECT_FLOAT_EQ(node.WorldScale().x, 0.01f);
}

TEST_F(BuffBar, ABarWithNothingToShowStaysBehindUntilABuffComesAndIsThenOverItsOwnerAtOnce) {
    engine::Node& node = Bar().GetNode();
    const engine::Vec3 v3Offset = node.LocalPosition();
    game.Pass(1.1f);
    const engine::Vec3 v3Left = node.Position();
    fighter->SetPosition(fighter->Position() + engine::Vec3(2, 0, 0));
    game.Step();
    EXPECT_EQ(node.Position(), v3Left);

    Buffs().AddBuff(kHungry);
    // No frame has run since the buff came, so adding it must itself bring the bar over the
    // fighter.
    EXPECT_LT(glm::distance(node.Position(), fighter->Position() + v3Offset), 1e-4f);
    fighter->SetPosition(fighter->Position() + engine::Vec3(0, 1, 0));
    game.Step();
    EXPECT_LT(glm::distance(node.Position(), fighter->Position() + v3Offset), 1e-4f);

    Buffs().RemoveBuff(kHungry);
    const engine::Vec3 v3Emptied = node.Position();
    fighter->SetPosition(fighter->Position() + engine::Vec3(1, 0, 0));
    game.Step();
    EXPECT_EQ(node.Position(), v3Emptied);
    // Hidden with its owner, a bar that comes to show a buff is hidden with it too.
    fighter->SetActive(false);
    Buffs().AddBuff(kBleeding);
    // The bar is no longer a child of the fighter, so it does not inherit the inactive state; its
    // own flag has to be switched off, and on again once the owner returns.
    EXPECT_FALSE(node.IsActiveSelf());
    fighter->SetActive(true);
    game.Step();
    EXPECT_TRUE(node.IsActiveSelf());
    EXPECT_LT(glm::distance(node.Position(), fighter->Position() + v3Offset), 1e-4f);
}

}  // namespace
