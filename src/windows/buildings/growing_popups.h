#pragma once

#include <memory>
#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/growing_popup_records.h"

// What a second speeding up is told, which the tests look for too.
inline constexpr int kTextSpedUpAlready = 1501;

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

/// A seed, or an animal, that the player carries: its name, count and description. A click chooses it.
class CUIFarmlandAddItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        /// The item's material id.
        int receiptID = 0;
        std::string szIcon;
        std::string szName;
        std::string szDesc;
        std::string szNumDesc;
        engine::Callback<int> onClickCallback;
    };

    static void Describe(engine::Schema<CUIFarmlandAddItem>& schema);

    /// Hands the row's material id to the popup's callback; nothing without one.
    void OnClickCallback();

    /// The row's data; null before the list fills it.
    const sNodeData* GetData() const { return m_pData.get(); }

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Text> m_pLb_Desc;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Button> m_pBt_Select;

protected:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;

private:
    std::shared_ptr<const sNodeData> m_pData;
};

/// A fertiliser that suits the crop. One that the player lacks is dimmed and cannot be chosen.
class CUIFarmlandFertilizerItem : public CUIFarmlandAddItem {
public:
    struct sNodeData : CUIFarmlandAddItem::sNodeData {
        /// The player has none.
        bool bFade = false;
    };

    static void Describe(engine::Schema<CUIFarmlandFertilizerItem>& schema);

    engine::Ref<engine::CanvasGroup> m_pCanvasGroup;

protected:
    void OnRefresh(const engine::Any& data) override;
};

/// An animal that the player carries, for a free place of a pen.
class CUIBreedSelectItem final : public CUIFarmlandAddItem {
public:
    static void Describe(engine::Schema<CUIBreedSelectItem>& schema);
};

/// Another animal that the player carries, to take the place of the one in a pen.
class CUIBreedFertilizerItem final : public CUIFarmlandFertilizerItem {
public:
    static void Describe(engine::Schema<CUIBreedFertilizerItem>& schema);
};

/// The frame of the small popups of a field's or a pen's places: it stands beside the row clicked with its arrow
/// pointing there, grows in as it opens, and closes without a sound. The game stands still while it is open.
template <class Record>
class CUIGrowingPopup : public CUIRecordWnd<Record> {
public:
    /// Puts the popup level with the row it was opened for, its arrow pointing there; nothing without the row.
    void UpdatePos();
    /// Closes without a change; Escape does the same.
    void OnClickClose() { this->Hide(); }

protected:
    explicit CUIGrowingPopup(eUIWnd eWnd) : CUIRecordWnd<Record>(eWnd) {}

    virtual void UpdateView() = 0;
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    void OnShowTween() override;
};

/// The seeds that the player carries, for a free place of a field. Choosing one plants it.
class CUI_Game_FarmlandAddItem final : public CUIGrowingPopup<sUI_Game_FarmlandAddItem> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_FarmlandAddItem;
    CUI_Game_FarmlandAddItem() : CUIGrowingPopup(kID) {}

    void UpdateView() override;
    /// Plants one of those seeds from the bag in a new place and closes; stays open when every place is taken or none
    /// is left.
    void OnSelectCallback(int nConfigID);
};

/// The fertilisers that suit a planted crop, while it is not sped up already, and the button that digs it up.
class CUI_Game_FarmlandSelectItem final : public CUIGrowingPopup<sUI_Game_FarmlandSelectItem> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_FarmlandSelectItem;
    CUI_Game_FarmlandSelectItem() : CUIGrowingPopup(kID) {}

    void UpdateView() override;
    /// Spends one of that fertiliser from the bag on the crop and closes. Refused with a tip when the crop is sped up
    /// already.
    void OnSelectCallback(int nConfigID);
    /// Asks whether to dig the crop up.
    void OnClickDelete();
    /// The yes of that question: the crop goes back into the bag, with a tip, and the popup closes.
    void OnExDelete(const engine::Any& obj);

private:
    bool OnLoadWidget() override;
};

/// The animals that the player carries, for a free place of a pen. Choosing one puts it in.
class CUI_Game_BreedSelectItem final : public CUIGrowingPopup<sUI_Game_BreedSelectItem> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_BreedSelectItem;
    CUI_Game_BreedSelectItem() : CUIGrowingPopup(kID) {}

    void UpdateView() override;
    /// Puts one of those animals from the bag in a new place and closes; stays open when every place is taken or none
    /// is left.
    void OnSelectCallback(int nConfigID);
};

/// The other animals that the player carries, to swap for the one in a pen's place after a question, and the button
/// that takes the animal out. Pens take no fertiliser, whatever the name says.
class CUI_Game_BreedSelectFertilizer final : public CUIGrowingPopup<sUI_Game_BreedSelectFertilizer> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_BreedSelectFertilizer;
    CUI_Game_BreedSelectFertilizer() : CUIGrowingPopup(kID) {}

    void UpdateView() override;
    /// Asks whether to swap the animal in the place for one of that kind.
    void OnSelectCallback(int nConfigID);
    /// The yes of the swap: the animal in the place goes back into the bag and one of the chosen kind takes its place,
    /// then the popup closes.
    void OnExSelect(const engine::Any& pConfigID);
    /// Asks whether to take the animal out.
    void OnClickDelete();
    /// The yes of that question: the animal goes back into the bag, with a tip, and the popup closes.
    void OnExDelete(const engine::Any& obj);

private:
    bool OnLoadWidget() override;
};
