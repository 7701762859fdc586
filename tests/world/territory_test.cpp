#include "world/territory.h"

#include "support/engine_test.h"

namespace {

class Territory : public EngineTest {};

// Moving into a territory wants a place inside the rim; leaving it wants a step beyond the rim. The height counts for
// neither.
TEST_F(Territory, APlaceOnTheRimIsNeitherOneToMoveToNorOneThatHasLeft) {
    engine::Node& den = Spawn("{at: [10, 10]}");
    CTerritory& territory = den.Add<CTerritory>([](CTerritory& t) { t.fRadius = 4; });
    struct sCase {
        engine::Vec3 v3Pos;
        bool bHolds;
        bool bBeyond;
    };
    for (const sCase& c :
         {sCase{{12, 10, 0}, true, false}, sCase{{14, 10, 0}, false, false}, sCase{{10, 6, 9}, false, false},
          sCase{{10, 14.01f, 0}, false, true}, sCase{{11, 11, -30}, true, false}}) {
        EXPECT_EQ(territory.Holds(c.v3Pos), c.bHolds) << c.v3Pos.x << ", " << c.v3Pos.y;
        EXPECT_EQ(territory.IsBeyond(c.v3Pos), c.bBeyond) << c.v3Pos.x << ", " << c.v3Pos.y;
    }
}

}  // namespace
