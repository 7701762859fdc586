#pragma once

#include "engine/base/any.h"
#include "engine/base/signal.h"

/// What the dialogue window is opened with.
struct sUI_Common_Dialog {
    /// The first row of the conversation.
    int nReplyID = 0;
    /// The portraits slide in.
    bool bFadeIn = true;
    engine::Any pReceiptData;
    /// Gets the data above and the receipt number when the dialogue closes, or cannot start.
    engine::Callback<const engine::Any&, int> onHideCallback;
    /// Closing the dialogue marks this talk as finished.
    bool bSaveTalkID = false;
    int nSaveTalkID = 0;
};

// The window is CUI_Common_Dialog, in ui/dialogue/dialog_window.h.
