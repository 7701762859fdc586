#pragma once

#include "data/tables/task_config.h"
#include "engine/base/uid.h"

/// One kind of row of the action table. A row that cannot be carried out does nothing, silently.
class CAction {
public:
    virtual ~CAction() = default;
    virtual void ExAction(engine::Uid UID, const sActionConfig& config) const = 0;
};

/// A line of text in a bubble over the player's character.
class CAction_PlayerHeadTalk final : public CAction {
public:
    void ExAction(engine::Uid UID, const sActionConfig& config) const override;
};

/// Items put into the player's bag.
class CAction_PlayerAddMaterial final : public CAction {
public:
    void ExAction(engine::Uid UID, const sActionConfig& config) const override;
};

/// Shows or hides a window, for the player's character only.
class CAction_ShowUI final : public CAction {
public:
    void ExAction(engine::Uid UID, const sActionConfig& config) const override;
};

/// Accepts a task, when it can be accepted.
class CAction_AcceptTask final : public CAction {
public:
    void ExAction(engine::Uid UID, const sActionConfig& config) const override;
};

/// Announces an event that has begun (flag 0) or ended (any other flag).
class CAction_ShowImportantTips_Event final : public CAction {
public:
    void ExAction(engine::Uid UID, const sActionConfig& config) const override;
};

/// Opens a dialogue with the player.
class CAction_ShowImportantTips_Reply final : public CAction {
public:
    void ExAction(engine::Uid UID, const sActionConfig& config) const override;
};
