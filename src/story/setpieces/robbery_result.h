#pragma once

#include <string>
#include <vector>

#include "core/events.h"
#include "core/mono_launch.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/schema.h"

class CFSMPart;

/// Closes a robbery: the scene's targets each have a machine that reaches its end state once that target is robbed.
/// When every target that is shown is done, or the player is knocked out, it rolls each target's drop and shows the
/// haul of the finished ones, once, and puts that haul into the player's bag, so that what the window lists is what
/// she got away with. It moves no machine: the window's buttons decide what follows.
class CFSMSpecialFunction_Rob final : public CLaunched<eMonoLaunchPriority::Default>,
                                      public BaseCore::IEventExecuteSink {
public:
    struct sRobData {
        static void Describe(engine::Schema<sRobData>& schema);
        engine::Ref<CFSMPart> pTargetFSM;
        /// The drop that this target yields.
        int nDropID = 0;
    };

    static void Describe(engine::Schema<CFSMSpecialFunction_Rob>& schema);

    /// Rolls the drops and shows the haul; only the first call counts.
    void CalculateResult();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    bool HasResult() const { return m_bHaveResult; }

    std::vector<sRobData> m_listRobData;

private:
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    /// No shown target is short of its end state.
    bool IsEveryTargetDone() const;
    /// The haul by material, in the order first rolled: unfinished targets add their materials with nothing to them.
    engine::OrderedMap<int, int> RollHaul() const;
    static std::string BuildContent(const engine::OrderedMap<int, int>& dicHaul);

    bool m_bHaveResult = false;
    bool m_bInit = false;
};
