/*
 * Checks how a survivor's energy returns after it has been spent and which buff its level of
 * hunger brings. The fixture loads one fighter with a life part and fixed property values, and the
 * tests move the levels through the part's own calls and read them back.
 */
#include "combat/buffs/buff_part.h"
#include "combat/properties/life_part.h"
#include "combat/properties/property_part.h"
#include "combat_test.h"

namespace {

constexpr int kBuffHungry = 1, kBuffFed = 2, kBuffStarving = 5;

/// A survivor with energy, hunger and mind, in thousandths.
class Life : public CombatTest {
protected:
    Life() {
        LoadArena(R"(Survivor:
  from: combat/fighter
  CLifePart: {}
  CPropertyPart:
    values: {401: 1000, 402: 0, 403: 100000, 404: 1000, 411: 100000, 412: 200000, 421: 100000, 422: 200000})");
    }
    static CLifePart& Survivor() { return PartOf<CLifePart>("Survivor"); }
    static bool Has(int nBuffID) { return PartOf<CBuffPart>("Survivor").HaveBuff(nBuffID); }
};

TEST_F(Life, EnergyComesBackAfterARestInWholeThousandthsEachFrame) {
    // The difference brings the energy to exactly 10000 whatever it started at, and it is also the
    // spending that starts the rest.
    Survivor().ReduceCurEnergy(Survivor().GetCurEnergy() - 10000);
    ASSERT_EQ(Survivor().GetCurEnergy(), 10000);
    game.Pass(0.9f);
    EXPECT_EQ(Survivor().GetCurEnergy(), 10000);
    game.Pass(1.1f);
    const int nGained = Survivor().GetCurEnergy() - 10000;
    EXPECT_GT(nGained, 0);
    // Each frame adds a whole 16, so the sum divides by it. Fractions carried from frame to frame,
    // such as 1000 / 60 = 16.67, would break this.
    EXPECT_EQ(nGained % 16, 0);
}

TEST_F(Life, HungerKeepsTheOneBuffOfItsBand) {
    const int nHunger = Survivor().GetCurHungry();
    // The level goes to 20000, then 0, then 170000 and at last 110000, which gives hungry,
    // starving, fed and no buff. After each move the buff of the band just left has to be gone.
    Survivor().ReduceCurHungry(nHunger - 20000);
    EXPECT_TRUE(Has(kBuffHungry));
    Survivor().ReduceCurHungry(20000);
    EXPECT_TRUE(Has(kBuffStarving));
    EXPECT_FALSE(Has(kBuffHungry));
    Survivor().AddCurHungry(170000, false);
    EXPECT_TRUE(Has(kBuffFed));
    EXPECT_FALSE(Has(kBuffStarving));
    Survivor().ReduceCurHungry(60000);
    EXPECT_FALSE(Has(kBuffFed) || Has(kBuffHungry) || Has(kBuffStarving));
}

}  // namespace
