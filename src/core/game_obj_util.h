#pragma once

#include "engine/scene/node.h"

/// Node lookups shared by game code that holds only a root.
struct CGameObjUtil {
    /// The root itself, or else the first node of that name below it, inactive ones included.
    static engine::Node* SeekNodeFromRootNode(engine::Node* pRoot, std::string_view szName) {
        return pRoot ? pRoot->Find(szName) : nullptr;
    }
};
