#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

/// Keeps a mark over someone beside his name rather than on it: it stands at the right end of the name's plate, its
/// foot level with the plate's, wherever the name has climbed or stepped aside to and however long it is in the
/// language of the game. It stays where it is while he shows no name.
class CBesideWorldName final : public engine::Component {
public:
    static void Describe(engine::Schema<CBesideWorldName>& schema) {
        schema.Field("m_pOwner", &CBesideWorldName::m_pOwner);
    }

    /// Whose name it keeps beside.
    engine::Ref<engine::Node> m_pOwner;

    /// Moves to the end of the name's plate where it stands now: the names call it once they have taken their places.
    void KeepBesideTheName();
};
