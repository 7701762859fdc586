#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/node.h"

// The rules that every scene machine keeps, the story's own and the one that two players share: states and ways out
// are found by their numbers, the first match in list order winning, and the objects of the states are shown and
// hidden one by one, skipping empty entries.
namespace FSMRules {

/// The first state with the id, or null.
template <class State>
State* FindState(std::vector<State>& listState, int nStateID) {
    const auto found = std::ranges::find(listState, nStateID, &State::nStateID);
    return found == listState.end() ? nullptr : &*found;
}

/// The first way out that the trigger number takes, or null.
template <class Transition>
const Transition* FindTransition(const std::vector<Transition>& listNextState, int nParam) {
    const auto found = std::ranges::find(listNextState, nParam, &Transition::nParam);
    return found == listNextState.end() ? nullptr : &*found;
}

/// Every object that any state names, once each, in the order first named.
template <class State>
std::vector<engine::Ref<engine::Node>> CollectObjects(const std::vector<State>& listState) {
    std::vector<engine::Ref<engine::Node>> listObjects;
    for (const State& state : listState) {
        for (const auto& pObject : state.listEnableGameobj) {
            if (pObject && std::ranges::find(listObjects, pObject) == listObjects.end()) listObjects.push_back(pObject);
        }
    }
    return listObjects;
}

inline void HideObjects(const std::vector<engine::Ref<engine::Node>>& listObjects) {
    for (const auto& pObject : listObjects) {
        if (engine::Node* pNode = pObject.Get(); pNode && pNode->IsActiveSelf()) pNode->SetActive(false);
    }
}

inline void ShowObjects(const std::vector<engine::Ref<engine::Node>>& listObjects) {
    for (const auto& pObject : listObjects) {
        if (engine::Node* pNode = pObject.Get(); pNode && !pNode->IsActiveSelf()) pNode->SetActive(true);
    }
}

}  // namespace FSMRules
