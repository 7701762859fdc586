/*
 * Checks the wrapping integer, the text markup and clock formats, the lists of number pairs and
 * the loading of text files. Each test feeds in plain values and compares the results, mostly at
 * the edges: overflow, bad input and failed loads.
 */
#include <gmock/gmock.h>

#include <climits>

#include "core/file_server.h"
#include "core/inte.h"
#include "core/string_format.h"
#include "support/temp_folder.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Inte, WrapsAndSurvivesEveryDivision) {
    EXPECT_EQ(inte(INT_MAX) + 1, INT_MIN);
    EXPECT_EQ(INT_MIN - inte(1), INT_MAX);
    // The product is 2^32 + 65536, of which the low 32 bits remain.
    EXPECT_EQ(inte(65536) * inte(65537), 65536);
    // With a plain int this quotient does not fit and the division is undefined, as is the one by
    // 0 below.
    EXPECT_EQ(inte(INT_MIN) / -1, INT_MIN);
    EXPECT_EQ(inte(7) / 0, 0);
    EXPECT_EQ(inte(-7) / 2, -3);
    EXPECT_EQ(inte(3) * 0.5f, 1.5f);
    EXPECT_EQ(fmt::format("{}", inte(-5)), "-5");
    EXPECT_EQ(inte(1234).ToString("N2"), "1234");
}

TEST(Markup, ExpandsTokensAndSwapsColoursForDarkPanels) {
    const auto szText = CStringFormat::GetStringAfterReplace("<P>/<P><R><CB>a<CEND><CGY>b<CG><p>");

    // Each <P> takes the next number. The lower-case <p> is no token and stays, and a colour left
    // open is not closed.
    EXPECT_EQ(szText, "{0}/{1}\n<color=#06457B>a</color><color=#9795a2>b<color=#20675A><p>");
    EXPECT_EQ(CStringFormat::GetStringChangeColorOnBlackPanel(szText),
              "{0}/{1}\n<color=#87D3FF>a</color><color=#9795a2>b<color=#BAFE8C><p>");
}

TEST(ClockText, PadsButDoesNotCap) {
    EXPECT_EQ(CStringFormat::GetTimeWithMath_HMS(3725), "01:02:05");
    EXPECT_EQ(CStringFormat::GetTimeWithMath_HMS(360000), "100:00:00");
    EXPECT_EQ(CStringFormat::GetTimeWithMath_MS(3725), "62:05");
    EXPECT_EQ(CStringFormat::GetTimeWithMath_MS(-5), "00:-5");
}

TEST(PairList, IsReadUpToTheFirstBadPairAndWrittenInOrder) {
    const auto Read = [](const char* szText) { return CStringFormat::ConvertDoudleKeyPair2IntDic(szText); };

    // Reading stops at x=7, so the sound pair 3=9 is lost as well.
    EXPECT_THAT(Read("1=5+x=7+3=9"), ElementsAre(Pair(1, 5)));
    EXPECT_TRUE(Read("").empty());
    // The later 4=-2 replaces the value 1 but keeps the place of the first 4.
    EXPECT_EQ(CStringFormat::ConvertIntDic2DoudleKeyPair(Read("4=1+2=7+4=-2")), "4=-2+2=7");
}

TEST(TextLoader, ReadsUtf8AndCodePage936AndKeepsItsTextWhenItFails) {
    const TempFolder folder;
    const struct {
        const char* bytes;
        bool loads;
        const char* text;
    } cases[] = {
        {"", true, ""},
        {"\uFEFF木头", true, "\uFEFF木头"},
        {"a\xC4\xBE\xCD\xB7\xD6\xD0", true, "a木头中"},
        {"\xD6\xD0\xFF", true, "中?"},
        {"ok\xE4", false, "中?"},
        {"%$@3^scrambled", false, "中?"},
    };
    // One loader serves all the cases, so a failed load must still show "中?" from the last one
    // that succeeded.
    BaseCore::CTextLoader loader;
    for (const auto& [bytes, loads, text] : cases) {
        EXPECT_EQ(loader.LoadFile(folder.Write("text", bytes), "key"), loads) << bytes;
        EXPECT_EQ(loader.GetContent(), text);
    }
    EXPECT_FALSE(loader.LoadFile(folder.Path() / "missing"));
}

}  // namespace
