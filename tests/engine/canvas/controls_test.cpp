/*
 * Works the canvas controls as a player would, with pointer, wheel, keys and typed text, and
 * checks the values, events, pixels and places that result. Most tests spawn one control under the
 * fixture's canvas, act through the player, and then read the control or its named child nodes.
 * Listeners are added after the control has been set up, so what they record comes from the test's
 * own actions.
 */
#include "engine/canvas/controls.h"

#include <set>

#include "canvas_test.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/platform/desktop.h"

using namespace engine;
using testing::ElementsAre;

namespace {

using Controls = CanvasTest;

TEST_F(Controls, AButtonShowsItsStateAndClicksOnlyWhenItMay) {
    Button& button = *Show("from: ui/primary_button").Get<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    // Draws the screen anew on each call and reads a point on the button, 100 to the left of the
    // screen's centre.
    const auto green = [this] { return player.Look()->GetPixel(860, 540).g; };
    const float normal = green();

    player.MovePointer(button.GetNode());
    EXPECT_GT(green(), normal);
    player.PressPointer(button.GetNode());
    EXPECT_LT(green(), normal);
    player.ReleasePointer();
    EXPECT_EQ(clicks, 1);

    // None of these may count as a click: a press that is dragged off the button, the right mouse
    // button, and a click while the button is not interactable.
    player.Drag(button.GetNode(), Vec2(5, 5));
    player.Click(button.GetNode(), kRightMouse);
    button.SetInteractable(false);
    player.Click(Vec2(960, 540));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, SettingAValueTellsTheListenersOnlyOfAChange) {
    Toggle& toggle = *Show("from: ui/toggle").Get<Toggle>();
    Slider& slider = *Show("{from: ui/slider, Slider: {min: 1, max: 10, whole: true}}").Get<Slider>();
    EXPECT_EQ(slider.GetValue(), 1);
    Dropdown& dropdown = *Show("{from: ui/dropdown, Dropdown: {options: [a, b]}}").Get<Dropdown>();
    InputField& field = *Show("from: ui/input_field").Get<InputField>();
    std::vector<std::string> heard;
    // Takes the value of any of the four controls as text, so one list keeps the order across all
    // of them.
    const auto note = [&](const auto& value) { heard.push_back(fmt::format("{}", value)); };
    toggle.onChanged.Add(note);
    slider.onChanged.Add(note);
    dropdown.onChanged.Add(note);
    field.onChanged.Add(note);

    // The second round sets the same values again and must add nothing. 6.8 is rounded to 7 as the
    // slider is whole, and 5 is brought down to 1, the last index of two options.
    for (int time = 0; time < 2; ++time) {
        toggle.SetOn(true);
        slider.SetValue(6.8f);
        dropdown.SetValue(5);
        field.SetText("老王");
    }
    // The narrower range pushes 7 down to 4, which is a change and is therefore reported.
    slider.SetRange(0, 4);

    EXPECT_THAT(heard, ElementsAre("true", "7", "1", "老王", "4"));
}

TEST_F(Controls, OneToggleOfAGroupIsOn) {
    Show(R"(
ToggleGroup: {}
children: {Tools: {from: ui/toggle_tab, Toggle: {isOn: true}}, Food: {from: ui/toggle_tab, at: [300, 0]}})");
    player.Click("Food");
    // A second click on the toggle that is on must not leave the group with none.
    player.Click("Food");
    EXPECT_TRUE(player.IsShown("Food/On"));
    EXPECT_FALSE(player.IsShown("Tools/On"));
}

TEST_F(Controls, ASliderFollowsThePointerAndStopsAtItsEnds) {
    Slider& slider = *Show("from: ui/slider").Get<Slider>();
    player.PressPointer(slider.GetNode());
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(PlaceOf("Knob").Center().x, 960);
    // The pointer is still held down, so the slider keeps following it far outside its own area.
    player.MovePointer(Vec2(1900, 5));
    EXPECT_EQ(slider.GetValue(), 1);
    EXPECT_EQ(PlaceOf("Fill"), PlaceOf("Track"));
}

TEST_F(Controls, ADropdownOpensWhereThereIsRoomAndClosesOnAnyClick) {
    // 480 below the centre leaves only 60 to the lower edge of the screen, so the options have to
    // open upwards.
    Dropdown& dropdown = *Show("{from: ui/dropdown, at: [0, -480], Dropdown: {options: [a, b, c]}}").Get<Dropdown>();
    player.Click(dropdown.GetNode());
    EXPECT_GT(PlaceOf("Option2").min.y, dropdown.GetNode().Position().y);
    player.Click("Option2");
    EXPECT_EQ(dropdown.GetValue(), 2);
    EXPECT_THAT(player.Texts(), ElementsAre("c"));

    player.Click(dropdown.GetNode());
    // A click elsewhere closes the list and keeps the earlier choice.
    player.Click(Vec2(5, 1000));
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(dropdown.GetValue(), 2);
}

TEST_F(Controls, AFieldTakesKeysTheInputMethodAndTheClipboard) {
    InputField& field = *Show("{from: ui/input_field, InputField: {limit: 6}}").Get<InputField>();
    std::vector<std::string> ends;
    field.onEndEdit.Add([&](const std::string& text) { ends.push_back(text); });
    // The field is not being edited yet, so this text must go nowhere.
    player.Type("lost");
    player.Click(field.GetNode());
    player.Type("ab");
    player.Press(Key::Left);
    // Text that the input method is still composing is shown at the caret, between a and b, but is
    // not part of the value. The Backspace that follows must therefore not delete the a.
    Input::Post(Typing{"wang", true});
    player.Press(Key::Backspace);
    EXPECT_TRUE(player.Sees("awangb"));
    EXPECT_EQ(field.GetText(), "ab");

    player.Type("王五");
    player.Press(Key::Backspace);
    // The line break is dropped on pasting. The field holds three characters by now, so its limit
    // of 6 leaves room for 1, 2 and 3. The limit counts characters, as 王 alone takes three bytes.
    Desktop::SetClipboard("1\n2345");
    player.Hold(Key::LeftControl);
    player.Press(Key::V);
    player.Press(Key::Return);
    EXPECT_THAT(ends, ElementsAre("a王123b"));
    EXPECT_FALSE(field.IsEditing());
}

TEST_F(Controls, EscapeTakesAnEditBackAndGoesNoFurther) {
    InputField& field = *Show("{from: ui/input_field, InputField: {text: 4, integer: true}}").Get<InputField>();
    player.Click(field.GetNode());
    // The x is refused, and so is the minus after the 4, which leaves 42 followed by the zeros.
    player.Type("x-2" + std::string(60, '0'));
    EXPECT_THAT(field.GetText(), testing::StartsWith("420"));
    EXPECT_TRUE(PlaceOf("Line").Contains(PlaceOf("Caret").Center())) << "a long line slides along";

    // Posted and stepped by hand, so that the key can be asked for in the very frame in which the
    // field used it up.
    Input::Post(KeyChange{Key::Escape});
    Step();
    EXPECT_FALSE(Input::WentDown(Key::Escape));
    EXPECT_TRUE(field.WasCancelled());
    EXPECT_EQ(field.GetText(), "4");

    player.Click(field.GetNode());
    player.Click(Vec2(5, 5));
    EXPECT_FALSE(field.IsEditing());
    // Leaving the field by a click ends the edit without cancelling it, unlike Escape.
    EXPECT_FALSE(field.WasCancelled());
}

TEST_F(Controls, AScrollViewMovesByCodeWheelAndBarButNeverPastItsEnds) {
    Node& node = Show(R"(
from: ui/scroll_view
children:
  Viewport/Items: {children: {Tall: {size: [0, 2000]}}})");
    ScrollView& view = *node.Get<ScrollView>();
    // 0 is the bottom end and 1 the top, so the lower edges of content and viewport meet here.
    view.SetVerticalPosition(0);
    EXPECT_NEAR(PlaceOf("Items").min.y, PlaceOf("Viewport").min.y, 0.01f);

    player.TurnWheel(node, 2);
    EXPECT_NEAR(PlaceOf("Viewport").min.y - PlaceOf("Items").min.y, 2 * view.wheelStep, 0.01f);
    player.Drag("Thumb", Vec2(1200, 1070));
    EXPECT_NEAR(view.VerticalPosition(), 1, 0.001f);
    // Far more turns than there is content, so the position has to stop at 0.
    player.TurnWheel(node, -100);
    EXPECT_NEAR(view.VerticalPosition(), 0, 0.001f);

    // Content shorter than the viewport leaves nothing to scroll: it sticks to the top, the
    // position reads 1 and the bar goes away.
    Named("Tall").GetRect().SetSize({0, 50});
    Step();
    EXPECT_NEAR(PlaceOf("Items").max.y, PlaceOf("Viewport").max.y, 0.01f);
    EXPECT_EQ(view.VerticalPosition(), 1);
    EXPECT_FALSE(player.IsShown("Bar"));
}

TEST_F(Controls, AScrollViewLeavesOutTheRowsThatItsMaskHidesWholeAndFollowsTheScroll) {
    Node& node = Show(R"(
from: ui/scroll_view
children:
  Viewport/Items:
    children:
      Row: {from: ui/list_row, each: [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}
      Last: {from: ui/list_row, children: {Popup: {at: [0, 300], size: [50, 50], Image: {}, Canvas: {order: 5}}}})");
    Step();
    const Node& items = Named("Items");
    // Climbs from each drawn graphic to the row that holds it. The set counts a row once, however
    // many graphics it draws.
    const auto shownRows = [&] {
        std::set<const Node*> rows;
        for (const ShownGraphic& shown : ShownGraphics()) {
            for (const Node* up = &shown.graphic->GetNode(); up; up = up->Parent()) {
                if (up->Parent() == &items) rows.insert(up);
            }
        }
        return rows;
    };
    // Finds the rows by their rectangles alone, to have something independent of the drawing to
    // compare with.
    const auto rowsInView = [&] {
        std::set<const Node*> rows;
        for (const Node* row : items.Children()) {
            if (row->FindRect()->WorldRect().Overlaps(PlaceOf("Viewport"))) rows.insert(row);
        }
        return rows;
    };
    std::set<const Node*> expected = rowsInView();
    // Makes sure that some rows are in view and some are not; otherwise the comparison below would
    // prove little.
    ASSERT_GT(expected.size(), 2u);
    ASSERT_LT(expected.size(), 8u);
    EXPECT_FALSE(expected.contains(&Named("Last")));
    // A canvas with an order of its own leaves the mask, so its row is kept.
    expected.insert(&Named("Last"));
    EXPECT_EQ(shownRows(), expected);
    EXPECT_TRUE(player.IsShown("Popup"));

    node.Get<ScrollView>()->SetVerticalPosition(0.5f);
    Step();
    // The extra row is Last, still outside the viewport and kept for its popup. At position 0 it
    // is in view itself, so the two sets are then equal.
    EXPECT_EQ(shownRows().size(), rowsInView().size() + 1);
    EXPECT_FALSE(shownRows().contains(items.Children().front()));
    node.Get<ScrollView>()->SetVerticalPosition(0);
    Step();
    EXPECT_EQ(shownRows(), rowsInView());
}

}  // namespace
