#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/task_config.h"
#include "engine/base/uid.h"
#include "story/rules/conditions.h"

/// Judges and carries out the condition groups of the condition table, and words their rows.
class CConditionFactory {
public:
    /// The process's one factory, made on first use. It keeps no state of a game between calls, so that it needs no
    /// reset between two games.
    static CConditionFactory& Instance() {
        static CConditionFactory factory;
        return factory;
    }

    /// True when every condition of the group holds for the entity; it stops at the first that fails. A group that the
    /// table lacks, and group 0, hold. A group that is judged again while its own judgement runs does not hold.
    bool JudgeGroup(engine::Uid UID, int nGroupID, float fCount = 1) const;
    /// Every row of the group, whether it holds or not: materials are taken where the row says so. Judge first.
    void ExecuteGroup(engine::Uid UID, int nGroupID, float fCount = 1) const;

    /// Whether the row holds for the entity; false when its kind has no condition object.
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const;
    void Execute(engine::Uid UID, const sConditionConfig& config, float fCount) const;
    /// For a material, the owned and the needed count with its name.
    std::string GetText(engine::Uid UID, const sConditionConfig& config, float fCount) const;
    /// For a material, "owned/needed".
    std::string GetShortText(engine::Uid UID, const sConditionConfig& config, float fCount) const;
    /// A sprite name, or empty.
    std::string GetIcon(engine::Uid UID, const sConditionConfig& config, float fCount) const;
    std::string GetConditionTips(engine::Uid UID, const sConditionConfig& config) const;
    /// The explanation that the detail popup shows; always reckoned with a count of 1.
    std::string GetFlowTipsTitle(engine::Uid UID, const sConditionConfig& config, float fCount) const;
    std::string GetFlowTipsDesc(engine::Uid UID, const sConditionConfig& config, float fCount) const;

private:
    CConditionFactory();
    const CCondition* Find(const sConditionConfig& config) const;

    std::array<std::unique_ptr<CCondition>, static_cast<std::size_t>(sConditionConfig::eConditionType::End)>
        m_arrayCondition;
    /// The groups whose judgement is running, so that a group that reaches itself ends.
    mutable std::vector<int> m_listJudging;
};
