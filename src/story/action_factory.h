#pragma once

#include <array>
#include <memory>

#include "data/tables/task_config.h"
#include "engine/base/uid.h"
#include "story/rules/actions.h"

/// Runs the action groups of the action table on an entity.
class CActionFactory {
public:
    /// The process's one factory, made on first use; it keeps no state of a game.
    static CActionFactory& Instance() {
        static CActionFactory factory;
        return factory;
    }

    /// The row, by its kind; nothing for a kind without an action object.
    void ExAction(engine::Uid UID, const sActionConfig& config) const;
    /// Each action of the group in order, on the entity with that unique id; nothing for an id without a group.
    void ExActionGroup(engine::Uid UID, int nGroupID) const;

private:
    CActionFactory();

    std::array<std::unique_ptr<CAction>, static_cast<std::size_t>(sActionConfig::eActionType::End)> m_arrayAction;
};
