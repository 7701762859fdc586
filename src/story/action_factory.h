#pragma once

#include "engine/base/uid.h"

/// Runs the action groups of the action table on an entity.
// TODO: the action kinds and their table; until then every group is one that the table lacks, and does nothing.
class CActionFactory {
public:
    static CActionFactory& Instance() {
        static CActionFactory factory;
        return factory;
    }

    /// Each action of the group in order, on the entity with that unique id; nothing for an id without a group.
    void ExActionGroup(engine::Uid /*UID*/, int /*nGroupID*/) const {}  // TODO
};
