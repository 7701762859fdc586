#pragma once

#include <vector>

#include "data/config_loader.h"
#include "lan/entities/lan_entity.h"

struct sAvatarResourceConfig;
namespace engine {
class Node;
}

namespace LAN {

/// The looks of a networked figure (a player's character, a creature with a paper doll), the same on both machines:
/// the view travels as a list of avatar resource ids, and every copy, the sender's too, draws it when the host's
/// remote call arrives.
class CLanAvatarPart : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanAvatarPart>& schema);

    /// A uniform scale of the doll in x and y.
    void SetScale(float fScaleIndex);
    /// Dresses every copy in those resources, through the host; null rows are left out, and nothing happens off the
    /// network.
    void UpdateView(const std::vector<ConfigPtr<sAvatarResourceConfig>>& listConfig);
    void UpdateView(std::vector<int> arrayConfigID);

    /// Dresses this machine's copy only, as the single-player doll does: the head, the body's pieces, the bag's pieces,
    /// or one sprite on the node of that name.
    void UpdateView_Tou(const sAvatarResourceConfig& config);
    void UpdateView_ShenTi(const sAvatarResourceConfig& config);
    void UpdateView_BeiBao(const sAvatarResourceConfig& config);
    void SetSprite(std::string_view szRes, std::string_view szRoot);

    /// Runs on the host, from the owner only: passes the scale on to every machine.
    void CmdSetScale(float fScaleIndex);
    /// Every machine scales the doll; the last scale sent also reaches a machine that joins later.
    void RpcSetScale(float fScaleIndex);
    /// Runs on the host, from the owner only: passes the resource ids on to every machine.
    void CmdUpdateView(std::vector<int> arrayConfigID);
    /// Every machine dresses the doll in the resources of those ids, by their parts; unknown ids are skipped. The last
    /// list sent also reaches a machine that joins later.
    void RpcUpdateView(std::vector<int> arrayConfigID);

    /// What `SetScale` scales.
    engine::Ref<engine::Node> m_pRoot;
};

}  // namespace LAN
