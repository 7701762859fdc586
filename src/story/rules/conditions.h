#pragma once

#include <string>

#include "data/tables/task_config.h"
#include "engine/base/uid.h"

/// One kind of row of the condition table. The kinds keep no state; they read the other systems when asked.
class CCondition {
public:
    virtual ~CCondition() = default;

    /// Whether the row holds for the entity, and carrying it out; `fCount` multiplies the amounts that the row names.
    virtual bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const = 0;
    virtual void Execute(engine::Uid UID, const sConditionConfig& config, float fCount) const = 0;
    /// The words for the row in a condition list, long and short, and its icon's sprite name; empty for a kind with
    /// nothing to show.
    virtual std::string GetText(engine::Uid UID, const sConditionConfig& config, float fCount) const = 0;
    virtual std::string GetShortText(engine::Uid UID, const sConditionConfig& config, float fCount) const = 0;
    virtual std::string GetIcon(engine::Uid UID, const sConditionConfig& config, float fCount) const = 0;
    /// The title and the text of the explanation that holding the row's button opens; no explanation opens unless both
    /// are there.
    virtual std::string GetFlowTipsTitle(engine::Uid UID, const sConditionConfig& config, float fCount) const = 0;
    virtual std::string GetFlowTipsDesc(engine::Uid UID, const sConditionConfig& config, float fCount) const = 0;
    /// A line shown under the row, such as where to get the item; empty for none.
    virtual std::string GetConditionTips(engine::Uid /*UID*/, const sConditionConfig& /*config*/) const { return {}; }
};

/// A kind that costs nothing and has nothing to show; only its judgement is its own.
class CCondition_Plain : public CCondition {
public:
    void Execute(engine::Uid, const sConditionConfig&, float) const override {}
    std::string GetText(engine::Uid, const sConditionConfig&, float) const override { return {}; }
    std::string GetShortText(engine::Uid, const sConditionConfig&, float) const override { return {}; }
    std::string GetIcon(engine::Uid, const sConditionConfig&, float) const override { return {}; }
    std::string GetFlowTipsTitle(engine::Uid, const sConditionConfig&, float) const override { return {}; }
    std::string GetFlowTipsDesc(engine::Uid, const sConditionConfig&, float) const override { return {}; }
};

/// Holding at least a count of an item in the bag; executing takes them when the row says so.
class CCondition_Material final : public CCondition {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
    void Execute(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
    std::string GetText(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
    std::string GetShortText(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
    std::string GetIcon(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
    std::string GetFlowTipsTitle(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
    std::string GetFlowTipsDesc(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
    std::string GetConditionTips(engine::Uid UID, const sConditionConfig& config) const override;
};

/// A task accepted (mode 0) or finished (any other mode).
class CCondition_Task final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A talk held (mode 1) or not yet held (any other mode).
class CCondition_Talk final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A scene machine's saved state has reached a state id.
class CCondition_FSM_EqualAndBigger final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A scene owned (flag 1) or not (flag 0).
class CCondition_SceneOwn final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A scene shown on the world map (flag 1) or not (flag 0).
class CCondition_SceneShow final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A piece of information held.
class CCondition_InformationOwnAndUnUse final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A talent at its limit (mode 0) or still able to grow (any other mode).
class CCondition_CharacterTalent final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A scene entered at least once.
class CCondition_SceneArrive final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// A talk of information heard.
class CCondition_InformationTalkFinish final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// None of an item in the bag; also when there is no way to look.
class CCondition_MaterialIsNull final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};

/// Any of the scenes listed with "+" owned.
class CCondition_SceneListOwn final : public CCondition_Plain {
public:
    bool Judge(engine::Uid UID, const sConditionConfig& config, float fCount) const override;
};
