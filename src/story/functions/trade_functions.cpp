/*
 * Opens the merchants' windows from a scene's state machine. A trigger packs the fields set in the
 * scene into a window record and shows that window, and two of the windows play an opening sound
 * first. The shop and the buy-back window get no callback, so nothing here moves the machine on
 * after them. The gift and the choice of goods pass the window a callback, and the machine moves
 * on only when that callback runs.
 */
#include "story/functions/trade_functions.h"

#include <algorithm>

#include "buildings/trade/exchange_system.h"
#include "buildings/trade/trade_window_records.h"
#include "data/tables/trade_config.h"
#include "presentation/audio_mgr.h"
#include "ui/ui_mgr.h"

namespace {

// Without an audio manager or a clip name it does nothing, so a silent merchant's window still
// opens.
void PlayOpening(const std::string& szClip) {
    CAudioMgr* pAudio = CAudioMgr::Instance();
    if (pAudio && !szClip.empty()) pAudio->PlaySoundNoraml(szClip);
}

}  // namespace

void CFSMFunction_OpenUI_Exchange::Describe(engine::Schema<CFSMFunction_OpenUI_Exchange>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nAvatarID", &CFSMFunction_OpenUI_Exchange::m_nAvatarID);
    schema.Field("m_nGroupID", &CFSMFunction_OpenUI_Exchange::m_nGroupID);
    schema.Field("m_nStringExchangeTitle", &CFSMFunction_OpenUI_Exchange::m_nStringExchangeTitle);
    schema.Field("m_nStringConditionTitle", &CFSMFunction_OpenUI_Exchange::m_nStringConditionTitle);
    schema.Field("m_nStringShowWndTitle", &CFSMFunction_OpenUI_Exchange::m_nStringShowWndTitle);
    schema.Field("m_nStringShowWndDes", &CFSMFunction_OpenUI_Exchange::m_nStringShowWndDes);
    schema.Field("m_nStringConditionTip", &CFSMFunction_OpenUI_Exchange::m_nStringConditionTip);
    schema.Field("m_nStringSliderNumButton", &CFSMFunction_OpenUI_Exchange::m_nStringSliderNumButton);
    schema.Field("m_nStringSliderButtonBlock", &CFSMFunction_OpenUI_Exchange::m_nStringSliderButtonBlock);
    schema.Field("m_nOpenAudioClip", &CFSMFunction_OpenUI_Exchange::m_nOpenAudioClip);
}

// The sound comes before the check of the offers, so a merchant who has nothing left is still
// heard. With three offers of which two are exchanged the shop opens; with all three exchanged
// only the sound plays.
void CFSMFunction_OpenUI_Exchange::OnTrigger(int /*nInputParam*/) {
    PlayOpening(m_nOpenAudioClip);
    const IExchangeSystem* pExchanges = Systems().exchangeSystem.Get();
    const auto listOffer = Table<CExchangeConfigLoader>().GetConfigListByGroupID(m_nGroupID);
    // Without an exchange system no offer can count as taken, so each one is left. A group with no
    // offers at all gives false, and the shop stays shut.
    const bool bLeft = std::ranges::any_of(
        listOffer, [&](const auto& pOffer) { return !pExchanges || !pExchanges->IsExchanged(pOffer->nID); });
    if (!bLeft) return;
    ShowWnd(eUIWnd::UI_Game_Exchange, sUI_Game_Exchange{.nAvatarID = m_nAvatarID,
                                                        .nExchangeGroupID = m_nGroupID,
                                                        .nStringExchangeTitle = m_nStringExchangeTitle,
                                                        .nStringConditionTitle = m_nStringConditionTitle,
                                                        .nStringShowWndTitle = m_nStringShowWndTitle,
                                                        .nStringShowWndDes = m_nStringShowWndDes,
                                                        .nStringConditionTip = m_nStringConditionTip,
                                                        .nStringSliderNumButton = m_nStringSliderNumButton,
                                                        .nStringSliderButtonBlock = m_nStringSliderButtonBlock});
}

void CFSMFunction_ExchangeFree::Describe(engine::Schema<CFSMFunction_ExchangeFree>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nAvatarID", &CFSMFunction_ExchangeFree::m_nAvatarID);
    schema.Field("m_nExchangeGroupID", &CFSMFunction_ExchangeFree::m_nExchangeGroupID);
}

// Unlike the shop, this does not look whether the group still has an offer. The machine is not
// triggered here but waits for the window to call OnExchangeCallback.
void CFSMFunction_ExchangeFree::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_ExchangeFree,
            sUI_Game_ExchangeFree{.nAvatarID = m_nAvatarID,
                                  .nExchangeGroupID = m_nExchangeGroupID,
                                  .onExchangeCallback = {this, &CFSMFunction_ExchangeFree::OnExchangeCallback}});
}

// The one place where this function moves its machine; m_nFSMParam is inherited and tells the
// machine which trigger this is.
void CFSMFunction_ExchangeFree::OnExchangeCallback() {
    TriggerFSM(m_nFSMParam);
}

void CFSMFunction_OpenUI_Recovery::Describe(engine::Schema<CFSMFunction_OpenUI_Recovery>& schema) {
    schema.Inherit<CFSMFunction_Base>();
    schema.Field("m_nAvatarID", &CFSMFunction_OpenUI_Recovery::m_nAvatarID);
    schema.Field("m_nStringDescID", &CFSMFunction_OpenUI_Recovery::m_nStringDescID);
    schema.Field("m_nRecoveryGroupID", &CFSMFunction_OpenUI_Recovery::m_nRecoveryGroupID);
    schema.Field("m_nOpenAudioClip", &CFSMFunction_OpenUI_Recovery::m_nOpenAudioClip);
}

// Opens whatever the group id is, since nothing is looked up here first.
void CFSMFunction_OpenUI_Recovery::OnTrigger(int /*nInputParam*/) {
    PlayOpening(m_nOpenAudioClip);
    ShowWnd(
        eUIWnd::UI_Game_Recovery,
        sUI_Game_Recovery{.nAvatarID = m_nAvatarID, .nStringDesc = m_nStringDescID, .nGroupID = m_nRecoveryGroupID});
}

void CFSMFunction_OpenUI_SaleSelect::Describe(engine::Schema<CFSMFunction_OpenUI_SaleSelect>& schema) {
    schema.Inherit<CFSMFunction_Base>();
}

// The window is told nothing but whom to call back, so confirming is its only way to the machine
// from here.
void CFSMFunction_OpenUI_SaleSelect::OnTrigger(int /*nInputParam*/) {
    ShowWnd(eUIWnd::UI_Game_SaleSelect,
            sUI_Game_SaleSelect{.onConfirmCallback = {this, &CFSMFunction_OpenUI_SaleSelect::OnConfirmCallback}});
}

void CFSMFunction_OpenUI_SaleSelect::OnConfirmCallback() {
    TriggerFSM(m_nFSMParam);
}
