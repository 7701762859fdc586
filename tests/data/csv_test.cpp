/*
 * Pins down how raw CSV text becomes a header and rows.
 */
#include <gmock/gmock.h>

#include "data/csv_node.h"

namespace {

BaseCore::CCSVNode Parse(std::string_view szText) {
    BaseCore::CCSVNode node;
    node.InitData(szText);
    return node;
}

TEST(Csv, HasNoQuotingAndSkipsCommentsOnlyAmongTheRows) {
    const auto node = Parse("\uFEFFId,,Name,Id\r\n#\r\nnotes\r\n#gone\r\n1,x,\"a<n>b,c\"\r\n\r\n2\r\n");

    // Neither of the two lines after the header is a row, while the blank line is one: the rows
    // are 1, blank and 2.
    EXPECT_EQ(node.GetTotalComs(), 4);
    ASSERT_EQ(node.GetTotalRows(), 3);
    EXPECT_EQ(node.GetValue(0, "Id"), "1");
    EXPECT_EQ(node.GetValue(0, "Name"), "a\nb");
    // The quoted comma still splits, so column 3 gets c.
    EXPECT_EQ(node.GetValue(0, 3), "c");
    EXPECT_EQ(node.GetValue(0, ""), "");
    EXPECT_EQ(node.GetValue(2, "Name"), "");
    EXPECT_EQ(node.GetValue(3, "Id"), "");
}

TEST(Csv, EndsLinesAtReturnsAlone) {
    EXPECT_EQ(Parse("Id\n\n\n1\n2\n").GetTotalRows(), 0);

    const auto node = Parse("Id\r\n\r\n\r\n1\r2");
    EXPECT_EQ(node.GetValue(0, "Id"), "1\r");
    EXPECT_EQ(node.GetValue(1, "Id"), "2");
}

}  // namespace
