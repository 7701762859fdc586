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
    void UpdateView(const std::vector<ConfigPtr<sAvatarResourceConfig>>& listConfig);
    void UpdateView(std::vector<int> arrayConfigID);

    void UpdateView_Tou(const sAvatarResourceConfig& config);
    void UpdateView_ShenTi(const sAvatarResourceConfig& config);
    void UpdateView_BeiBao(const sAvatarResourceConfig& config);
    void SetSprite(std::string_view szRes, std::string_view szRoot);

    void CmdSetScale(float fScaleIndex);
    void RpcSetScale(float fScaleIndex);
    void CmdUpdateView(std::vector<int> arrayConfigID);
    void RpcUpdateView(std::vector<int> arrayConfigID);

    /// What `SetScale` scales.
    engine::Ref<engine::Node> m_pRoot;
};

}  // namespace LAN
