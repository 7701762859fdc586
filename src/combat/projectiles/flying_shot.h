#pragma once

#include <string>

#include "engine/base/signal.h"
#include "engine/scene/component.h"

struct CBehaviorConfig;

/// What every shot that flies does around its flight, for either kind of entity: it carries a copy of the shooter's
/// attack, hands the flight its speed and range, starts it with the attack, and goes away some seconds after the
/// flight is over, so that the impact can play out. The flight itself is a behaviour of the shot's own behaviour
/// part. `TBase` is the component it is, `TBehaviorPart` the behaviour part beside it, `TFightData` its attack record.
template <class TBase, class TBehaviorPart, class TFightData>
class TFlyingShot : public TBase {
public:
    /// Long enough for the impact's animation and sound.
    static constexpr float kRemoveSeconds = 5;

    /// Starts the flight behaviour with a copy of the attack, or takes it off again; OnActive and OnShutDown follow.
    /// Release destroys the shot some seconds later, so that its impact can play out; the flight's end calls it.
    void Active();
    void ShutDown();
    void Release();

    /// The flight behaviour in the shot's own behaviour part.
    std::string m_szBehaviorName;

protected:
    /// Keeps the record and finds the flight's configuration, which it returns; null without one.
    CBehaviorConfig* Prepare(const TFightData& pFightData);
    /// Adds the strength of the ammunition item itself: the larger of its two powers, and its damage gain.
    void AddAmmoStrength(int nMaterialID);

    virtual void OnBreakOffCallback(const std::string& /*szBehaviorName*/) {}
    virtual void OnFinishCallback(const std::string& /*szBehaviorName*/) { Release(); }
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive() {}
    virtual void OnShutDown() {}

    TFightData m_pFightData;
    engine::Ref<TBehaviorPart> m_pBehaviorPart;
};
