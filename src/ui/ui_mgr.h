#pragma once

#include <string_view>

#include "core/events.h"
#include "engine/base/globals.h"
#include "engine/base/object.h"

/// The window manager.
// TODO: the registry of windows and the escape list. The network block's count and vote belong to UI_Common_NetLoading.
class CUIMgr final : public engine::Object, public BaseCore::IEventVoteSink {
public:
    static CUIMgr& Instance() { return engine::Global<CUIMgr>(); }

    bool Create() { return m_bInitilized = true; }
    bool IsInitilized() const { return m_bInitilized; }
    bool HaveEscapeAction() const { return false; }
    void ExEscapeAction() {}

    void SubNetworkBlock(std::string_view /*szText*/) {
        ++m_nNetworkLocks;
        Events::SubVote(this, eMSG::Vote_NotBlockInput);
    }
    void UnSubNetworkBlock() { m_nNetworkLocks = std::max(0, m_nNetworkLocks - 1); }

private:
    bool OnVote(eMSG::EVENT, int, const engine::Any&) override { return m_nNetworkLocks == 0; }

    bool m_bInitilized = false;
    int m_nNetworkLocks = 0;
};
