#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"
#include "windows/world/scene_detail115_record.h"

// What a place says of what is still about in it, which the tests look for too.
inline constexpr int kTextStillAbout = 5092;

namespace engine {
class Image;
class Text;
}  // namespace engine

/// How many monsters of a kind of a place's detail board, in either game, still stand: their machine's object is shown
/// and it stands in its first state.
template <class Monster>
int CountStanding(const Monster& monster) {
    int nCount = 0;
    for (const auto& pPart : monster.arrayFSMPart) {
        if (pPart && pPart->GetNode().IsActiveInHierarchy() && pPart->GetCurrentStateID() == 0) ++nCount;
    }
    return nCount;
}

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

/// One monster kind of a place as a detail board lists it.
struct sSceneDetailMonster {
    std::string szIcon;
    /// How many of the kind are still standing.
    int nStanding = 0;
    int nDropConfigID = 0;
    int nDropNum = 0;
    int nWeaponConfigID = 0;
};

/// The monsters of a place, kind by kind, with how many of each are still about; holding what one drops or the weapon
/// beside it tells what that is. The boards of the story places and of the shared places differ only in where their
/// monster records come from.
class CUISceneDetailWndBase : public CUIBase_SecondWnd {
public:
    /// Shows the detail of a monster's drop or weapon while it is pressed, and hides it on release.
    void OnItemPointer(eUIPointerCallbackType eType, int nMaterialID, engine::Node* pTransform);
    /// Closes the board; Escape does the same.
    void OnClickClose();

protected:
    using CUIBase_SecondWnd::CUIBase_SecondWnd;

    bool OnLoadWidget() override;
    /// One row per kind, in order; the list is laid out at once.
    void ShowMonsters(const std::vector<sSceneDetailMonster>& listMonster);
};

/// The detail board of window 115, which the quarry's information point opens through its script function.
class CUI_Game_SceneDetail115 final : public CUISceneDetailWndBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_SceneDetail115;
    CUI_Game_SceneDetail115() : CUISceneDetailWndBase(kID) {}

private:
    void OnShowPre(const engine::Any& pData) override;
};
