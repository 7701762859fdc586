#pragma once

#include <string>

#include "engine/base/signal.h"

/// What the cost confirmation window is opened with: a condition group that the player meets and pays by its button.
struct sUI_Game_ConditionWnd {
    std::string szWndTitle;
    std::string szDesc;
    int nConditionGroupID = 0;
    std::string szButtonText;
    /// A group that must hold before the main one is judged; 0 for none.
    int nSecConditionGroupID = 0;
    /// The error tip shown when it does not.
    std::string szSecConditionText;
    /// Called once the main group is met and paid.
    engine::Callback<> onSuccessCallback;
    /// Called when the player closes the window without paying; never after a payment.
    engine::Callback<> onCloseCallback;
};
