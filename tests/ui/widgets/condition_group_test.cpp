/*
 * Exercises CUIConditionGroup, which turns a group id of the Condition table into one row per
 * condition, or into an empty panel when the group has none. The fixture arrives home, adds a
 * table row of its own and spawns the widget; each test then calls Refresh and inspects the rows.
 * The later tests hold a row's information button and check whether an explanation window opens
 * and where.
 */
#include "ui/widgets/condition_group.h"
#include "engine/canvas/text.h"
#include "support/game/game_test.h"
#include "support/game/table_rows.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"

namespace {

/// A group of the Condition table with three rows.
constexpr int kThreeConditions = 1006;
// Must stay absent from the Condition table and differ from kSceneCondition, which the fixture
// adds.
constexpr int kNoSuchGroup = 999999;
/// A group of the test's own, whose one row asks for an owned scene: it has neither icon nor explanation.
constexpr int kSceneCondition = 999998;

constexpr std::string_view kNeeds = R"(
from: ui/window
children:
  Needs: {from: ui/widgets/condition_group}
)";

class ConditionGroup : public GameTest {
protected:
    ConditionGroup() {
        game.ArriveHome();
        // The first line names the columns and the second fills them, giving 999998,4,150,1,0. The
        // row has to be in the table before a test refreshes with that group.
        AddTableRows(eGameConfigType::Condition,
                     fmt::format("GroupID,Type,Param_1,Param_2,Destroy\n{},4,150,1,0", kSceneCondition));
        pGroup = Spawn(kNeeds).Find<CUIConditionGroup>("Needs");
    }

    std::vector<CUIConditionItem*> Rows() const { return pGroup->GetNode().GetAllInChildren<CUIConditionItem>(); }
    bool EmptyShown() const { return pGroup->GetNode().Find("Panel_Empty")->IsActiveSelf(); }

    CUIConditionGroup* pGroup = nullptr;
};

TEST_F(ConditionGroup, MakesOneRowForEachConditionAndDropsTheRest) {
    // Plants five stray copies beside the template, so the count of three below holds only if
    // Refresh removes leftovers as well as adding rows.
    for (int i = 0; i < 5; ++i) pGroup->Tamplate->GetNode().Clone(pGroup->Tamplate->GetNode().Parent());
    pGroup->Refresh(engine::Uid::None, kThreeConditions, "所需材料", 1);
    game.Step();
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_FALSE(EmptyShown());
    EXPECT_EQ(pGroup->GetNode().Find<engine::Text>("Lb_ConditionTitle")->GetText(), "所需材料");

    pGroup->Refresh(engine::Uid::None, kNoSuchGroup, "", 1);
    // Read without a Step in between, so the old rows must be gone as soon as Refresh returns.
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(EmptyShown());
    EXPECT_FALSE(pGroup->Tamplate->GetNode().IsActiveSelf());

    // Filling the group again after it was empty shows that the template outlived the clearing.
    pGroup->Refresh(engine::Uid::None, kThreeConditions, "", 1);
    EXPECT_EQ(Rows().size(), 3);
}

TEST_F(ConditionGroup, AConditionWithoutAnIconCentresItsTextOverTheRow) {
    pGroup->Refresh(engine::Uid::None, kSceneCondition, "", 1);
    engine::Node& row = Rows().front()->GetNode();
    engine::Node* pText = row.Find("Lb_Text");
    EXPECT_FALSE(row.Find("Img_Icon")->IsActiveSelf());
    EXPECT_FALSE(row.Find("Img_BG")->IsActiveSelf());
    EXPECT_EQ(pText->GetRect().Size(), row.GetRect().Size());
    EXPECT_EQ(pText->Get<engine::Text>()->align, engine::Align::Center);
    EXPECT_EQ(pText->Get<engine::Text>()->GetColor(), CUIDefine::sTextProp::redColor) << "the town is not owned";
}

TEST_F(ConditionGroup, HoldingTheInformationOfAConditionWithoutExplanationOpensNothing) {
    pGroup->Refresh(engine::Uid::None, kSceneCondition, "", 1);
    game.Step();
    game.PressPointer(*Rows().front()->GetNode().Find("Bt_Info"));
    game.Step();
    // Checked while the button is still held, because a window closed by the release would prove
    // nothing.
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    game.ReleasePointer();
}

}  // namespace

namespace {

// The explanation stands against the information button that is held, not against the far end of the row.
TEST_F(ConditionGroup, HoldingTheInformationShowsTheExplanationBesideTheButton) {
    pGroup->Refresh(engine::Uid::None, kThreeConditions, "", 1);
    game.Step();
    engine::Node& info = *Rows().front()->GetNode().Find("Bt_Info");
    game.PressPointer(info);
    game.Step(2);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    const engine::Rect panel = game.Shown("Panel_Infomation").GetRect().WorldRect();
    const engine::Rect button = info.GetRect().WorldRect();
    game.Screenshot("widgets/condition_information");
    // Both rectangles are in world space. With a button starting at x = 400, the panel's right
    // edge has to lie between 399 and 401.
    EXPECT_NEAR(panel.max.x, button.min.x, 1);
    game.ReleasePointer();
}

}  // namespace
