#include <string>
#include <string_view>
#include <vector>

#include "core/client_global.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/creatures/spiders.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/combat/ammo.h"
#include "lan/combat/fight_data.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "lan/scene/object_active.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/lan_creatures.h"
#include "support/two_machines.h"

namespace {

using namespace LAN;

/// What the other machine tells the host it has seen: the young gone into hiding, and the whole fight.
constexpr std::string_view kYoungHid = "the young hid";
constexpr std::string_view kSawTheFight = "saw the fight";

/// The five spiders of the cave that fight, on their own templates, each with a foe of its own beside it.
constexpr const char* kSpiders[] = {"lan_xiaozhizhu.prefab", "lan_duzhizhu.prefab", "lan_muzhizhu.prefab",
                                    "lan_dazhizhu.prefab", "lan_zhizhuwang.prefab"};
constexpr int kSpiderCount = 5;

engine::Vec3 SpiderAt(int i) {
    return {4 + 8.0f * static_cast<float>(i), 6, 0};
}

/// The spiders of the cave in an open stretch 44 long, each with a foe that strikes it first; the mother's brood and
/// the king's court are groups of young placed beforehand, which the host switches on and the other machine follows
/// through each group's object-activation component.
class LanSpidersOnTwoMachines : public TwoMachines {
protected:
    engine::NetworkManager& Open() {
        CClientGlobal::Instance().EnterGameWorld();
        for (const char* szSpider : kSpiders) engine::RegisterSpawnable(szSpider);
        ProvideLanFoe("lan_test_foe.prefab", 900);
        ProvideLanCallGroup("lan_test_brood.prefab", {"Young1", "Young2", "Young3", "Young4"});
        return OpenNetwork();
    }

