/*
 * Checks single effects apart from buffs, by running them on a host that writes down each hit,
 * heal and stun. Rows added by the fixture are made into effects with Make, given a stack count
 * with SetNum where it matters, and then activated, left to run in game time or shut down.
 */
#include "combat/buffs/effect.h"
#include "combat/fight/fight_data.h"
#include "combat/properties/property_table.h"
#include "support/game/game_test.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"

namespace {

/// Properties that belong to no persistent character.
class CLooseProperties final : public CPropertyTable {
    int OwnerCustomID() const override { return 0; }
};

/// Carries effects and notes what they do to it.
class CEffectHost final : public engine::Object, public IEffectOwner {
public:
    CPropertyTable* OwnerProperties() const override { return &properties; }
    void HitOwner(const sFightData& data) override { listHit.push_back(data.nATK); }
    void HealOwner(int nHP) override { listHeal.push_back(nHP); }
    void StunOwner(bool bStunned) override { listStun.push_back(bStunned); }

    // Mutable because OwnerProperties is const and yet hands out a pointer through which effects
    // change the table.
    mutable CLooseProperties properties;
    std::vector<int> listHit, listHeal;
    std::vector<bool> listStun;
};

class Effects : public GameTest {
protected:
    Effects() {
        AddTableRows(eGameConfigType::Effect,
                     R"(Id,Operation,TimeType,CycleTime,NumPercent,ActivePrarm,CyclePrarm,ShutDownPrarm
            9001,2,0,,50,3=-20,,3=20
            9002,301,1,,,10,5,
            9003,101,3,2,,,30=4,
            9007,101,0,,,50,,
            9004,301,0,,,x,,
            9005,201,0,,,,,
            9006,101,3,0,,,7=1,)");
    }
    // Gives null when the row is refused or does not exist. The tests keep the effects as locals,
    // so these go before the host they act on.
    engine::Owned<CEffect> Make(int nID) { return CEffect::create(nID, host, {}); }

    CEffectHost host;
};

TEST_F(Effects, APropertyEffectTakesBackWhatItGaveAndGrowsWithTheStack) {
    auto pEffect = Make(9001);
    ASSERT_TRUE(pEffect);
    pEffect->SetNum(1);
    pEffect->Active();
    // Repeated calls of Active and ShutDown change nothing: a second activation would give -40,
    // and a second shutdown would leave +20.
    pEffect->Active();
    EXPECT_EQ(host.properties.GetValue(ePropValueType::Percent, 1, 0), -20);
    pEffect->ShutDown();
    pEffect->ShutDown();
    EXPECT_EQ(host.properties.GetValue(ePropValueType::Percent, 1, 0), 0);
    pEffect->SetNum(2);
    pEffect->Active();
    // NumPercent is 50, so the second piece adds half of the first: -20 and another -10.
    EXPECT_EQ(host.properties.GetValue(ePropValueType::Percent, 1, 0), -30);
}

TEST_F(Effects, AOnceHealActsInItsCycleAndOnActivationThenNeverAgain) {
    auto pEffect = Make(9002);
    pEffect->SetNum(1);
    pEffect->Active();
    game.Pass(3);
    // The cycle's 5 comes before the activation's 10, and the 3 seconds that pass add no further
    // heal.
    EXPECT_THAT(host.listHeal, testing::ElementsAre(5, 10));
}

TEST_F(Effects, ARealTimeEffectActsOnceInEachOfItsCyclesAndNotWithoutOne) {
    auto pEvery2 = Make(9003);
    auto pNever = Make(9006);
    pEvery2->SetNum(1);
    pNever->SetNum(1);
    pEvery2->Active();
    pNever->Active();
    game.Pass(5.1f);
    // 5.1 seconds hold two whole cycles of 2, hence two hits of 30. The effect with a cycle time
    // of 0 never hits, which would have shown as a 1.
    EXPECT_THAT(host.listHit, testing::ElementsAre(30, 30));
}

TEST_F(Effects, AWrongParameterIsLoggedOrRefusedAndAStunComesAndGoes) {
    ExpectErrorLine("Effect配置错误，id = 9007");
    // Its parameter "50" lacks the second half that "30=4" has. The effect is still made, but
    // activating it hits nobody, whereas the "x" of 9004 gives no effect at all.
    auto pOnePiece = Make(9007);
    ASSERT_TRUE(pOnePiece);
    pOnePiece->Active();
    EXPECT_TRUE(host.listHit.empty());
    EXPECT_FALSE(Make(9004));
    EXPECT_FALSE(Make(424242));

    auto pStun = Make(9005);
    pStun->Active();
    pStun->ShutDown();
    pStun->Release();
    // Release after ShutDown does not end the stun a second time.
    EXPECT_THAT(host.listStun, testing::ElementsAre(true, false));
}

}  // namespace
