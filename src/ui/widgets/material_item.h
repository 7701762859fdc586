#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/widgets/scroll_list.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine

class CUIPointerTrigger;

/// What happened to the pointer, as every pointer callback of the widgets is told.
enum class eUIPointerCallbackType { PointerEnter, PointerExit, PointerDown, PointerUp, LongPress, LongPressUp, Click };

/// The slot of one item or material: icon, name, count, marks, a durability bar, and the pointer reported back with
/// the slot's receipt.
class CUIMaterialItem : public CScrollListItem {
public:
    /// Gets the receipt and the slot's own node, beside which a tip can stand.
    using PointerCallback = engine::Callback<eUIPointerCallbackType, std::uint64_t, engine::Node*>;

    struct sItemData : sBaseData {
        /// The item's unique id or a configuration id, as the window chooses.
        std::uint64_t receiptID = 0;
        /// 0 shows no count.
        int nNum = 0;
        std::string szName;
        std::string szIcon;
        bool bSelect = false;
        bool bShowOwn = false;
        /// The slot is drawn at 60 % opacity.
        bool bFade = false;
        /// A task in hand asks for it: the slot wears the task's marker.
        bool bWanted = false;
        bool bShowChange = false;
        bool bShowEndurance = false;
        /// 0..1.
        float fEnduranceProgress = 0;
        bool bShowRefit = false;
        std::string szRefit;
        PointerCallback onClickCallback;
        PointerCallback onPointEnterCallback;
        PointerCallback onPointExitCallback;
        PointerCallback onPointerDownCallback;
        PointerCallback onPointerUpCallback;
        PointerCallback onPointerLongPressCallback;
        PointerCallback onPointerLongPressUpCallback;

        /// The click, the long press and its release all go to `onPointer`, which tells them apart by their type.
        void ReportPresses(const PointerCallback& onPointer) {
            onClickCallback = onPointer;
            onPointerLongPressCallback = onPointer;
            onPointerLongPressUpCallback = onPointer;
        }
    };

    static void Describe(engine::Schema<CUIMaterialItem>& schema);

    // The slot's pointer, bound by its template, each passed to the record's callback of that kind with the receipt.
    // A click that ends a long press is not reported as a click.
    void OnClickCallback();
    void OnPointerDown();
    void OnPointerUp();
    void OnLongPressCallback();
    void OnLongPressUpCallback();
    void OnPointEnterCallback();
    void OnPointExitCallback();

    /// The record last shown; null before the first.
    const sItemData* GetData() const { return m_pData.get(); }

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Num;
    engine::Ref<engine::Node> m_pImg_Own;
    engine::Ref<engine::Node> m_pImg_Select;
    /// Not driven by the record.
    engine::Ref<engine::Node> m_pImg_Collect;
    engine::Ref<engine::CanvasGroup> m_pCanvasGroup;
    engine::Ref<engine::Node> m_pImg_Change;
    engine::Ref<engine::Node> m_pImg_Wanted;
    engine::Ref<engine::Slider> m_pSlider_Endurance;
    engine::Ref<engine::Node> m_pImg_Refit;
    engine::Ref<engine::Text> m_pLb_Refit;
    /// Covers the slot, and carries a CUIPointerTrigger.
    engine::Ref<engine::Button> m_pBt_Select;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void ShowIcon() const;
    void ShowEndurance() const;
    void Report(PointerCallback sItemData::* pCallback, eUIPointerCallbackType eType) const;

    std::shared_ptr<const sItemData> m_pData;
    bool m_bIsLongPress = false;
    /// Until the next press: its click is no click.
    bool m_bPressWasLong = false;
};
