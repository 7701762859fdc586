#pragma once

#include <string>

#include "data/tables/task_config.h"
#include "engine/base/uid.h"

/// Judges and carries out the condition groups of the condition table, and words their rows.
// TODO: the condition kinds and their table; until then every group passes, as a group missing from the table does,
// and every single row is of an unknown kind: it does not hold, and has no icon and no texts.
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

    /// Whether the row holds for the entity; false when its kind has no condition object.
    bool Judge(engine::Uid /*UID*/, const sConditionConfig& /*config*/, float /*fCount*/) const { return false; }
    /// For a material, the owned and the needed count with its name.
    std::string GetText(engine::Uid /*UID*/, const sConditionConfig& /*config*/, float /*fCount*/) const { return {}; }
    /// A sprite name, or empty.
    std::string GetIcon(engine::Uid /*UID*/, const sConditionConfig& /*config*/, float /*fCount*/) const { return {}; }
    std::string GetConditionTips(engine::Uid /*UID*/, const sConditionConfig& /*config*/) const { return {}; }
    /// The explanation that the detail popup shows; always reckoned with a count of 1.
    std::string GetFlowTipsTitle(engine::Uid /*UID*/, const sConditionConfig& /*config*/, float /*fCount*/) const {
        return {};
    }
    std::string GetFlowTipsDesc(engine::Uid /*UID*/, const sConditionConfig& /*config*/, float /*fCount*/) const {
        return {};
    }
};
