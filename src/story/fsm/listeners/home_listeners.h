#pragma once

#include "story/fsm/listeners/listener_shapes.h"

/// A building bound at a point of a scene. Every binding anywhere is heard, shown or not.
class CFSMTriggerListener_Build final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_Build>& schema);
    CFSMTriggerListener_Build() : CFSMTriggerListener_Watch({eMSG::Building_Bind, eListenSpan::Launched}) {}

    int m_nSceneID = 0;
    int m_nPointID = 0;

private:
    bool IsMet() const override;
};

/// Nothing queued in, and nothing waiting to be taken out of, the building at a point. A point without a building is
/// empty.
class CFSMTriggerListener_BuildingItemEmpty final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_BuildingItemEmpty>& schema);
    CFSMTriggerListener_BuildingItemEmpty() : CFSMTriggerListener_Watch({}) {}

    int m_nSceneID = 0;
    int m_nPointID = 0;

private:
    bool IsMet() const override;
};

/// Every one-time offer of a merchant's group taken. A group without offers is done.
class CFSMTriggerListener_ExchangeEmpty final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_ExchangeEmpty>& schema);
    CFSMTriggerListener_ExchangeEmpty() : CFSMTriggerListener_Watch({eMSG::Exchange_Add}) {}

    int m_nGroupID = 0;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};

/// A mercenary hired.
class CFSMTriggerListener_HireAdd final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_HireAdd>& schema);
    CFSMTriggerListener_HireAdd() : CFSMTriggerListener_Watch({eMSG::Hire_Add}) {}

    int m_nHireID = 0;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};

/// A mercenary not, or no longer, hired; an id that names nobody counts as gone.
class CFSMTriggerListener_HireRemove final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_HireRemove>& schema);
    CFSMTriggerListener_HireRemove() : CFSMTriggerListener_Watch({eMSG::Hire_Remove}) {}

    int m_nHireID = 0;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};

/// A worker not, or no longer, the player's; an id that names nobody counts as gone.
class CFSMTriggerListener_WorkerRemove final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_WorkerRemove>& schema);
    CFSMTriggerListener_WorkerRemove() : CFSMTriggerListener_Watch({eMSG::Worker_Remove}) {}

    int m_nWorkerID = 0;

private:
    bool Concerns(const engine::Any& sData) const override;
    bool IsMet() const override;
};
