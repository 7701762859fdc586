/*
 * Keeps a figure's scale and clothes alike on the machines of a game. SetScale and UpdateView only
 * send: the owning player's copy goes through a command to the host, which repeats it as a remote
 * call, and other copies make the remote call directly. The doll changes when RpcSetScale or
 * RpcUpdateView runs, where AvatarDoll does the dressing.
 */
#include "lan/player/avatar_part.h"

#include "data/tables/avatar_config.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "player/avatar/avatar_part.h"

namespace LAN {

void CLanAvatarPart::Describe(engine::Schema<CLanAvatarPart>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Field("m_pRoot", &CLanAvatarPart::m_pRoot);
    schema.Command("CmdSetScale", &CLanAvatarPart::CmdSetScale);
    schema.Rpc("RpcSetScale", &CLanAvatarPart::RpcSetScale, engine::StateRpc);
    schema.Command("CmdUpdateView", &CLanAvatarPart::CmdUpdateView);
    schema.Rpc("RpcUpdateView", &CLanAvatarPart::RpcUpdateView, engine::StateRpc);
}

void CLanAvatarPart::SetScale(float fScaleIndex) {
    if (!OnNetwork()) return;
    // A player's machine may not be the host, so its own character has to ask by command; a figure
    // that is no local player, such as a creature, skips that step.
    if (IsLocalPlayer()) {
        Send(&CLanAvatarPart::CmdSetScale, fScaleIndex);
    } else {
        SendToAll(&CLanAvatarPart::RpcSetScale, fScaleIndex);
    }
}

void CLanAvatarPart::UpdateView(const std::vector<ConfigPtr<sAvatarResourceConfig>>& listConfig) {
    std::vector<int> arrayConfigID;
    arrayConfigID.reserve(listConfig.size());
    for (const auto& pConfig : listConfig) {
        // Rows 3, null and 7 travel as the ids 3 and 7.
        if (pConfig) arrayConfigID.push_back(pConfig->nId);
    }
    UpdateView(std::move(arrayConfigID));
}

void CLanAvatarPart::UpdateView(std::vector<int> arrayConfigID) {
    if (!OnNetwork()) return;
    if (IsLocalPlayer()) {
        Send(&CLanAvatarPart::CmdUpdateView, arrayConfigID);
    } else {
        SendToAll(&CLanAvatarPart::RpcUpdateView, arrayConfigID);
    }
}

void CLanAvatarPart::UpdateView_Tou(const sAvatarResourceConfig& config) {
    AvatarDoll::DressHead(GetNode(), config);
}

void CLanAvatarPart::UpdateView_ShenTi(const sAvatarResourceConfig& config) {
    AvatarDoll::DressBody(GetNode(), config);
}

void CLanAvatarPart::UpdateView_BeiBao(const sAvatarResourceConfig& config) {
    AvatarDoll::DressBag(GetNode(), config);
}

void CLanAvatarPart::SetSprite(std::string_view szRes, std::string_view szRoot) {
    AvatarDoll::SetSprite(GetNode(), szRes, szRoot);
}

void CLanAvatarPart::CmdSetScale(float fScaleIndex) {
    SendToAll(&CLanAvatarPart::RpcSetScale, fScaleIndex);
}

void CLanAvatarPart::RpcSetScale(float fScaleIndex) {
    // A scale of 1.5 becomes 1.5, 1.5, 1; depth is left alone. Without a root the call does
    // nothing.
    if (engine::Node* pRoot = m_pRoot.Get()) pRoot->SetLocalScale({fScaleIndex, fScaleIndex, 1});
}

void CLanAvatarPart::CmdUpdateView(std::vector<int> arrayConfigID) {
    SendToAll(&CLanAvatarPart::RpcUpdateView, arrayConfigID);
}

// The ids are looked up in this machine's own table: an id without a row is skipped, and only the table's sprites
// are ever loaded.
void CLanAvatarPart::RpcUpdateView(std::vector<int> arrayConfigID) {
    // Ids are applied in list order, so of two for the same part the later is drawn last. An empty
    // list changes nothing. A later joiner gets only the last list, so a list should carry the
    // whole look and not just a changed piece.
    for (const int nID : arrayConfigID) {
        const auto pConfig = FindConfig<sAvatarResourceConfig>(nID);
        if (!pConfig) continue;
        using ePart = sAvatarResourceConfig::eAvatarPart;
        switch (pConfig->ePart) {
            case ePart::BeiBao: UpdateView_BeiBao(*pConfig); break;
            case ePart::ShenTi: UpdateView_ShenTi(*pConfig); break;
            case ePart::Tou: UpdateView_Tou(*pConfig); break;
            // Rows for other parts are passed over.
            default: break;
        }
    }
}

}  // namespace LAN
