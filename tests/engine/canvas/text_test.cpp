#include "engine/canvas/text.h"

#include "canvas_test.h"
#include "engine/base/globals.h"
#include "engine/base/strings.h"
#include "engine/canvas/prepare.h"
#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_block.h"
#include "engine/platform/device.h"

using namespace engine;

namespace {

using Texts = CanvasTest;
using Lines = std::vector<std::string>;

TEST_F(Texts, WrapByTheRulesOfBothScripts) {
    const struct {
        std::string_view text;
        float ems;
        Lines lines;
    } cases[] = {
        {"chop the old pine", 4.5f, {"chop the", "old pine"}},
        {"chop the\u00A0old pine", 4.5f, {"chop", "the\u00A0old", "pine"}},
        {"天黑之前回家", 4, {"天黑之前", "回家"}},
        {"天黑之前，回家", 4, {"天黑之", "前，回家"}},
        {"木<color=#FF0000>头\n\n石</color>头", 9, {"木头", "", "石头"}},
        {"mmmm", 2, {"mm", "mm"}},
        {"木头", 0.1f, {"木", "头"}},
        {"", 5, {}},
        // The line breaker once took this noncharacter, which a typed name may hold, for the end of the text.
        {"ab\uFFFFcd", 9, {"ab\uFFFFcd"}},
        // A line takes every word that fits, even where the paragraph then ends on a word alone: a line once gave
        // its last word to the next and wrapped well short of its box.
        {"take the club in hand", 7.5f, {"take the club in", "hand"}},
        {"take the club in hand\nnow", 7.5f, {"take the club in", "hand", "now"}},
        {"把木棒装到手上。", 6.5f, {"把木棒装到手", "上。"}},
    };
    for (const auto& [text, ems, expected] : cases) {
        TextBlock block(text);
        block.Flow(ems);
        Lines lines;
        for (std::size_t line = 0; line < block.Lines().size(); ++line) lines.push_back(block.LineText(line));
        EXPECT_EQ(lines, expected) << text;
    }
}

TEST_F(Texts, ColourTagsNestAndNeedNotBeClosed) {
    const auto letters = TextBlock::Parse("a<color=#ff0000>b<color=#00FF00>c</color>d", true);
    const Color red{1, 0, 0}, green{0, 1, 0};
    ASSERT_EQ(letters.size(), 4u);
    EXPECT_EQ(letters[0].color, std::nullopt);
    EXPECT_EQ(letters[1].color, red);
    EXPECT_EQ(letters[2].color, green);
    EXPECT_EQ(letters[3].color, red);
    EXPECT_EQ(StripMarkup("</color>1 < 2 <color=#XYZ> <color=#"), "1 < 2 <color=#XYZ> <color=#");
}

TEST_F(Texts, KnowTheirSizeAtOnceEvenWhileHidden) {
    Text& text = *Show("{active: false, size: [100, 10], Text: {size: 20}}").Get<Text>();
    text.SetText("一二三四五<color=#A50000>六七</color>");
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 140);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 50);

    text.GetNode().GetRect().SetSize({text.PreferredWidth(), 10});
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 25);
}

TEST_F(Texts, ShrinkToFitAndOwnUpWhenTheyCannot) {
    Text& text = *Show("{size: [120, 40], Text: {size: 30, text: 一二三四}}").Get<Text>();
    EXPECT_EQ(text.DrawnFontSize(), 30);

    text.SetText("一二三四五六");
    EXPECT_EQ(text.DrawnFontSize(), 20);
    EXPECT_FALSE(text.Overflows());

    text.SetText("一二三四五六七八九十");
    EXPECT_EQ(text.DrawnFontSize(), text.minSize);
    EXPECT_TRUE(text.Overflows());

    text.GetNode().GetRect().SetSize({120, 400});
    text.SetText("Workbench");
    EXPECT_EQ(text.LineCount(), 1) << "it shrinks rather than split a word";
    EXPECT_FALSE(text.Overflows());

    text.minSize = 30;
    text.SetText("Workbench!");
    EXPECT_GT(text.LineCount(), 1);
    EXPECT_TRUE(text.Overflows()) << "a word cut in two does not fit";
}

TEST_F(Texts, KnowWhichLettersTheTypefaceLacks) {
    Font& font = Global<Font>();
    for (const char32_t letter : {U'A', U'木', U'體', U'，', U'\u00A0', U'\n'}) EXPECT_TRUE(font.Provides(letter));
    EXPECT_FALSE(font.Provides(U'\U0001F332')) << "an evergreen tree";
}

// A window readies its letters behind the loading screen, also one that is clear until it fades in.
TEST_F(Texts, CanBeReadiedBeforeTheyAreFirstDrawn) {
    Node& window = Show("{active: false, CanvasGroup: {alpha: 0}, children: {Label: {Text: {text: 田, size: 60}}}}");
    Device::Shared();
    PrepareToDraw(window);
    EXPECT_GT(Global<Font>().GlyphOf(U'木', 60, 0).uv.min.x, 0) << "the label's letter has taken the first place";
    window.SetActive(true);
    EXPECT_THAT(player.Look()->Pixels(), testing::Not(testing::Contains(Pixel{255, 255, 255, 255})))
        << "it stays clear until it fades in";
}

