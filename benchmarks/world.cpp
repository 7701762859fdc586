#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "ai/ai_fsm.h"
#include "combat/entity.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "figure.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kForest = 110;
constexpr int kFarCreatures = 100;
/// The wildlife of the forest that the far crowd is made of, by unit.
constexpr int kKinds[] = {101, 102, 103, 105, 106, 108};
/// The north edge of the forest, beyond Old Tusk's hollow: more than a cell of the nearness grid away from Ahe at the
/// trailhead, and far out of the camera's view.
constexpr float kFarSouth = 31;
constexpr float kFarNorth = 35;
constexpr float kFarWest = 2;
constexpr float kFarEast = 46;
constexpr int kFramesPerRun = 10;

/// The forest as Ahe finds it at the trailhead, and a hundred more of its creatures roaming its far north, under one
/// node that can be taken out of the scene.
class CFarCrowd {
public:
    CFarCrowd() {
        game_.ArriveHome();
        TravelTo(game_, kForest);
        std::vector<const engine::Node*> listModel;
        for (const int nKind : kKinds) listModel.push_back(FirstOf(nKind));
        engine::Node& crowd = engine::Node::Create("FarCrowd");
        constexpr int kColumns = 20;
        for (int i = 0; i < kFarCreatures; ++i) {
            const float fX = kFarWest + (kFarEast - kFarWest) * static_cast<float>(i % kColumns) / (kColumns - 1);
            const float fY =
                kFarSouth + (kFarNorth - kFarSouth) * static_cast<float>(i / kColumns) / (kFarCreatures / kColumns - 1);
            engine::Node& clone = listModel[i % listModel.size()]->CloneAt({fX, fY, 0}, {}, &crowd);
            CGameSceneMgr::ForceInitializeLaunchNode(clone);
        }
        game_.Pass(2);
    }

    void Run() {
        for (int i = 0; i < kFramesPerRun; ++i) game_.Step();
    }
    void ShowTheCrowd(bool bShown) {
        engine::Scenes::FindNode("FarCrowd")->SetActive(bShown);
        game_.Step();
    }

private:
    static const engine::Node* FirstOf(int nKind) {
        for (CAIFSM* pMachine : engine::Scenes::FindAll<CAIFSM>()) {
            const CEntity* pEntity = pMachine->GetNode().Get<CEntity>();
            if (pEntity && pEntity->nConfigID == nKind) return &pMachine->GetNode();
        }
        throw std::runtime_error(fmt::format("the forest has no creature {}", nKind));
    }

    Game game_;
};

/// The forest with a hundred creatures out of sight and out of reach, against the forest without them: what is far
/// from the camera sleeps.
double IdleCreatures() {
    CFarCrowd forest;
    return RatioOfMedians({[&] { forest.Run(); }, [&] { forest.ShowTheCrowd(true); }},
                          {[&] { forest.Run(); }, [&] { forest.ShowTheCrowd(false); }},
                          {.turns = 12, .runsPerTurn = 8});
}

}  // namespace

std::vector<Figure> WorldFigures() {
    return {{"idle_creatures", 1.15, IdleCreatures}};
}
