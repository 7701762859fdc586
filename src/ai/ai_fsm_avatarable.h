#pragma once

#include "ai/ai_fsm.h"
#include "core/events.h"

/// The machine of a humanoid creature whose look the avatar system puts together. While it runs, the doll is dressed
/// again whenever the creature's own equipment changes.
class CAIFSM_Avatarable : public CAIFSM, public BaseCore::IEventExecuteSink {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    void OnCreate() override;
    void OnRelease() override;
    void OnActive() override;
    void OnShutDown() override;
};
