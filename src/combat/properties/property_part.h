#pragma once

#include "combat/entity.h"
#include "combat/properties/property_table.h"
#include "engine/base/signal.h"

/// An entity's properties. A template lists them in `m_listNode`, or, where nothing is saved, as `values: {1: 80}`,
/// which a template that builds on it can change key by key.
class CPropertyPart final : public CLaunched<eMonoLaunchPriority::Property, CEntityPartBase>, public CPropertyTable {
public:
    static void Describe(engine::Schema<CPropertyPart>& schema);

    /// The key whose value has been set, changed or not.
    engine::Signal<int> onValueSet;

private:
    int OwnerCustomID() const override;
    void OnValueSet(int nKey) override { onValueSet(nKey); }
    void OnMonoLaunchCreate() override { Initialize(); }
    void OnMonoLaunchRelease() override { ClearNodes(); }
    void OnUnsubscribed() override { ClearNodes(); }
};
