/*
 * Carries out action rows by looking up a handler in an array indexed by the row's type. The
 * constructor fills the slots once, and the const methods only read them. ExActionGroup fetches a
 * group by id and sends its rows through ExAction one by one, in list order.
 */
#include "story/action_factory.h"

CActionFactory::CActionFactory() {
    using Type = sActionConfig::eActionType;
    auto place = [this](Type eType, std::unique_ptr<CAction> pAction) {
        m_arrayAction[static_cast<std::size_t>(eType)] = std::move(pAction);
    };
    place(Type::PlayerHeadTalk, std::make_unique<CAction_PlayerHeadTalk>());
    place(Type::PlayerAddMaterial, std::make_unique<CAction_PlayerAddMaterial>());
    place(Type::ShowUI, std::make_unique<CAction_ShowUI>());
    place(Type::AcceptTask, std::make_unique<CAction_AcceptTask>());
    place(Type::ShowImportantTips_Event, std::make_unique<CAction_ShowImportantTips_Event>());
    place(Type::Reply, std::make_unique<CAction_ShowImportantTips_Reply>());
}

void CActionFactory::ExAction(engine::Uid UID, const sActionConfig& config) const {
    const auto nIndex = static_cast<std::size_t>(config.eType);
    // The bounds check comes first, so a type beyond the array, or one whose slot was never
    // filled, is skipped and the rest of its group still runs.
    if (nIndex < m_arrayAction.size() && m_arrayAction[nIndex]) m_arrayAction[nIndex]->ExAction(UID, config);
}

void CActionFactory::ExActionGroup(engine::Uid UID, int nGroupID) const {
    const ConfigPtr<sActionConfigGroup> pGroup = Table<CActionConfigLoader>().GetConfigGroup(nGroupID);
    if (!pGroup) return;
    for (const auto& pConfig : pGroup->listConfig) ExAction(UID, *pConfig);
}
