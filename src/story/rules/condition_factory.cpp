/*
 * Judges, executes and describes condition rows by sending each to the handler stored under its
 * type. The constructor fills the array, and Find is the single lookup that the row methods share.
 * JudgeGroup requires all rows of a group to hold and tracks the groups in progress in
 * m_listJudging, while ExecuteGroup applies the rows without judging them. A caller that wants the
 * cost taken only when the conditions hold therefore judges first and executes afterwards, with
 * the same fCount.
 */
#include "story/condition_factory.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/scope_exit.h"

CConditionFactory::CConditionFactory() {
    using Type = sConditionConfig::eConditionType;
    auto place = [this](Type eType, std::unique_ptr<CCondition> pCondition) {
        m_arrayCondition[static_cast<std::size_t>(eType)] = std::move(pCondition);
    };
    place(Type::Materiel, std::make_unique<CCondition_Material>());
    place(Type::Task, std::make_unique<CCondition_Task>());
    place(Type::Talk, std::make_unique<CCondition_Talk>());
    place(Type::FSM_EqualAndBigger, std::make_unique<CCondition_FSM_EqualAndBigger>());
    place(Type::SceneOwn, std::make_unique<CCondition_SceneOwn>());
    place(Type::SceneShow, std::make_unique<CCondition_SceneShow>());
    place(Type::InformationOwn, std::make_unique<CCondition_InformationOwnAndUnUse>());
    place(Type::CharacterTalent, std::make_unique<CCondition_CharacterTalent>());
    place(Type::SceneArrive, std::make_unique<CCondition_SceneArrive>());
    place(Type::InformationTalkFinish, std::make_unique<CCondition_InformationTalkFinish>());
    place(Type::MaterialIsNull, std::make_unique<CCondition_MaterialIsNull>());
    place(Type::SceneListOwn, std::make_unique<CCondition_SceneListOwn>());
}

const CCondition* CConditionFactory::Find(const sConditionConfig& config) const {
    const auto nIndex = static_cast<std::size_t>(config.eType);
    // Null stands both for a type outside the array and for an unfilled slot, so callers have one
    // case to handle.
    return nIndex < m_arrayCondition.size() ? m_arrayCondition[nIndex].get() : nullptr;
}

bool CConditionFactory::JudgeGroup(engine::Uid UID, int nGroupID, float fCount) const {
    const ConfigPtr<sConditionConfigGroup> pGroup = Table<CConditionConfigLoader>().GetConditionGroup(nGroupID);
    // A group id with no group behind it means no conditions, so it holds. An existing group with
    // an empty list holds too, since all_of is true for an empty range.
    if (!pGroup) return true;
    // A handler may lead back into JudgeGroup. If group 7 leads to 8 and 8 back to 7, the list is
    // 7, 8 when 7 comes up again, and that inner call returns false instead of recursing without
    // end.
    if (std::find(m_listJudging.begin(), m_listJudging.end(), nGroupID) != m_listJudging.end()) {
        engine::LogError("Condition group {} depends on itself; it does not hold", nGroupID);
        return false;
    }
    m_listJudging.push_back(nGroupID);
    // The id is taken off on leaving the scope, whatever the result, so the same group can be
    // judged again later or twice in a row; only nesting is refused.
    const engine::ScopeExit leave([this] { m_listJudging.pop_back(); });
    // Judging stops at the first row that fails, so later rows may not be looked at.
    return std::all_of(pGroup->listConfig.begin(), pGroup->listConfig.end(),
                       [&](const auto& pConfig) { return Judge(UID, *pConfig, fCount); });
}

void CConditionFactory::ExecuteGroup(engine::Uid UID, int nGroupID, float fCount) const {
    const ConfigPtr<sConditionConfigGroup> pGroup = Table<CConditionConfigLoader>().GetConditionGroup(nGroupID);
    if (!pGroup) return;
    for (const auto& pConfig : pGroup->listConfig) Execute(UID, *pConfig, fCount);
}

bool CConditionFactory::Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    const CCondition* pCondition = Find(config);
    // A row without a handler does not hold, which makes its whole group fail; Execute, by
    // contrast, just passes over such a row.
    return pCondition && pCondition->Judge(UID, config, fCount);
}

void CConditionFactory::Execute(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    if (const CCondition* pCondition = Find(config)) pCondition->Execute(UID, config, fCount);
}

std::string CConditionFactory::GetText(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    const CCondition* pCondition = Find(config);
    return pCondition ? pCondition->GetText(UID, config, fCount) : std::string();
}

std::string CConditionFactory::GetShortText(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    const CCondition* pCondition = Find(config);
    return pCondition ? pCondition->GetShortText(UID, config, fCount) : std::string();
}

std::string CConditionFactory::GetIcon(engine::Uid UID, const sConditionConfig& config, float fCount) const {
    const CCondition* pCondition = Find(config);
    return pCondition ? pCondition->GetIcon(UID, config, fCount) : std::string();
}

std::string CConditionFactory::GetConditionTips(engine::Uid UID, const sConditionConfig& config) const {
    const CCondition* pCondition = Find(config);
    return pCondition ? pCondition->GetConditionTips(UID, config) : std::string();
}

std::string CConditionFactory::GetFlowTipsTitle(engine::Uid UID, const sConditionConfig& config, float) const {
    const CCondition* pCondition = Find(config);
    // The caller's count is ignored and 1 passed in its place, so the title does not vary with the
    // multiplier; GetFlowTipsDesc does the same.
    return pCondition ? pCondition->GetFlowTipsTitle(UID, config, 1) : std::string();
}

std::string CConditionFactory::GetFlowTipsDesc(engine::Uid UID, const sConditionConfig& config, float) const {
    const CCondition* pCondition = Find(config);
    return pCondition ? pCondition->GetFlowTipsDesc(UID, config, 1) : std::string();
}
