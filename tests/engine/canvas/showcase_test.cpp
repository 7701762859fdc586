/*
 * Draws one scene that holds a lit world and a window full of widgets, at several screen sizes,
 * and checks it by the colours of single pixels. The fixture's constructor does all the work: it
 * sizes the screen, spawns both scenes, opens the controls that show more when in use, and keeps
 * one screenshot. The test then only reads that frame and asks the text nodes about their lines.
 * Points are given as fractions of a node's rectangle or as world positions, so the same samples
 * hold at every size.
 */
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"
#include "support/player.h"

using namespace engine;

namespace {

// Everything but the darkness stands near x = 7.6. With 9.6 world units from the middle to the
// screen's edge, that is 760 of the canvas's 960 units, clear of the window's right edge at -170 +
// 740 = 570. Night is large enough to darken the whole view, and Lamp shares its sorting layer to
// light up a part of it.
constexpr std::string_view kWorld = R"(
Camera: {background: "#6f9150"}
children:
  Night: {SpriteRenderer: {sprite: ui_rounded.png, size: [40, 40], color: "#0a1030c0", blend: Darkness, sortingLayer: Night}}
  Lamp: {at: [7.6, 2], SpriteRenderer: {sprite: ui_glow.png, size: [6, 6], blend: Lamp, sortingLayer: Night}}
  Fire: {at: [7.6, 2], SpriteRenderer: {sprite: ui_icon_flame.png}}
  Hut: {at: [7.6, -3], scale: 2, SpriteRenderer: {sprite: ui_icon_home.png}}
  Name: {at: [7.6, 2.9], WorldText: {text: 营火 Campfire}, Outline: {}}
  Plate:
    at: [7.6, 1.1]
    scale: 0.01
    WorldCanvas: {}
    children:
      Fuel: {from: ui/progress_bar, size: [160, 24], Slider: {value: 0.7}}
)";

// Texts mix Chinese and Latin letters, so both scripts pass through every kind of label. The last
// colour tag in Story is never closed, and its colour runs on to the end of the text. Icons starts
// without children, and the fixture fills it from kIcons. Positions are canvas units from the
// parent's middle unless a prefab's anchors say otherwise.
constexpr std::string_view kWidgets = R"(
Canvas: {}
CanvasScaler: {}
children:
  Window:
    from: ui/frame
    size: [1480, 960]
    at: [-170, -14]
    children:
      Banner/Lb_Title: {Text: {text: 工作台 Workbench}}
      Tabs:
        at: [-400, 375]
        size: [560, 64]
        RowLayout: {spacing: 6}
        ToggleGroup: {}
        children:
          Tab#1: {from: ui/toggle_tab, size: [176, 64], Toggle: {isOn: true}, children: {Label: {Text: {text: 材料}}}}
          Tab#2: {from: ui/toggle_tab, size: [176, 64], children: {Label: {Text: {text: Tools}}}}
          Tab#3:
            from: ui/toggle_tab
            size: [176, 64]
            children: {Label: {Text: {text: 食物}}, New: {from: ui/badge, children: {Label: {Text: {text: 3}}}}}
      Grid:
        from: ui/grid_view
        at: [-400, 185]
        size: [590, 320]
        children:
          Viewport/Items:
            children:
              Slot:
                from: ui/item_slot
                children: {Lb_Num: {Text: {text: 12}}}
                each:
                  - children: {Img_Icon: {Image: {sprite: ui_icon_food.png}}, Selected: {active: true}}
                  - children: {Img_Icon: {Image: {sprite: ui_icon_coin.png}}, Lb_Num: {Text: {text: 12500}}}
                  - children: {Img_Icon: {Image: {sprite: ui_icon_sword.png}}}
                  - children: {Img_Icon: {Image: {sprite: ui_icon_hammer.png}}}
                  - children: {Img_Icon: {Image: {sprite: ui_icon_gem.png}}}
              Empty: {from: ui/empty_slot, each: [{}, {}, {}, {}, {}, {}, {}]}
      List:
        from: ui/scroll_view
        at: [-400, -140]
        size: [590, 290]
        children:
          Viewport/Items:
            children:
              Row:
                from: ui/list_row
                each: [{}, {children: {Selected: {active: true}}}, {}, {}]
                children:
                  Icon: {from: ui/icon, at: [-216, 2], size: [72, 72], Image: {sprite: ui_icon_bag.png}}
                  Name: {from: ui/name_text, at: [-20, 20], size: [290, 44], Text: {text: 帆布背包, align: Left}}
                  Note: {from: ui/small_text, at: [-20, -20], size: [290, 36], Text: {text: Holds eight more things, align: Left}}
                  Add: {from: ui/icon_button, at: [216, 0]}
      Heading: {from: ui/heading, at: [300, 380], children: {Label: {Text: {text: 说明 Notes}}}}
      Story:
        from: ui/paragraph
        at: [300, 340]
        size: [740, 0]
        Text:
          text: "天黑之前回到<color=#A50000>避难所</color>，别忘了给熔炉添上燃料，否则明天就没有铁锭可用。Bring <color=#20675a>twelve logs</color> home before dark, and keep the <color=#DF3F00>furnace burning."
      Rule: {from: ui/divider, at: [300, 205], size: [740, 12]}
      Ticked: {from: ui/toggle, at: [90, 155], Toggle: {isOn: true}, children: {Label: {Text: {text: 自动保存}}}}
      Volume: {from: ui/slider, at: [470, 155], Slider: {value: 0.6}}
      Field: {from: ui/input_field, at: [110, 75], size: [360, 68], InputField: {text: 老王 Wang}}
      Choice: {from: ui/dropdown, at: [490, 75], size: [360, 68], Dropdown: {options: [1280 * 720, 1920 * 1080], value: 1}}
      Progress: {from: ui/progress_bar, at: [110, 0], size: [360, 32], Slider: {value: 0.5}}
      Dark:
        from: ui/dark_panel
        at: [40, -160]
        size: [220, 240]
        children:
          Clock: {at: [0, 45], size: [100, 100], Image: {sprite: ui_disc.png, color: "#ff9a3c", fill: Radial, amount: 0.6}}
          Words: {from: ui/light_text, at: [0, -60], size: [190, 80], Text: {text: "A long text <color=#87D3FF>shrinks</color> until it fits its box"}}
      Icons:
        from: ui/panel
        at: [420, -202]
        size: [500, 156]
        GridLayout: {cell: [40, 40], spacing: [2, 4], padding: 12, align: Center}
      Plain: {from: ui/button, at: [-540, -370], children: {Label: {Text: {text: 取消}}}}
      Primary: {from: ui/primary_button, at: [-260, -370], children: {Label: {Text: {text: 制作 Make}}}}
      Danger: {from: ui/danger_button, at: [20, -370], children: {Label: {Text: {text: Destroy}}}}
      Blocked: {from: ui/primary_button, at: [300, -370], Button: {interactable: false}, children: {Label: {Text: {text: 材料不足}}}}
      Round: {from: ui/round_button, at: [520, -370]}
)";

