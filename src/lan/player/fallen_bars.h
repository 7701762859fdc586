#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/scene/schema.h"

namespace LAN {

/// Takes the bars of a player's character away while it lies fallen, on both machines, and brings them back when it
/// stands again: the empty bars of a body on the ground would cover the bars and names of the living who stand on it.
class CLanBarsWhileStanding : public engine::Component {
public:
    static void Describe(engine::Schema<CLanBarsWhileStanding>& schema) {
        schema.Field("m_listBar", &CLanBarsWhileStanding::m_listBar);
    }

    std::vector<engine::Ref<engine::Node>> m_listBar;

private:
    void OnLateFrame() override;
};

}  // namespace LAN
