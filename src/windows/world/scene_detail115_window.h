#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "windows/world/scene_detail115_record.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// One kind of monster of a place: its picture, how many are still about, what it drops and a weapon that suits it.
/// Pressing the drop or the weapon tells the window which material was pressed.
class CUISceneDetailMonsterItem : public CScrollListItem {
public:
    using PointerCallback = std::function<void(eUIPointerCallbackType, int, engine::Node*)>;

    struct sNodeData : sBaseData {
        std::string szText;
        std::string szIcon;
        int nDropConfigID = 0;
        std::string szDropIcon;
        std::string szDropNum;
        int nWeaponConfigID = 0;
        std::string szWeaponIcon;
        PointerCallback onClickCallback;
        PointerCallback onPointerDownCallback;
        PointerCallback onPointerUpCallback;
        PointerCallback onPointerLongPressUpCallback;
    };

    static void Describe(engine::Schema<CUISceneDetailMonsterItem>& schema);

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Text> m_pLb_Text;
    engine::Ref<engine::Image> m_pImg_Drop;
    engine::Ref<engine::Text> m_pLb_DropNum;
    engine::Ref<engine::Image> m_pImg_Weapon;
    /// Carry a CUIPointerTrigger and a Button each.
    engine::Ref<engine::Node> m_pBt_Drop;
    engine::Ref<engine::Node> m_pBt_Weapon;

private:
    void OnInit() override;
    void OnRefresh(const engine::Any& data) override;
    void BindPresses(engine::Node* pButton, bool bDrop);
    void Report(PointerCallback sNodeData::* pCallback, eUIPointerCallbackType eType, bool bDrop) const;

    std::shared_ptr<const sNodeData> m_pData;
};

/// The monsters of a story place, kind by kind, with how many of each are still about; holding what one drops or
/// the weapon beside it tells what that is.
class CUI_Game_SceneDetail115 final : public CUIBase_SecondWnd {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_SceneDetail115;
    CUI_Game_SceneDetail115() : CUIBase_SecondWnd(kID) {}

    void OnItemPointer(eUIPointerCallbackType eType, int nMaterialID, engine::Node* pTransform);
    void OnClickClose();

private:
    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
};
