#pragma once

#include <map>
#include <vector>

#include "combat/properties/prop_value.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// The properties of a networked entity, kept by each machine for its own copy; nothing of them travels. A player's
/// character is tied to that player's own property system through the entity's custom id, so that what the player
/// gains in the game reaches the save. Both copies of the players' characters share that custom id on a machine,
/// so only the local player's own copy writes into it.
class CLanPropertyPart final : public CLanEntityPartBase {
public:
    /// A starting value of the template.
    struct CLanPropertyValue {
        static void Describe(engine::Schema<CLanPropertyValue>& schema);

        int nKey = 0;
        /// The starting `Original` part.
        int nEditorValue = 0;
        CPropValue nPropertyValue{};
    };

    static void Describe(engine::Schema<CLanPropertyPart>& schema);

    /// The default for a missing key; the final maximum of hit points is never below 1.
    int GetValue(ePropValueType eType, int nKey, int nDefault);
    /// Creates a missing key. With `bSyncToSystem`, the same part of the property system's node of that key is set
    /// too, where the record and its node exist.
    void SetValue(ePropValueType eType, int nKey, int nValue, bool bSyncToSystem);
    /// By a difference, from 0 for a missing key; always with the property system.
    void ChangeValue(ePropValueType eType, int nKey, int nValue);
    /// Takes every property that the property system keeps for the custom id, all three parts.
    void SyncBySystem();

    /// Whether this copy may write into the property system: a custom id, and not the other player's character.
    bool IsMirroredToSystem() const;

    std::vector<CLanPropertyValue> m_listEditorValue;
    std::map<int, CLanPropertyValue> m_dicRuntimeValue;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    int CustomID() const;
};

}  // namespace LAN
