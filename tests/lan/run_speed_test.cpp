#include <gtest/gtest.h>

#include "player/behaviors/basic_behaviors.h"

namespace {

// The speeds are in thousandths; the row's walking speed is the one the fast run was made for.
TEST(FastRun, ScalesTheRunSpeedByTheWalkingSpeedAndByOneWhereTheRowHasNone) {
    struct sCase {
        int nWalk, nRun, nRowWalk;
        float fSpeed;
    };
    for (const sCase& c : {sCase{500, 800, 500, 0.8f}, sCase{600, 800, 500, 0.8f * 1.2f}, sCase{500, 800, 0, 0.8f},
                           sCase{0, 800, 0, 0.8f}, sCase{250, 900, 500, 0.45f}}) {
        SCOPED_TRACE(testing::Message() << c.nWalk << " " << c.nRun << " " << c.nRowWalk);
        EXPECT_FLOAT_EQ(FastRunSpeed(c.nWalk, c.nRun, c.nRowWalk), c.fSpeed);
    }
}

}  // namespace
