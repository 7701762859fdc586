#include "engine/base/check.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/log_watch.h"

namespace {

/// A guard behind a check, as the game writes one: the guard holds in every build.
int PartsOf(const int* pCount) {
    if (!SHELTER_CHECK(pCount != nullptr)) return -1;
    return *pCount;
}

TEST(Check, HoldsQuietlyAndGivesTheCondition) {
    const int nCount = 3;
    EXPECT_EQ(PartsOf(&nCount), 3);
    EXPECT_EQ(CountLogLines("Code fault"), 0);
}

#ifndef NDEBUG
TEST(Check, ThatDoesNotHoldFailsTheTestThatMeetsItAndNamesWhere) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(PartsOf(nullptr), -1), "Code fault: pCount != nullptr does not hold at");
    EXPECT_EQ(CountLogLines("check_test.cpp:12 in int (anonymous namespace)::PartsOf"), 1);
}
#endif

}  // namespace
