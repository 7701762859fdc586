#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/math.h"
#include "engine/net/net_component.h"

namespace LAN {

/// Keeps which of a fixed list of scene objects are shown the same on both machines. The host watches them; when one
/// is shown or hidden there, every machine is told the new state and place of each object that changed.
class NetworkGameObjectActive : public engine::NetComponent {
public:
    static void Describe(engine::Schema<NetworkGameObjectActive>& schema);

    /// One changed object: its place in the list, whether the host shows it and where it stands there.
    struct sNetworkMessage {
        std::int32_t nIndex = 0;
        bool bActive = false;
        engine::Vec2 v2Pos{};

        template <class Visit>
        void WireFields(Visit& visit) {
            visit(nIndex);
            visit(bActive);
            visit(v2Pos);
        }
    };

    /// Sends every watched object whose state differs from the last one known (host).
    void SyncSetActive();
    /// Applies the host's states; records that name no object of the list are skipped. Where it records a change on
    /// the host, the host sends every watched object's state, for machines that come in later.
    void RpcSetActive(std::vector<sNetworkMessage> arrayMessage);
    /// The host's state of every watched object, applied as those of `RpcSetActive`; a machine that starts to watch
    /// later gets the last one sent.
    void RpcSetAllActive(std::vector<sNetworkMessage> arrayMessage);

    /// The watched objects; an object's place in the list names it to the other machine, so both lists must agree.
    std::vector<engine::Ref<engine::Node>> m_listTargetGO;

private:
    void OnCreated() override;
    void OnFrame() override;

    /// True when the object is there, has a known state, and is shown otherwise now.
    bool HasChanged(const engine::Node* pNode) const;
    /// Sends the state and place of every watched object whose state is known (host).
    void SendAllStates();

    std::map<const engine::Node*, bool> m_dicPreState;
};

}  // namespace LAN
