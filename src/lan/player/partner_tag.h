#pragma once

#include "engine/base/math.h"
#include "engine/scene/schema.h"

namespace LAN {

/// Keeps the friend's tag on the far side of the friend from this machine's own character: over the friend's head,
/// unless one's own character stands just above the friend, when it goes under the friend's feet. Either way it is
/// never read as the name of one's own character a step away.
class CPartnerTagSide : public engine::Component {
public:
    static void Describe(engine::Schema<CPartnerTagSide>& schema) {
        schema.Field("m_fAbove", &CPartnerTagSide::m_fAbove);
        schema.Field("m_fBelow", &CPartnerTagSide::m_fBelow);
    }

    /// Where the tag stands over the friend's feet, and under them, in world units up from the friend's middle.
    float m_fAbove = 1.04f;
    float m_fBelow = -0.9f;

    /// Whether a tag over one character goes under its feet with the other that far from it, in world units, and the
    /// tag under its feet or over its head now.
    static bool GoesBelow(engine::Vec2 v2OtherFromThis, bool bBelowNow);

    /// Whether the tag stands under the friend now.
    bool IsBelow() const { return m_bBelow; }

private:
    void OnLateFrame() override;

    bool m_bBelow = false;
    /// The same for the tag that the friend's machine shows over one's own character.
    bool m_bOwnBelow = false;
};

}  // namespace LAN
