#pragma once

#include "core/events.h"
#include "core/mono_launch.h"
#include "engine/scene/schema.h"

/// Shows its scene object, such as a merchant's stall, only while the player still has an offer of the group. It
/// keeps listening while hidden, so that it can come back when a daily offer does.
class CExchangeOperationShow final : public CLaunched<eMonoLaunchPriority::Default>,
                                     public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CExchangeOperationShow>& schema);

    /// Shows the object while any offer of the group is still offered to the player, and hides it otherwise.
    void JudgeShow();

    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override;
    void OnMonoLaunchRelease() override;
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    int m_nExchangeGroupID = 0;
};
