#pragma once

#include <optional>
#include <string>

#include "data/tables/equipment_config.h"
#include "player/framework/character_animation_part.h"
#include "player/framework/character_behavior.h"
#include "player/input/operate_request.h"

class CMainCharacter;

/// What the three kinds of operation with a model in the hand differ in.
struct sOperateData {
    /// The model in the hand.
    std::string szPrefab;
    /// The node under the character that carries it.
    std::string szBone;
    eCharacterAnimationEnum eAnimation = eCharacterAnimationEnum::caozuo_0;
    /// Handed to the request's trigger callback at each trigger event of the animation; empty: no trigger callback.
    std::string szTickParam;
    /// Played on the model's own animator once the bar starts; empty for none.
    std::string szPrefabAnimation;
};

/// A timed operation: the character's bar fills over the request's time, and the request's finish callback follows.
/// An operation started without a request, as when the character is shown again in the middle of one, ends at once
/// and reports nothing.
class CMainCharacterBehavior_Operate_Base final : public CCharacterBehaviorBase {
public:
    CMainCharacterBehavior_Operate_Base()
        : CCharacterBehaviorBase(eCharacterBehaviorEnum::MainCharacter_Operate_Base) {}

    void SetInput(const sUIInputData& /*input*/) override {}
    bool CanActive(const engine::Any& /*obj*/, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }

private:
    bool OnCreate() override { return true; }
    void OnRelease() override {}
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override;
    void OnBreakOff() override;
    void OnEnd() override;

    void Undo();

    std::optional<sUIInputOperateData> m_pData;
};

/// A timed operation with a model in the hand and an animation of its own. It ends at whichever comes first, the full
/// bar or the end event of the animation.
class CMainCharacterBehavior_Operate_WithModel : public CCharacterBehaviorBase {
public:
    void SetInput(const sUIInputData& /*input*/) override {}
    bool CanActive(const engine::Any& /*obj*/, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }
    void OnLateUpdate() override;

protected:
    CMainCharacterBehavior_Operate_WithModel(eCharacterBehaviorEnum eBehavior, sOperateData data, bool bNeedsBar)
        : CCharacterBehaviorBase(eBehavior), m_bNeedsBar(bNeedsBar), m_pCurOperateData(std::move(data)) {}

private:
    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Undo(); }
    void OnBreakOff() override { Undo(); }
    void OnEnd() override;

    void OnAnimationEndCallback() { End(); }
    void OnAnimationEventCallback();
    void Undo();

    /// Without a bar the operation ends at once; felling goes on without one.
    bool m_bNeedsBar;
    const sOperateData m_pCurOperateData;
    std::optional<sUIInputOperateData> m_pData;
    bool m_bLateUpdateInit = false;
    engine::Ref<engine::Node> m_pWeapon;
};

/// Felling with an axe; each swing tells the request's trigger callback.
class CMainCharacterBehavior_Operate_Famu final : public CMainCharacterBehavior_Operate_WithModel {
public:
    CMainCharacterBehavior_Operate_Famu();
};

/// Mining with a pickaxe.
class CMainCharacterBehavior_Operate_Caikuang final : public CMainCharacterBehavior_Operate_WithModel {
public:
    CMainCharacterBehavior_Operate_Caikuang();
};

/// Fishing with a rod.
class CMainCharacterBehavior_Operate_DiaoYu final : public CMainCharacterBehavior_Operate_WithModel {
public:
    CMainCharacterBehavior_Operate_DiaoYu();
};

/// Works a tree or a rock down with a tool from the bag: a blow at every trigger event of the tool's looping animation,
/// each costing durability, energy and making noise, until the point is down.
class CMainCharacterBehavior_Operate_Tool final : public CCharacterBehaviorBase {
public:
    CMainCharacterBehavior_Operate_Tool()
        : CCharacterBehaviorBase(eCharacterBehaviorEnum::MainCharacter_Operate_Tool) {}

    void SetInput(const sUIInputData& /*input*/) override {}
    /// Refusals tell the player themselves, so the reason stays empty.
    bool CanActive(const engine::Any& obj, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }
    /// The last listed tool that the bag holds a usable one of; 0 for none.
    int GetToolID() const;

private:
    bool OnCreate() override { return true; }
    void OnRelease() override;
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override { Undo(); }
    void OnBreakOff() override { Undo(); }
    void OnEnd() override {}

    void OnAnimationTriggerCallback();
    void OnAnimationEndCallback();
    /// The tool that the point can still be worked with, or null.
    ConfigPtr<sToolConfig> CurrentTool() const;
    bool IsPointWorkable() const;
    /// Takes one point of durability from the first tool of that row that has some; true when that wore it out.
    bool WearTool(const sToolConfig& config) const;
    void Undo();

    std::optional<sUIInputOperateData> m_pData;
    engine::Ref<engine::Node> m_pWeapon;
};
