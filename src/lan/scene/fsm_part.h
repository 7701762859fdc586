#pragma once

#include "engine/net/net_component.h"

namespace LAN {

/// The networked scene state machine: every machine runs a copy, the host decides.
class CLanFSMPart : public engine::NetComponent {
public:
    static void Describe(engine::Schema<CLanFSMPart>& schema);

    /// 0 before the first state.
    virtual int GetCurStateID() const;
};

}  // namespace LAN
