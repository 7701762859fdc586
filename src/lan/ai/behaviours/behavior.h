#pragma once

#include <memory>
#include <string>

#include "combat/behaviours/behavior.h"

namespace LAN {

class CLanBehaviorPart;
class CLanEntity;

/// One named action of a networked creature, run on the host by its behaviour part (see `TBehavior`). Effect objects
/// are shown on every machine through the part's remote calls. A break-off or shut-down clears the effect object
/// before the behaviour's own step runs.
class CLanBehavior : public TBehavior<CLanEntity, CLanBehaviorPart, eDisplayClear::BeforeOwnStep> {
public:
    using Base = TBehavior<CLanEntity, CLanBehaviorPart, eDisplayClear::BeforeOwnStep>;
    ~CLanBehavior() override;

    /// Shows, swaps, moves or clears the creature's attached effect object. A request is sent only when the template
    /// or the node differs from what this behaviour last asked for, so a missing template or node is asked for once.
    void UpdatePrefab(const std::string& szPrefabName, const std::string& szParent) final;
    void ClearPrefab() final;
    /// An empty name is not sent.
    void PlayPrefabAnimation(const std::string& szPrefabAnimation) final;

protected:
    /// The node named with the last create request.
    std::string m_szLastPrefabParent;
};

/// Builds the networked behaviour of each kind.
struct CLanBehaviorFactory {
    /// Null for a kind that has no networked behaviour and for a behaviour whose creation fails.
    static engine::Owned<CLanBehavior> Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig,
                                              CLanEntity* pOwner, const std::string& szBehaviorName);
};

}  // namespace LAN

template <>
LAN::CLanBehaviorPart* LAN::CLanBehavior::Base::PartOf(LAN::CLanEntity& owner);
extern template class TBehavior<LAN::CLanEntity, LAN::CLanBehaviorPart, eDisplayClear::BeforeOwnStep>;