// The names are split at single spaces, so the first literal must end with one, or "clock" and
// "heart" would fuse into one name. There are 31. The Icons panel has 500 - 24 = 476 units for
// columns of 40 with gaps of 2, which makes 11 columns, and three rows take 3 * 40 + 2 * 4 + 24 =
// 152 of its 156. More than 33 icons would need a fourth row and spill out.
constexpr std::string_view kIcons =
    "right up arrow minus tick play pause refresh search question trash person chat music sound pencil lock clock "
    "heart energy mood star info warning map shield book water sun moon skull";

class Showcase : public EngineTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    Showcase() {
        // The screen gets its size first, since the camera's size below is worked out from it.
        player.ResizeScreen(GetParam().first, GetParam().second);
        // The camera's size is half the height it sees. This keeps half the width at 9.6 units on
        // any screen: 5.4 at 1280x720 and 7.2 at 1024x768, so the things at x = 7.6 stay in view.
        Spawn(kWorld).Get<Camera>()->size = 9.6f * Screen::Size().y / Screen::Size().x;
        widgets = &Spawn(kWidgets);
        for (const std::string& name : Split(kIcons, ' ')) {
            Spawn("{from: ui/icon, Image: {sprite: ui_icon_" + name + ".png}}", widgets->Find("Icons"));
        }
        // The field is put into editing and the dropdown opened before the frame is taken, so that
        // both are drawn in use. The Option1 sample below relies on the open list.
        widgets->Find<InputField>("Field")->BeginEdit();
        widgets->Find<Dropdown>("Choice")->Open();
        // Lets the icons just added and the opened list be laid out before the picture is taken.
        Step();
        frame = player.Screenshot(fmt::format("showcase_{}x{}", GetParam().first, GetParam().second));
    }

    // Flooring picks the pixel that contains the point. World positions on the canvas are already
    // screen pixels, with y upwards, so no conversion is needed.
    Color PixelAt(Vec2 point) const { return frame->GetPixel(FloorToInt(point.x), FloorToInt(point.y)); }
    // The fraction runs from the bottom left corner: {0.1, 0.4} is near the left edge, a little
    // below the middle. Values outside 0 to 1 reach beyond the node, as the sample under List
    // does.
    Color PixelIn(std::string_view node, Vec2 fraction) const {
        const Rect rect = widgets->Find(node)->GetRect().WorldRect();
        return PixelAt(rect.min + rect.Size() * fraction);
    }
    /// The share of a node's rectangle that has about this colour.
    float ShareOf(std::string_view node, std::string_view color) const {
        const Rect rect = widgets->Find(node)->GetRect().WorldRect();
        const Color wanted = *ParseColor(color);
        // The loop goes through the rectangle one pixel at a time, and each match adds 1. The
        // limit of 0.2 is wider than the 0.1 used for single samples, so that letters' softened
        // edges count in part.
        float count = 0;
        for (float y = rect.min.y; y < rect.max.y; ++y) {
            for (float x = rect.min.x; x < rect.max.x; ++x) count += Distance(PixelAt({x, y}), wanted) < 0.2f;
        }
        return count / (rect.Size().x * rect.Size().y);
    }
    // Alpha is left out, so only the visible red, green and blue are compared.
    static float Distance(Color a, Color b) { return glm::length(Vec3(a.r - b.r, a.g - b.g, a.b - b.b)); }

    Player player{running};
    Node* widgets;
    std::shared_ptr<Texture> frame;
};

