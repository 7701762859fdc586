/*
 * Checks the basic value helpers at their edges: number and text reading, guarded casts, an
 * ordered map, seeded random draws, and the stores for preferences and settings. The helpers are
 * called directly, without an engine. The stores work in a temporary folder, and opening the same
 * path again shows what really went through the file.
 */
#include <gmock/gmock.h>

#include "engine/base/ordered_map.h"
#include "engine/base/preferences.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Strings, NumbersAreReadStrictly) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    // The lowest int has no positive counterpart, so a reader that parses the digits first and
    // negates them afterwards would overflow here.
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
    for (const char* bad : {"", "+", "+-1", "1.0", "12a", "1 2", "2147483648", "0x10"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_EQ(ParseFloat("-.5"), -0.5f);
    // 1e99 is beyond the range of a float and is refused, not turned into infinity.
    for (const char* bad : {"1,5", "nan", "inf", "1e99", "1f"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
}

TEST(Strings, SplittingKeepsEmptyPartsAndBadBytesAreReplaced) {
    // Two separators make three parts, and an empty text still makes one.
    EXPECT_THAT(Split("a++", '+'), ElementsAre("a", "", ""));
    EXPECT_THAT(Split("", '+'), ElementsAre(""));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aé木🌲")), "aé木🌲");
    // E6 9C begins a three-byte character that z cuts short: both bytes become one mark and z is
    // kept. C0 80 is an overlong form of zero and becomes one mark too.
    EXPECT_TRUE(DecodeUtf8("\xE6\x9Cz\xC0\x80") == U"\uFFFDz\uFFFD");
}

TEST(Math, CastsAndDirectionsAreGuarded) {
    // A plain cast of a float outside the int range, or of a NaN, is undefined in C++.
    EXPECT_EQ(TruncToInt(3e10f), std::numeric_limits<int>::max());
    EXPECT_EQ(TruncToInt(std::nanf("")), 0);
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(SaturateToInt(std::int64_t{1} << 40), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturateToInt(-(std::int64_t{1} << 40)), std::numeric_limits<int>::min());
    EXPECT_EQ(SaturateToInt(-7), -7);
    // A zero vector has no direction, and dividing by its length would give NaN.
    EXPECT_EQ(Normalized(Vec3()), Vec3());
    // Adding 360 to so small a negative number rounds to 360 itself in a float, so the wrap has to
    // bring it to 0.
    EXPECT_EQ(WrapDegrees(-1e-9f), 0);
}

TEST(OrderedMap, AReplacedValueKeepsItsPlace) {
    const OrderedMap<int, char> map{{9, 'a'}, {1, 'b'}, {9, 'c'}};
    EXPECT_THAT(map, ElementsAre(Pair(9, 'c'), Pair(1, 'b')));
}

TEST(Random, ASeedGivesKnownDrawsAndIntegerRangesExcludeTheTop) {
    Random random(0);
    EXPECT_EQ(random.Bits(), 0xE220A8397B1DCDAFu);
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(random.Int(-1, 2));
    EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));
    EXPECT_EQ(random.Int(4, 4), 4);
}

TEST(Random, AnOffsetInASquareDrawsItsXBeforeItsY) {
    Random::Shared() = Random(7);
    Random same(7);
    const float x = same.Float(-2, 2);
    // Drawn in statements of their own, because C++ leaves the order of evaluating function
    // arguments open.
    const float y = same.Float(-2, 2);
    EXPECT_EQ(RandomInSquare(2), Vec2(x, y));
    // Were the two equal, a swapped order would pass unseen.
    EXPECT_NE(x, y);
}

TEST(Preferences, ComeBackTypedAndADamagedFileGivesTheDefaults) {
    const TempFolder folder;
    Preferences preferences;
    preferences.Open(folder.Path() / "kept");
    preferences.SetInt("level", 2);
    preferences.SetFloat("volume", 1);
    ASSERT_TRUE(preferences.Flush());

    preferences.Open(folder.Path() / "kept");
    EXPECT_EQ(preferences.GetInt("level"), 2);
    EXPECT_EQ(preferences.GetFloat("volume"), 1);
    EXPECT_EQ(preferences.GetText("level", "none"), "none");

    // The closing brace is missing. Nothing is taken from such a file, not even the level that
    // could still be read.
    preferences.Open(folder.Write("kept", "{\"level\": 2"));
    EXPECT_FALSE(preferences.Has("level"));
    EXPECT_EQ(CountLogLines("is damaged"), 1);
}

TEST(Preferences, AreDeletedOneByOneOrAllAndReplaceTheirFileWhole) {
    const TempFolder folder;
    Preferences preferences;
    preferences.Open(folder.Path() / "kept");
    preferences.SetText("name", "Wang");
    preferences.SetInt("level", 2);
    preferences.SetFloat("volume", 0.5f);
    preferences.Delete("level");
    EXPECT_FALSE(preferences.Has("level"));
    EXPECT_TRUE(preferences.Has("name"));
    ASSERT_TRUE(preferences.Flush());

    preferences.Open(folder.Path() / "kept");
    // The default differs from the deleted 2, so a value that survived would show.
    EXPECT_EQ(preferences.GetInt("level", 9), 9);
    EXPECT_EQ(preferences.GetText("name"), "Wang");
    preferences.DeleteAll();
    ASSERT_TRUE(preferences.Flush());

    preferences.Open(folder.Path() / "kept");
    EXPECT_FALSE(preferences.Has("name"));
    EXPECT_EQ(preferences.GetFloat("volume", 1), 1);
    EXPECT_THAT(std::vector(std::filesystem::directory_iterator(folder.Path()), {}), testing::SizeIs(1))
        << "no half-written copy is left beside the file";
}

TEST(Settings, AreNamedLinesAndABadLineIsNotRepeatedInTheLog) {
    const TempFolder folder;
    Settings settings;
    // Covers Windows line ends and a value with an equals sign of its own, so the split is at the
    // first one. The log names the third line by number only, since a settings line may hold
    // something private.
    settings.Open(folder.Write("settings.ini", "# a comment\r\nserver = http://host/?a=b\r\nsecret\n"));
    EXPECT_EQ(settings.Get("server"), "http://host/?a=b");
    EXPECT_EQ(CountLogLines("settings.ini:3"), 1);
    EXPECT_EQ(CountLogLines("secret"), 0);
}

}  // namespace
}  // namespace engine
