#pragma once

// The fighter that gives itself a buff at every interval of its fight, written once for both games' creatures; each
// game's attack state counts with this.

namespace self_buff {

/// Adds the frame time (seconds) to the count. When the count reaches the gap it starts again from 0 and the creature
/// gets the buff from itself; a buff id of 0 gives nothing, but the interval still comes round.
template <class TEntity>
void Tick(float& fTimeCount, float fDelta, float fGap, int nBuffID, TEntity* pEntity) {
    fTimeCount += fDelta;
    if (fTimeCount < fGap) return;
    fTimeCount = 0;
    if (nBuffID != 0 && pEntity && pEntity->buffPart) pEntity->buffPart->AddBuff(nBuffID, pEntity);
}

}  // namespace self_buff
