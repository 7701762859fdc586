/*
 * Drives a simulated player's mouse and fingers over canvases and checks which nodes hear of it,
 * and in what order. Listeners on the nodes write each event into a log, which the tests read and
 * empty through HeardBy. Hit testing is also asked directly, by position. Presses, drags and
 * releases go through the player, so order matters: where a pointer was left decides whether the
 * next press starts with an "enter".
 */
#include "engine/canvas/pointer.h"

#include "canvas_test.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/scroll_view.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Witness : public Component, public HoverListener, public PressListener {
public:
    void OnPointerEnter(const PointerEvent&) override { heard.push_back("enter"); }
    void OnPointerExit(const PointerEvent&) override { heard.push_back("exit"); }
    void OnPointerDown(const PointerEvent& event) override { heard.push_back(fmt::format("down {}", event.pointer)); }
    void OnPointerUp(const PointerEvent& event) override { heard.push_back(fmt::format("up {}", event.pointer)); }
    void OnPointerClick(const PointerEvent&) override { heard.push_back("click"); }

    std::vector<std::string> heard;
};

class Stick : public Witness, public DragListener {
public:
    void OnDrag(const PointerEvent& event) override { heard.push_back(fmt::format("drag {}", event.position.x)); }
};

class Pointers : public CanvasTest {
protected:
    // The scenes below name these components in their text, so they have to be registered before
    // any Show.
    Pointers() { Registry::Shared().Add<Witness, Stick>(); }

    std::vector<std::string> HeardBy(std::string_view name) {
        // Taking the log empties it, so the next call reports only what happened since. A Stick is
        // found here too, being a Witness.
        return std::exchange(Named(name).Get<Witness>()->heard, {});
    }
    std::string NameAt(Vec2 position) {
        const Node* node = Pointer::NodeAt(position);
        return node ? node->Name() : "";
    }

    static constexpr Vec2 kMiddle{960, 540};
};

TEST_F(Pointers, AClickOnAChildReachesTheListenerAboveUnlessThatIsDisabled) {
    Show("children: {Slot: {Witness: {}, children: {Icon: {size: [50, 50], Image: {}}}}}");
    player.Click(kMiddle);
    EXPECT_TRUE(Pointer::IsOverCanvas());
    player.MovePointer(Vec2(5, 5));
    EXPECT_FALSE(Pointer::IsOverCanvas());
    // The mouse is pointer -1, fingers count from 0. "exit" comes only with the move to (5, 5),
    // since the mouse stays where it clicked.
    EXPECT_THAT(HeardBy("Slot"), ElementsAre("enter", "down -1", "up -1", "click", "exit"));

    Named("Slot").Get<Witness>()->SetEnabled(false);
    player.Click(kMiddle);
    EXPECT_THAT(HeardBy("Slot"), IsEmpty());
}

TEST_F(Pointers, EachFingerStaysWithWhatItPressed) {
    Show(R"(
children:
  Move: {at: [-500, 0], size: [100, 100], Image: {}, Stick: {}}
  Fire: {size: [100, 100], Image: {}, Witness: {}})");
    player.PressPointer("Move", 0);
    // Move spans 410 to 510 across, so 462 is still on it.
    player.MovePointer(Vec2(462, 540), 0);
    player.Click("Fire", 1);
    player.MovePointer(Vec2(5, 5), 0);
    player.ReleasePointer(0);

    // The drag goes on after "exit", because the press belongs to Move until the finger lifts.
    // Lifted elsewhere, it makes no click.
    EXPECT_THAT(HeardBy("Move"), ElementsAre("enter", "down 0", "drag 462", "exit", "drag 5", "up 0"));
    // A finger that lifts is gone, so "exit" follows the click without any move.
    EXPECT_THAT(HeardBy("Fire"), ElementsAre("enter", "down 1", "up 1", "click", "exit"));
}

TEST_F(Pointers, LosingTheFocusEndsAPressWithoutAClick) {
    Show("children: {Fire: {size: [100, 100], Image: {}, Witness: {}}}");
    player.PressPointer("Fire");
    // This ends the press, so the release that follows must not bring a second "up".
    Input::Post(FocusChange{false});
    player.ReleasePointer();
    EXPECT_THAT(HeardBy("Fire"),
                testing::AllOf(testing::Contains("up -1").Times(1), testing::Not(testing::Contains("click"))));
}

TEST_F(Pointers, HitTheFrontGraphicByOrderMaskAndGroup) {
    Show(R"(
children:
  High: {at: [0, 100], size: [50, 50], Image: {}, Canvas: {order: 117}}
  Low: {size: [400, 400], Image: {}, Canvas: {order: 88}, children: {Caption: {size: [400, 400], Text: {}}}}
  Port:
    size: [100, 100]
    Canvas: {order: 90}
    Mask: {}
    children:
      Wide: {size: [300, 50], Image: {}}
      Popup: {at: [0, -150], size: [50, 50], Image: {}, Canvas: {order: 91}}
  Ghost: {size: [999, 999], Image: {}, Canvas: {order: 200}, CanvasGroup: {catches: false}})");
    EXPECT_EQ(NameAt(kMiddle + Vec2(0, 100)), "High");
    // Wide's order of 90 puts it before Low at 88.
    EXPECT_EQ(NameAt(kMiddle), "Wide");
    // Wide reaches 150 to the side, but its mask ends at 50, so at 120 the pointer falls through
    // to Low.
    EXPECT_EQ(NameAt(kMiddle + Vec2(120, 0)), "Low");
    // Popup lies outside the mask as well, yet a canvas with an order of its own is not cut by it.
    EXPECT_EQ(NameAt(kMiddle + Vec2(0, -150)), "Popup");
    // Only Ghost reaches this far, and its group lets pointers through.
    EXPECT_EQ(NameAt(kMiddle + Vec2(400, 0)), "");
}

TEST_F(Pointers, AListTakesOverADragThatBeganOnARow) {
    auto& list = *Show(R"(
from: ui/scroll_view
children:
  Viewport/Items:
    children: {First: {from: ui/list_row, Witness: {}}, Row: {from: ui/list_row, each: [{}, {}, {}, {}, {}, {}]}})")
                      .Get<ScrollView>();
    Step();
    const Vec2 start = PlaceOf("First").Center();
    // Four pixels are too few for a drag, so the row still gets its click and the list stays at
    // its top.
    player.Drag(start, start + Vec2(0, 4));
    EXPECT_THAT(HeardBy("First"), ElementsAre("enter", "down -1", "up -1", "click"));
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 1);

    player.PressPointer(start);
    player.MovePointer(start + Vec2(0, 30));
    EXPECT_NEAR(PlaceOf("First").Center().y, start.y + 30, 0.01f);
    player.ReleasePointer();
    // The pointer never left the row, which moved along under it, so there is no new "enter". Once
    // the list takes the drag, the row hears "up" without a click.
    EXPECT_THAT(HeardBy("First"), ElementsAre("down -1", "up -1"));
}

TEST_F(Pointers, AButtonMayDestroyItsWindowInItsOwnClick) {
    // A Ref turns false when its node is destroyed, where a plain pointer would dangle.
    const Ref<Node> window = &Show("from: ui/modal_frame");
    window->Find<Button>("Bt_Close")->onClick.Add([&] { window->DestroyNow(); });
    player.Click("Bt_Close");
    // A further click makes the pointer deal with new targets after the node it last pressed is
    // gone.
    player.Click(kMiddle);
    EXPECT_FALSE(window);
}

}  // namespace