    /// The ground, in sight from the poison spider to the great spider.
    static void Ground() {
        Spawn("{NavigationArea: {bounds: [0, 0, 44, 12]}}");
        Spawn("{from: ground/meadow, at: [22, 6], SpriteRenderer: {size: [48, 16], color: \"#b9b4a2\"}}");
        Spawn("{at: [20, 6, -10], Camera: {size: 6}}");
    }
    template <class Mind>
    static Mind* Find() {
        const auto listMind = engine::Scenes::FindAll<Mind>();
        return listMind.empty() ? nullptr : listMind.front();
    }
    static void LookAtTheKing() {
        engine::Scenes::FindAll<engine::Camera>().front()->GetNode().SetPosition({34, 6, -10});
    }
    static std::vector<CLanAIFSM*> Spiders() {
        return {Find<CLanAIFSM_Xiaozhizhu>(), Find<CLanAIFSM_Duzhizhu>(), Find<CLanAIFSM_Muzhizhu>(),
                Find<CLanAIFSM_DaZhiZhu>(), Find<CLanAIFSM_ZhiZhuWang>()};
    }
    static bool AllThere() {
        for (const CLanAIFSM* pSpider : Spiders()) {
            if (!pSpider) return false;
        }
        return engine::Scenes::FindAll<NetworkGameObjectActive>().size() == 2;
    }
    /// The young out in each group, in the order the host spawned the groups.
    static std::vector<int> YoungOut() {
        std::vector<int> listOut;
        for (const NetworkGameObjectActive* pGroup : engine::Scenes::FindAll<NetworkGameObjectActive>()) {
            int nOut = 0;
            for (const engine::Node* pYoung : pGroup->GetNode().Children()) nOut += pYoung->IsActiveSelf() ? 1 : 0;
            listOut.push_back(nOut);
        }
        return listOut;
    }
    /// Every spider's label shows it hurt.
    static bool AllHurtOnTheLabels() {
        for (CLanAIFSM* pSpider : Spiders()) {
            const int nShown = ShownHP(pSpider->GetNode());
            if (nShown < 0 || nShown >= pSpider->entity()->fightObj->GetMaxHP()) return false;
        }
        return true;
    }
    static void Strike(CLanEntity& foe, CLanEntity& spider, int nATK) {
        sLanFightData blow;
        blow.UID = foe.UID();
        blow.nCampID = 1;
        blow.nATK = nATK;
        blow.eStrength = eFightStrength::Normal;
        blow.v3AttackPos = engine::Vec2(foe.GetNode().Position());
        CLanFightUnit::AttackWithCircle(engine::Vec2(spider.GetNode().Position()), 0.5f, blow, false, 1);
        spider.fightObj->AddObserver(&foe);
    }
};

// On the host the spiders think and fight: each struck by its foe goes for it, and its bite or spit lands; the mother
// calls her brood as her time comes round, and the king opens its fight with a call of its court and calls again up
// to its limit. The other machine runs
// no mind, but sees each spider's label fall, the shots fly, and the young come out.
TEST_F(LanSpidersOnTwoMachines, TheCaveSpidersFightOnTheHostAndTheOtherMachineSeesTheirBlowsShotsAndYoung) {
    Client([&] {
        Game client(Seed());
        Ground();
        engine::NetworkManager& manager = Open();
        manager.StartClient();
        client.StepUntil(AllThere, 10);
        for (const CLanAIFSM* pSpider : Spiders())
            EXPECT_EQ(pSpider->GetCurState(), nullptr) << "minds run on the host";
        // Each sight is told to the host, which holds the fight until then: a machine that has fallen behind may
        // miss a shot that flies for less than it was away, and see the next one.
        client.StepUntil([] { return YoungOut() == std::vector<int>{0, 0}; }, 10);
        TellTheHost(kYoungHid);
        bool bShot = false;
        client.StepUntil(
            [&] {
                bShot = bShot || !engine::Scenes::FindAll<CLanAmmo>().empty();
                return bShot && YoungOut() == std::vector<int>{4, 3} && AllHurtOnTheLabels();
            },
            40);
        client.Screenshot("lan/spiders/fight");
        LookAtTheKing();
        client.Step(2);
        client.Screenshot("lan/spiders/king");
        TellTheHost(kSawTheFight);
        client.StepUntil([&] { return !manager.IsClientConnected(); }, 60);
    });

    Game host(Seed());
    Ground();
    engine::NetworkManager& manager = Open();
    manager.StartHost();
    host.StepUntil([&] { return manager.Connections().size() == 2; });
    engine::Node& brood = *engine::NetSpawn("lan_test_brood.prefab", {});
    engine::Node& court = *engine::NetSpawn("lan_test_brood.prefab", {});
    std::vector<CLanEntity*> listFoe;
    for (int i = 0; i < kSpiderCount; ++i) {
        engine::NetSpawn(kSpiders[i], SpiderAt(i));
        listFoe.push_back(
            engine::NetSpawn("lan_test_foe.prefab", SpiderAt(i) + engine::Vec3{2, 0, 0})->Get<CLanEntity>());
    }
    // Quick to call here, so that both groups come out within a few seconds of the fight; read as the minds are built.
    auto& mother = *Find<CLanAIData_Muzhizhu>();
    mother.Custom_fTimeCall = 1.5f;
    auto& king = *Find<CLanAIData_ZhiZhuWang>();
    king.Custom_fCallTimeGap = 2;
    host.Step();
    engine::Node& spawnPoint = engine::Node::Create("SpiderSpawn");
    spawnPoint.SetPosition(SpiderAt(2) + engine::Vec3{0, 2, 0});
    engine::Node& kingSpawn = engine::Node::Create("KingSpawn");
    kingSpawn.SetPosition(SpiderAt(4) + engine::Vec3{0, 2, 0});
    mother.Custom_Call_Parent = &brood;
    mother.Custom_listSpawnPoint = {&spawnPoint};
    king.Custom_Call_Parent = &court;
    king.Custom_listSpawnPoint = {&kingSpawn};
    host.Step();
    const std::vector<CLanAIFSM*> listSpider = Spiders();
    for (CLanEntity* pFoe : listFoe) pFoe->fightObj->Active();
    for (CLanAIFSM* pSpider : listSpider) {
        pSpider->entity()->fightObj->Active();
        if (!pSpider->IsActive()) pSpider->Active();
        ASSERT_TRUE(pSpider->IsActive());
    }
    EXPECT_EQ(YoungOut(), (std::vector<int>{0, 0})) << "waking sends the young into hiding";
    host.StepUntil([] { return HostHeard(kYoungHid); }, 20 * Slowness());

    std::vector<int> listFoeHP;
    for (int i = 0; i < kSpiderCount; ++i) {
        listFoeHP.push_back(listFoe[i]->fightObj->GetCurHP());
        Strike(*listFoe[i], *listSpider[i]->entity(), 3);
    }
    // Each of the mother's calls brings one of her brood out at her one point for her one foe; each of the king's one
    // of its court, up to its three.
    host.StepUntil([] { return YoungOut()[0] >= 1 && YoungOut()[1] >= 1; }, 5);
    for (int i = 0; i < kSpiderCount; ++i) {
        SCOPED_TRACE(kSpiders[i]);
        host.StepUntil([&] { return listFoe[i]->fightObj->GetCurHP() < listFoeHP[i]; }, 30);
        EXPECT_LT(listFoe[i]->fightObj->GetCurHP(), listFoeHP[i]) << "its attack landed";
    }
    host.StepUntil([] { return YoungOut() == std::vector<int>{4, 3}; }, 30);
    host.Pass(3);
    EXPECT_EQ(YoungOut(), (std::vector<int>{4, 3})) << "the king never more than its limit";
    host.Screenshot("lan/spiders/fight");
    LookAtTheKing();
    host.Step(2);
    host.Screenshot("lan/spiders/king");
    // The fight goes on until the other machine has seen it all.
    host.StepUntil([] { return HostHeard(kSawTheFight); }, 60 * Slowness());
    manager.StopHost(false);
    StepUntilTheClientEnds(host);
}

}  // namespace
