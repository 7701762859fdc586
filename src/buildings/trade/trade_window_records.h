#pragma once

#include "engine/base/signal.h"

// What the merchants' windows are opened with. A text id of 0 stands for the window's own text.

/// A merchant's shop: one offer group, for materials or diamonds.
struct sUI_Game_Exchange {
    int nAvatarID = 0;
    int nExchangeGroupID = 0;
    int nStringExchangeTitle = 0;
    int nStringConditionTitle = 0;
    int nStringShowWndTitle = 0;
    int nStringShowWndDes = 0;
    /// The tip when the price is not met at the click.
    int nStringConditionTip = 0;
    /// The buy button, "{0}" the number of units.
    int nStringSliderNumButton = 0;
    int nStringSliderButtonBlock = 0;
};

/// One offer of the group taken as a gift; the callback runs once it has been taken.
struct sUI_Game_ExchangeFree {
    int nAvatarID = 0;
    int nExchangeGroupID = 0;
    engine::Callback<> onExchangeCallback;
};

/// A merchant who buys goods of one buy-back group for coins.
struct sUI_Game_Recovery {
    int nAvatarID = 0;
    /// The merchant's line.
    int nStringDesc = 0;
    int nGroupID = 0;
};

/// The choice of goods for the stall's customers; the callback runs when the player confirms it.
struct sUI_Game_SaleSelect {
    engine::Callback<> onConfirmCallback;
};
