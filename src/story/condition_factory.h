#pragma once

#include "engine/base/uid.h"

/// Judges and carries out the condition groups of the condition table.
// TODO: the condition kinds and their table; until then every group passes, as a group missing from the table does.
class CConditionFactory {
public:
    static CConditionFactory& Instance() {
        static CConditionFactory factory;
        return factory;
    }

    /// True when every condition of the group holds for the entity; it stops at the first that fails.
    bool JudgeGroup(engine::Uid /*UID*/, int /*nGroupID*/, float /*fCount*/ = 1) const { return true; }  // TODO
    /// For material conditions, takes the materials from the entity's bag.
    void ExecuteGroup(engine::Uid /*UID*/, int /*nGroupID*/, float /*fCount*/ = 1) const {}  // TODO
};
