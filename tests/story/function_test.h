#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_systems.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "story/fsm/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/told_tips.h"
#include "ui/dialogs/dialog_test.h"
#include "world/game_scene_mgr.h"

/// The real game at home with script functions made from scene data, and a machine of the story (custom id 902)
/// that moves from state 1 to 2 on 5 and to 3 on 20, and back from 2 on 0. What the player is told is noted; with
/// `bToldScenes` his travels are noted too, in place of the scene system. Further stand-in systems may be given.
class FunctionTest : public GameTest {
protected:
    static constexpr int kStory = 902;

    /// `listStandIn` takes the place of systems; `prepare` may register windows before the game world is entered.
    explicit FunctionTest(bool bToldScenes, std::initializer_list<sGameSystemEntry> listStandIn = {},
                          const std::function<void()>& prepare = {}) {
        auto listEntry = GameSystemList();
        listEntry.push_back(CToldTips::Entry());
        if (bToldScenes) listEntry.push_back(CToldScenes::Entry());
        listEntry.insert(listEntry.end(), listStandIn);
        if (prepare) prepare();
        CGameSystem::SetSystemList(std::move(listEntry));
        game.ArriveHome();
        if (bToldScenes) {
            // Nothing has loaded the home scene then, so the story gets a scene of its own.
            CGameSceneMgr::DestroyScene();
            ProvideYaml("story_functions.scene", "children:\n  Manager: {CGameSceneMgr: {nSceneID: 7}}\n");
            EXPECT_TRUE(engine::Scenes::Load("story_functions"));
            game.Step();
        }
        machine = Spawn(fmt::format("CEntity: {{nCustomID: {}}}\n"
                                    "CFSMPart: {{m_listState: [{{nStateID: 1, listNextState: [{{nNextStateID: 2, "
                                    "nParam: 5}}, {{nNextStateID: 3, nParam: 20}}]}}, {{nStateID: 2, listNextState: "
                                    "[{{nNextStateID: 1, nParam: 0}}]}}, {{nStateID: 3}}]}}\n",
                                    kStory))
                      .Get<CFSMPart>();
        game.Step(2);
        EXPECT_EQ(State(), 1);
        if (bToldScenes) CToldScenes::Running().listWay.clear();
    }

    /// A function as the scene data writes it, such as "CFSMFunction_Save: {}", moving the machine on with 5.
    CFSMFunction_Base& Add(std::string_view szFunction) {
        engine::Node& node = Spawn(fmt::format("{}\n", szFunction), &machine->GetNode());
        for (auto* pFunction : node.GetAll<CFSMFunction_Base>()) {
            pFunction->m_pFSMPart = machine;
            pFunction->m_nFSMParam = 5;
            return *pFunction;
        }
        throw std::runtime_error("no script function in " + std::string(szFunction));
    }
    /// A function of this kind, with these fields written as in the scene data, such as ", m_nTitle: 2".
    template <class Function>
    Function& Add(std::string_view szFields = "") {
        const std::string_view szClass = engine::Registry::Shared().FindClass(typeid(Function))->name;
        const std::string szFirst(szFields.empty() ? szFields : szFields.substr(szFields.find_first_not_of(", ")));
        return static_cast<Function&>(Add(fmt::format("{}: {{{}}}", szClass, szFirst)));
    }
    /// Runs the function and tells whether it moved the machine on to 2, from where it is put back.
    bool Continues(CFSMFunction_Base& function) {
        function.Trigger(0);
        const bool bMoved = State() == 2;
        if (bMoved) machine->Trigger(0);
        return bMoved;
    }
    int State() const { return machine->GetCurrentStateID(); }
    static CToldTips& Tips() { return CToldTips::Running(); }

    CFSMPart* machine = nullptr;
};
