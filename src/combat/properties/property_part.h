#pragma once

#include "combat/entity.h"
#include "combat/properties/property_table.h"

/// An entity's properties. A template lists them in `m_listNode`, or, where nothing is saved, as `values: {1: 80}`,
/// which a template that builds on it can change key by key.
class CPropertyPart final : public CLaunched<eMonoLaunchPriority::Property, CEntityPartBase>, public CPropertyTable {
public:
    static void Describe(engine::Schema<CPropertyPart>& schema);

private:
    int OwnerCustomID() const override;
    void OnMonoLaunchCreate() override { Initialize(); }
    void OnMonoLaunchRelease() override { ClearNodes(); }
    void OnUnsubscribed() override { ClearNodes(); }
};
