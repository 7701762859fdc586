#pragma once

#include "engine/base/globals.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"

/// The one T, on a node of its own that survives scene loads; it is made on first use.
template <class T>
T& KeptComponent(const char* szNodeName) {
    auto& pInstance = engine::Global<engine::Ref<T>>();
    if (!pInstance) {
        engine::Node& node = engine::Node::Create(szNodeName);
        engine::Scenes::KeepAcrossLoads(node);
        node.Add<T>([&](T& component) { pInstance = &component; });
    }
    return *pInstance;
}

/// The same, or null; it creates nothing.
template <class T>
T* FindKeptComponent() {
    const auto* pInstance = engine::FindGlobal<engine::Ref<T>>();
    return pInstance ? pInstance->Get() : nullptr;
}
