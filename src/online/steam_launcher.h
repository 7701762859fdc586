#pragma once

#include <string>

#include "engine/scene/component.h"
#include "save/network_handler.h"

/// What the desktop build learns from its own server. Nothing waits for it, and a failure goes unnoticed.
class CSteamLauncher final : public engine::Component, public INetworkHandler {
public:
    /// Null until the launch scene has started it.
    static CSteamLauncher* Instace();
    static void Start();

    /// The players' chat group; empty until the server has answered.
    const std::string& GetQQGroup() const { return m_szQQGroup; }

private:
    void OnCreated() override;
    void OnHttpRequestSucc(int nCommand, std::string_view resStream, std::string_view reqStream) override;
    void OnHttpRequestFail(int, std::uint32_t, std::string_view, std::string_view, std::string_view) override {}
    void OnHttpRequestError(int, std::string_view, std::string_view) override {}

    std::string m_szQQGroup;
};
