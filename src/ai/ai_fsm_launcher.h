#pragma once

#include "core/mono_launch.h"

class CAIFSM;

/// Starts the creature's machine when the scene launches the creature, clones made while playing included, and gives
/// data one name to stop it by ("CAIFSMLauncher.ShutDown" on death), whatever kind of machine the creature has.
class CAIFSMLauncher final : public CLaunched<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CAIFSMLauncher>& schema);

    void Active();
    void ShutDown();

    /// Off for creatures that a scene wakes later through `Active`.
    bool bActiveOnLaunch = true;

private:
    void OnMonoLaunchActive() override;
    CAIFSM* Machine() const;
};
