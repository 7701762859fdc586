#pragma once

#include <string_view>
#include <vector>

#include "core/messages.h"
#include "support/game/event_log.h"

/// The notices of one icon among those logged: a morning brings the notices of several systems.
inline std::vector<eMSG::sNotify_Add> NoticesWithIcon(const CEventLog& log, std::string_view szIcon) {
    std::vector<eMSG::sNotify_Add> listNotice;
    for (const engine::Any& payload : log.listPayload) {
        const auto* pNotice = payload.Get<eMSG::sNotify_Add>();
        if (pNotice && pNotice->szIcon == szIcon) listNotice.push_back(*pNotice);
    }
    return listNotice;
}
