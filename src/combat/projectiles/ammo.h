#pragma once

#include <string>

#include "combat/fight/fight_data.h"
#include "engine/scene/component.h"

class CBehaviorPart;
struct CBehaviorConfig;

/// What every shot that flies does around its flight: it carries a copy of the shooter's attack, hands the flight
/// its speed and range, starts it with the attack, and goes away some seconds after the flight is over, so that the
/// impact can play out. The flight itself is a behaviour of the shot's own behaviour part.
class CFlyingShot : public engine::Component {
public:
    static void Describe(engine::Schema<CFlyingShot>& schema);

    void Active();
    void ShutDown();
    void Release();

    /// The flight behaviour in the shot's own behaviour part.
    std::string m_szBehaviorName;

protected:
    /// Keeps the record and finds the flight's configuration, which it returns; null without one.
    CBehaviorConfig* Prepare(const sFightData& pFightData);

    virtual void OnBreakOffCallback(const std::string& /*szBehaviorName*/) {}
    virtual void OnFinishCallback(const std::string& /*szBehaviorName*/) { Release(); }
    virtual bool OnCreate() { return true; }
    virtual void OnRelease() {}
    virtual void OnActive() {}
    virtual void OnShutDown() {}

    sFightData m_pFightData;
    engine::Ref<CBehaviorPart> m_pBehaviorPart;
};

/// An arrow, bullet or stone in flight: it strikes the first unit in its way.
class CAmmo final : public CFlyingShot {
public:
    static void Describe(engine::Schema<CAmmo>& schema);

    /// False without a behaviour part or a flight of that name; the shooter then releases the shot.
    bool Create(const sFightData& pFightData, float fFlySpeed, float fFlyDist);
    /// Adds the strength of the ammunition item itself.
    void InitializeWithAmmoConfig(int nMaterialID);
};

/// A shell: it bursts over a circle where it comes down.
class CShell final : public CFlyingShot {
public:
    static void Describe(engine::Schema<CShell>& schema);

    bool Create(const sFightData& pFightData, float fFlySpeed, float fFlyDist, float fRadius);
};
