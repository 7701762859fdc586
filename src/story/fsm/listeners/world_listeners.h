#pragma once

#include <vector>

#include "engine/base/subscriptions.h"
#include "story/fsm/listeners/listener_shapes.h"

class CFSMPart;
class CFightObj;
class CObserver;
struct sFightData;
struct sFightResultData;

/// Every shown fighter under a root down. Fighters and machines under the root are watched while the listener is shown,
/// hidden ones too, so that a death or a machine hiding its last fighter is noticed at once. It launches last, after
/// every other story script of the scene has shown what it shows.
class CFSMTriggerListener_AllChildUnitDead final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Last> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_AllChildUnitDead>& schema);
    CFSMTriggerListener_AllChildUnitDead() : CFSMTriggerListener_Watch({}) {}

    /// Empty for the listener's own object.
    engine::Ref<engine::Node> m_pRoot;

private:
    bool IsMet() const override;
    void CheckTrigger() override;
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Node& Root() const;
    void OnDead(const sFightData& fightData, const sFightResultData& resultData);
    void OnChangeState(CFSMPart* pFSM, int nOldState, int nNewState);

    /// Its listening to the deaths and state changes below its root, from `OnEnabled` to `OnDisabled`.
    engine::Subscriptions m_subscriptions;
};

/// One unit of the world dead: in this scene by its fight object, elsewhere by its saved hit points. Its deaths are
/// heard shown or not.
class CFSMTriggerListener_UnitDead final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_UnitDead>& schema);
    CFSMTriggerListener_UnitDead() : CFSMTriggerListener_Watch({eMSG::Fight_Dead, eListenSpan::Launched}) {}

    int m_nCustomID = 0;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};

/// The player dead. When the death has played out the function runs at once, shown or not.
class CFSMTriggerListener_PlayerDead final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_PlayerDead>& schema);
    CFSMTriggerListener_PlayerDead()
        : CFSMTriggerListener_Watch({eMSG::Character_ExecuteDead, eListenSpan::Launched, false}) {}

private:
    bool IsMet() const override;
};

/// Enough of a material in the player's bag.
class CFSMTriggerListener_HaveMaterial final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_HaveMaterial>& schema);
    CFSMTriggerListener_HaveMaterial() : CFSMTriggerListener_Watch({eMSG::Container_Change}) {}

    int m_nMaterialID = 0;
    int m_nTargetNum = 1;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};

/// A frightened animal's way out: nobody about when it is shown, and every time someone leaves its sight after. Not on
/// the launch list; without a grid observer on its object it does nothing.
class CFSMTriggerListener_AI_TuZiFlee final : public CFSMTriggerListener_Base {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_AI_TuZiFlee>& schema);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnObserverExit(CObserver* pOther);

    /// What it hears of other objects' signals, from `OnEnabled` to `OnDisabled`, or until it ends.
    engine::Subscriptions m_subscriptions;
};

/// Which challenge count every boss of the kill count must reach.
enum class KillCountEnum { Sliver = 0, Golden = 1 };

/// A script function that moves its own machine on each time its object is shown again, once every boss of the kill
/// count has fallen often enough. Its first showing, before it was ever hidden, checks nothing.
class CFSMFunction_KillCountListener final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_KillCountListener>& schema);

    KillCountEnum m_nCountEnum = KillCountEnum::Sliver;

private:
    /// These stand in for the base's: showing the object checks the kill count instead of running the function.
    void OnEnabled() override;
    void OnDisabled() override;
    void CheckTrigger();
    bool IsMet() const;

    bool isOnEnable = false;
};
