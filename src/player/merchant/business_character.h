#pragma once

#include "core/events.h"
#include "core/timers.h"
#include "player/avatar/avatar_system.h"
#include "player/framework/character_base.h"
#include "player/framework/character_behavior.h"

class CCharacterAnimationPart;

/// The merchant who greets at the shop: standing, and waving with a word for six seconds when the player asks for a
/// greeting. The camera keeps it in view while it is shown, and like any character it becomes the scene's character.
class CBusinessCharacter final : public CCharacterBase, public BaseCore::IEventExecuteSink {
public:
    enum class eCharacterState_BusinessCharacter { Start, Idle, Greet, End };

    static void Describe(engine::Schema<CBusinessCharacter>& schema);

    /// The merchant's look, for its doll.
    IAvatarSystem::ResourceList GetResMethod() const;
    /// Asks every merchant for a greeting, as a shop does when the player comes up to it.
    void ClickGreet();

    engine::Ref<CCharacterAnimationPart> animationPart;

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
};

/// Stands, and lets every state take over.
class CBusinessCharacterState_Idle final : public CCharacterStateBase {
private:
    bool CanBreakOffByState(int /*nTargetState*/) const override { return true; }
};

/// Waves until its time is up; nothing else may interrupt it.
class CBusinessCharacterState_Greet final : public CCharacterStateBase {
private:
    bool CanBreakOffByState(int /*nTargetState*/) const override { return false; }
};

/// Stands with empty hands.
class CBusinessCharacterBehavior_Idle final : public CCharacterBehaviorBase {
public:
    void SetInput(const sUIInputData& /*input*/) override {}
    bool CanActive(const engine::Any& /*obj*/, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }

private:
    bool OnCreate() override { return true; }
    void OnRelease() override {}
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override {}
    void OnBreakOff() override {}
    void OnEnd() override {}
};

/// Waves and calls out to passers-by, and ends six seconds later.
class CBusinessCharacterBehavior_Greet final : public CCharacterBehaviorBase, public BaseCore::ITimerHandler {
public:
    /// Seconds of the timer wheel.
    static constexpr float kGreetSeconds = 6;

    void SetInput(const sUIInputData& /*input*/) override {}
    bool CanActive(const engine::Any& /*obj*/, std::string& szReason) override;
    int GetBreakPriority() const override { return 0; }
    void OnTimer(int dwEventID) override;

private:
    bool OnCreate() override { return true; }
    void OnRelease() override {}
    void OnActive(const engine::Any& obj) override;
    void OnShutDown() override;
    void OnBreakOff() override;
    void OnEnd() override {}
};
