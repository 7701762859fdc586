#pragma once

#include "lan/entities/lan_entity.h"

namespace LAN {

/// The part that makes a networked entity a controllable character. Its logic runs only on its player's machine:
/// there the local-player start seeds its properties from its row of the character table and the local property
/// system. Template data starts and stops it (`Active`, `ShutDown`).
class CLanCharacterBase : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanCharacterBase>& schema);

    /// The concrete character's activation.
    void Active();
    /// The concrete character's shut-down.
    void ShutDown();

protected:
    virtual void OnRelease() {}
    virtual void OnActive() = 0;
    virtual void OnShutDown() = 0;
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}

    void OnStartLocalPlayer() override;

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    void SeedProperties() const;
};

}  // namespace LAN