TEST_P(Showcase, DrawsEveryWidgetInItsPlace) {
    // Progress is at 0.5, so 0.4 across is filled and 0.6 is not. Clock is filled 0.6 of the way
    // round, or 216 degrees clockwise from the top: the sample at the lower right, at 135 degrees,
    // has its colour, and the one at the upper left, at 315, shows the panel behind.
    const struct {
        std::string_view node;
        Vec2 fraction;
        std::string_view color;
    } samples[] = {
        {"Window", {0.95f, 0.2f}, "#f0e2c0"},
        {"Primary", {0.1f, 0.4f}, "#eb7d2b"},
        {"Danger", {0.1f, 0.4f}, "#bc4434"},
        {"Blocked", {0.1f, 0.4f}, "#989489"},
        {"Progress", {0.4f, 0.45f}, "#7fb94b"},
        {"Progress", {0.6f, 0.45f}, "#55432f"},
        {"Clock", {0.7f, 0.3f}, "#ff9a3c"},
        {"Clock", {0.3f, 0.7f}, "#364043"},
        {"Option1", {0.9f, 0.5f}, "#f6c27c"},
        // The mask keeps the third row from showing below the list.
        {"List", {0.5f, -0.05f}, "#f0e2c0"},
    };
    for (const auto& [node, fraction, color] : samples) {
        EXPECT_LT(Distance(PixelIn(node, fraction), *ParseColor(color)), 0.1f) << node << " " << color;
    }

    const auto groundAt = [this](Vec2 world) { return PixelAt(Camera::Main()->WorldToScreen(world)); };
    // The lamp's glow reaches 3 units from (7.6, 2). The first point is 0.6 to the side of its
    // centre, and the second, 3.5 lower, lies outside it and has only the darkened ground.
    EXPECT_GT(groundAt({8.2f, 2}).g, 2 * groundAt({8.2f, -1.5f}).g) << "the lamp lights the ground";

    for (const std::string_view ink : {"#43301c", "#A50000", "#20675a", "#DF3F00"}) {
        // Letters cover little of their box, so the share asked for is small: 50 pixels in
        // 100,000. It is enough to tell that each colour was drawn.
        EXPECT_GT(ShareOf("Story", ink), 0.0005f) << ink;
    }
    // The box is 740 canvas units wide on every screen, so the text has to wrap alike at all three
    // sizes.
    EXPECT_EQ(widgets->Find<Text>("Story")->LineCount(), 3);
    // This covers every label under the window's root, also those that come from prefabs, and
    // names the text that does not fit.
    for (const Text* text : widgets->GetAllInChildren<Text>()) EXPECT_FALSE(text->Overflows()) << text->GetText();
}

// Two screens are 16:9 at different scales, and the third is 4:3, where the camera sees more
// height for the same width. Each size builds the whole scene anew and takes a screenshot under
// its own name.
INSTANTIATE_TEST_SUITE_P(Screens, Showcase,
                         testing::Values(std::pair(1280, 720), std::pair(1920, 1080), std::pair(1024, 768)));

}  // namespace
