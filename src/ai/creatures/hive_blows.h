#pragma once

#include <string>
#include <utility>

// How a hive answers blows, written once for both games' hives: blows close together count once, and a counted blow
// shakes it unless it already shakes.
namespace hive_blows {

inline const std::string kHitBehavior = "hit";
inline const std::string kStandBehavior = "stand";
/// Blows closer together than this, in seconds of level time, count once.
constexpr float kCountGap = 0.5f;

/// Whether a blow at level time `fNow` counts; a blow that counts becomes the last one.
inline bool Counts(float& fLastCountedTime, float fNow) {
    if (fNow - fLastCountedTime < kCountGap) return false;
    fLastCountedTime = fNow;
    return true;
}

/// Starts the shake, which others may break off, unless the hive already shakes.
template <class TBehaviorPart, class TCallback>
void Shake(TBehaviorPart* pBehaviors, TCallback onFinish) {
    if (!pBehaviors || pBehaviors->GetCurrentBehaviorName() == kHitBehavior) return;
    pBehaviors->SetBehavior(kHitBehavior, nullptr, nullptr, nullptr, std::move(onFinish), false);
}

}  // namespace hive_blows
