#pragma once

#include <string>

#include "engine/scene/schema.h"
#include "story/fsm/fsm_function.h"

// Script functions that open the merchants' windows.

/// A merchant's shop, while his group has an offer left; its sound plays in any case. The machine stays.
class CFSMFunction_OpenUI_Exchange final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Exchange>& schema);

    int m_nAvatarID = 0;
    int m_nGroupID = 0;
    // Text ids handed on to the shop as they stand; 0 leaves the shop's own.
    int m_nStringExchangeTitle = 0;
    int m_nStringConditionTitle = 0;
    int m_nStringShowWndTitle = 0;
    int m_nStringShowWndDes = 0;
    int m_nStringConditionTip = 0;
    int m_nStringSliderNumButton = 0;
    int m_nStringSliderButtonBlock = 0;
    /// Played on opening; may be empty.
    std::string m_nOpenAudioClip;

private:
    void OnTrigger(int nInputParam) override;
};

/// A merchant's gift of one offer; the machine moves on once it has been taken.
class CFSMFunction_ExchangeFree final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_ExchangeFree>& schema);

    int m_nAvatarID = 0;
    int m_nExchangeGroupID = 0;

private:
    void OnTrigger(int nInputParam) override;
    void OnExchangeCallback();
};

/// A merchant who buys goods back. The machine stays.
class CFSMFunction_OpenUI_Recovery final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Recovery>& schema);

    int m_nAvatarID = 0;
    /// The merchant's line.
    int m_nStringDescID = 0;
    int m_nRecoveryGroupID = 0;
    /// Played on opening; may be empty.
    std::string m_nOpenAudioClip;

private:
    void OnTrigger(int nInputParam) override;
};

/// The choice of goods for the stall; the machine moves on when the player confirms it.
class CFSMFunction_OpenUI_SaleSelect final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_SaleSelect>& schema);

private:
    void OnTrigger(int nInputParam) override;
    void OnConfirmCallback();
};
