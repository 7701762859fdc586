#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "buildings/trade/trade_window_records.h"
#include "data/config_loader.h"
#include "save/network_handler.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"

struct sExchangeConfig;

/// What the merchant's shop and his gift window share: his portrait, the offers of his group that the player can
/// see, the chosen one in detail with its condition group, and his line about it. The first listed offer is chosen
/// whenever nothing is.
class CUIMerchantOfferWindow : public CUIBase {
public:
    void RefreshNPCImage();
    void RefreshExchangeContainer();
    void RefreshExchangeDetail();
    void ShowHeadTalk();
    void OnExchangeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID,
                                       engine::Node* pTransform);

    /// The offer chosen, 0 for none.
    int GetSelectID() const { return m_nSelectID; }

protected:
    using CUIBase::CUIBase;

    virtual int AvatarID() const = 0;
    virtual int GroupID() const = 0;
    /// Before the list is filled.
    virtual void ShowTitle() {}
    virtual bool IsFaded(const sExchangeConfig& /*config*/) const { return false; }
    virtual std::string ConditionTitle() const = 0;
    virtual float ConditionFactor() const = 0;
    /// When the player picks another offer.
    virtual void OnSelectionChanged() {}
    /// At the end of each refresh of the detail.
    virtual void OnDetailRefreshed() {}

    ConfigPtr<sExchangeConfig> SelectedOffer() const;

    int m_nSelectID = 0;
};

/// The merchant's shop. An offer is bought for the materials of its condition group, several units at once when it
/// is limitless, or one unit for diamonds through the game server. The game stands still while it is open.
class CUI_Game_Exchange final : public CUIRecordWnd<sUI_Game_Exchange, CUIMerchantOfferWindow>, public INetworkHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Exchange;
    CUI_Game_Exchange() : CUIRecordWnd(kID) {}

    /// The count buttons and the buy button with its count, greyed while the materials fall short, and the diamond
    /// button with its price, or the owned-package label; the buttons that an offer does not take are hidden.
    void UpdateButtonState();
    /// One unit more, while the materials cover it.
    void OnClickAdd();
    /// One unit fewer, never below one.
    void OnClickReduce();
    /// Asks to confirm buying the count for materials; refused with a tip when they fall short.
    void OnClickExchange();
    /// Asks to confirm buying one unit for diamonds; refused with a tip when the diamonds fall short.
    void OnClickDiamond();
    /// Closes; Escape does the same.
    void OnClickClose();
    /// The yes of the question: buys by materials or by diamonds, as was asked.
    void OnExchangeConfirm(const engine::Any& obj);
    /// Pays the materials and gives the units, then closes once the group has run out; nothing when a check fails.
    void OnNormalConfirmCallback();
    /// Sends the signed diamond purchase to the game server, blocking the windows until it answers; the goods come with
    /// a well-signed reply.
    void OnDiamondConfirmCallback();
    /// 1 when the server must keep a record of the purchase, else 2.
    static int IsNeedRecord(int exchangeId);

    void OnHttpRequestSucc(int nCommand, std::string_view resStream, std::string_view reqStream) override;
    /// The server refused or failed: lifts the block and shows its message; nothing is bought.
    void OnHttpRequestFail(int nCommand, std::uint32_t nErrorCode, std::string_view szMsg, std::string_view reqStream,
                           std::string_view resStream) override;
    void OnHttpRequestError(int nCommand, std::string_view szMsg, std::string_view reqStream) override;

    /// The units to buy for materials.
    int GetExchangeNum() const { return m_nExchangeNum; }

private:
    bool OnLoadWidget() override;
    void OnShowEnd(const engine::Any& pData) override;

    int AvatarID() const override;
    int GroupID() const override;
    void ShowTitle() override;
    bool IsFaded(const sExchangeConfig& config) const override;
    std::string ConditionTitle() const override;
    float ConditionFactor() const override { return static_cast<float>(m_nExchangeNum); }
    void OnSelectionChanged() override { m_nExchangeNum = 1; }
    void OnDetailRefreshed() override { UpdateButtonState(); }

    /// A text of the open record, or the window's own when it names none.
    int TextOr(int sUI_Game_Exchange::* pField, int nDefaultID) const;
    void ShowTitleBanner();
    /// Closes once the group has run out; else starts again from the first offer after a one-time one.
    void AfterSettlement(int nExchangeID);

    bool m_bUseDiamond = false;
    int m_nExchangeNum = 0;
};

/// One offer of a merchant's group, taken as a gift. Its condition group is only shown, never asked.
class CUI_Game_ExchangeFree final : public CUIRecordWnd<sUI_Game_ExchangeFree, CUIMerchantOfferWindow> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_ExchangeFree;
    CUI_Game_ExchangeFree() : CUIRecordWnd(kID) {}

    /// Asks to confirm taking the gift.
    void OnClickExchange();
    /// Closes without it; Escape does the same.
    void OnClickClose();
    /// The yes of the question: gives the offer, calls the opener's callback and closes; nothing when a check fails.
    void OnExchangeConfrimCallback(const engine::Any& obj);

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    /// The take button finds its parts once it has been shown, so its label is set then.
    void OnShowEnd(const engine::Any& pData) override;

    int AvatarID() const override;
    int GroupID() const override;
    std::string ConditionTitle() const override;
    float ConditionFactor() const override { return 1; }
};
