#pragma once

#include <cstdint>

#include "combat/entity.h"
#include "combat/parts/movement_part.h"
#include "engine/base/uid.h"
#include "engine/net/net_component.h"

namespace engine {
class AudioSource;
}

// The entities of a two-player game: players' characters, creatures, placed traps and ammunition. Each has one
// networked root and parts; the same entity has the same id on every machine.
namespace LAN {

class CLanAnimationPart;
class CLanATKBuffPart;
class CLanATKGainPart;
class CLanAvatarPart;
class CLanBehaviorPart;
class CLanBuffPart;
class CLanFightObj;
class CLanFSMPart;
class CLanLifePart;
class CLanMovementPart;
class CLanPropertyPart;
class CLanRotationPart;
class CLanTalentPart;

/// The root of a networked entity. Its parts are found once, when it is created, all on its own node; any may be
/// missing.
/// For a player's character `nCustomID` is the key under which each machine keeps that player's own records, and
/// `nConfigID` its row of the character table.
class CLanEntity : public engine::NetComponent,
                   public TEntityParts<CLanPropertyPart, CLanMovementPart, CLanRotationPart, CLanFSMPart, CLanBuffPart,
                                       CLanBehaviorPart, CLanFightObj, CLanAnimationPart, CLanAvatarPart, CLanLifePart,
                                       CLanTalentPart, CLanATKBuffPart, CLanATKGainPart, false> {
public:
    static void Describe(engine::Schema<CLanEntity>& schema);

    /// The entity of that id on this machine, or null.
    static CLanEntity* Find(engine::Uid UID);
    static CLanEntity* Find(std::uint32_t nNetId);

    /// The network id, widened: the same on every machine.
    engine::Uid UID() const { return engine::Uid{NetId()}; }
    /// Whether this is the copy of a player's character that the other machine runs: it carries this machine's
    /// custom id too, but must not write into this machine's player's records.
    bool IsOtherPlayersCopy() const;

    /// Whether this copy stands for this machine's own records under its custom id: it has one, and it is not the
    /// other player's character, which shares that id here but whose records live on the other machine.
    bool KeepsLocalRecords() const;

private:
    void OnCreated() override;
    void OnDisabled() override;
};

/// A part that each machine keeps for itself; it sends nothing.
class CLanEntityPartBase : public engine::Component {
public:
    /// The entity on this node or the nearest one above; looked for again while there is none.
    CLanEntity* entity() const;
    /// Taken as it is.
    void setEntity(CLanEntity* pEntity) { m_pEntity = pEntity; }

private:
    mutable engine::Ref<CLanEntity> m_pEntity;
};

/// A part that may send commands and remote calls, and that runs its logic on exactly one machine.
class CLanEntityPartNetBase : public engine::NetComponent {
public:
    static void Describe(engine::Schema<CLanEntityPartNetBase>& schema);

    /// The entity on this node or the nearest one above; looked for again while there is none.
    virtual CLanEntity* entity() const;
    /// On this node or the nearest above; null when there is none.
    engine::NetIdentity* netIdentity() const;

    /// Whether this copy is on a running network, as a server's or a client's: once a game has stopped, its objects
    /// live on until the next scene and have nobody to tell anything.
    bool OnNetwork() const { return IsServer() || IsClient(); }

    /// Whether this machine runs the part's logic: a player's character on that player's machine, everything else
    /// on the host.
    bool IsNetworkValid() const;

private:
    mutable engine::Ref<CLanEntity> m_pEntity;
    mutable engine::Ref<engine::NetIdentity> m_pNetIdentity;
};

/// Each machine moves its copy with it where it runs the entity's logic. It is the single-player mover as it stands.
class CLanMovementPart final : public CMovementPart {};

}  // namespace LAN