// The rest of a line that is being typed is laid into the glyph atlas a few letters a frame while the line shows, so
// that no letter weighs on the frame that first draws it, and no frame pays for the whole line.
TEST_F(Texts, LayTheLettersThatTheyWillShowAFewAFrame) {
    Text& text = *Show("{Text: {text: '', size: 60, wrap: false}}").Get<Text>();
    std::u32string line;
    for (char32_t code = U'乙'; line.size() < 40; ++code) line += code;
    text.Foresee(EncodeUtf8(line));
    Font& font = Global<Font>();
    const auto laid = [&] { return std::ranges::count_if(line, [&](char32_t c) { return font.Holds(c, 60, 0); }); };
    EXPECT_EQ(laid(), 0);

    player.Look();
    const auto first = laid();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, std::ssize(line));
    for (int frame = 0; frame < 100 && laid() < std::ssize(line); ++frame) {
        player.Step();
        player.Look();
    }
    EXPECT_EQ(laid(), std::ssize(line));
}

// Each line stands on a plate as wide as its own letters, so that beside a short line what lies beneath still shows;
// the plates fade with the text, and stand whole while the letters type themselves out.
TEST_F(Texts, StandOnAPlateUnderEachLineAsWideAsItsLetters) {
    Node& node = Show(R"({size: [1200, 400], Text: {text: "mmmmmmmm\nmm", size: 100, align: TopLeft, wrap: false},
                          LinePlates: {color: "#ff0000", padding: [0, 0]}})");
    Text& text = *node.Get<Text>();
    // Within the top of each line, above the letters, and the second line's row beyond its two letters.
    const auto Seen = [&](int x, int y) { return player.Look()->GetPixel(x, y); };
    const Color red{1, 0, 0}, none{0, 0, 0};
    EXPECT_EQ(Seen(960, 730), red) << "the first line's plate";
    EXPECT_EQ(Seen(380, 605), red) << "the second line's plate";
    EXPECT_EQ(Seen(960, 605), none) << "beyond the second line's letters";
    EXPECT_EQ(Seen(960, 470), none) << "below the lines";

    text.ShowFirstLetters(0);
    EXPECT_EQ(Seen(960, 730), red) << "while the letters type themselves out";
    text.SetAlpha(0.5f);
    EXPECT_NEAR(Seen(960, 730).r, 0.5f, 0.06f) << "faded with the text";
    text.SetAlpha(0);
    EXPECT_EQ(Seen(960, 730), none) << "hidden with the text";
}

TEST_F(Texts, AreStillDrawnAfterTheGlyphAtlasHasFilledUp) {
    Text& text = *Show("{Text: {text: 田, size: 200, wrap: false}}").Get<Text>();
    const auto before = player.Look();
    std::u32string many;
    for (char32_t code = U'一'; many.size() < 150; ++code) many += code;
    text.SetText(EncodeUtf8(many));
    player.Look();

    text.SetText("田");
    const auto after = player.Look();
    const auto middleRow = [](const Texture& frame) { return frame.Pixels().subspan(540 * 1920 + 800, 320); };
    EXPECT_THAT(middleRow(*after), testing::Contains(Pixel{255, 255, 255, 255}));
    EXPECT_TRUE(std::ranges::equal(middleRow(*before), middleRow(*after)));
}

// The glyph atlas begins small and grows as letters fill it, also in the middle of a frame.
TEST_F(Texts, KeepTheirLettersWhileTheGlyphAtlasGrows) {
    Show("{anchors: [0, 0.8, 0.2, 1], offsets: [0, 0, 0, 0], Text: {text: 田, size: 60, wrap: false}}");
    const auto corner = [](const Texture& frame) {
        std::vector<Pixel> pixels;
        for (int y = 864; y < 1080; ++y) {
            const auto row = frame.Pixels().subspan(std::size_t(y) * 1920, 384);
            pixels.insert(pixels.end(), row.begin(), row.end());
        }
        return pixels;
    };
    const auto alone = corner(*player.Look());
    std::u32string many;
    for (char32_t code = U'一'; many.size() < 40; ++code) many += code;
    Show(fmt::format("{{anchors: [0.3, 0, 1, 1], offsets: [0, 0, 0, 0], Text: {{text: {}, size: 120}}}}",
                     EncodeUtf8(many)));

    const auto growing = corner(*player.Look());
    const auto grown = corner(*player.Look());
    EXPECT_THAT(alone, testing::Contains(Pixel{255, 255, 255, 255}));
    EXPECT_EQ(growing, alone);
    EXPECT_EQ(grown, alone);
}

}  // namespace
