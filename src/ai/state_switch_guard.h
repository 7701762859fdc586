#pragma once

#include <optional>
#include <string_view>

/// Bounds how deeply one owner's state switches may nest inside each other. A graph whose exits lead straight back
/// into a switch would otherwise recurse without end; past the bound the switch is held and made on the next frame.
class CStateSwitchGuard {
public:
    static constexpr int kMaxNestedSwitches = 16;

    /// False when the switch must wait: it is then pending, and the first refusal of this owner is logged.
    bool Enter(int nStateID, std::string_view szOwner);
    void Leave() { --m_nDepth; }
    /// The switch held back, once.
    std::optional<int> TakePending() { return std::exchange(m_nPending, std::nullopt); }

private:
    int m_nDepth = 0;
    bool m_bLogged = false;
    std::optional<int> m_nPending;
};
