#pragma once

#include <memory>
#include <string>

#include "core/timers.h"
#include "data/tables/crafting_config.h"
#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "items/make_condition_item.h"
#include "items/windows/item_window_records.h"
#include "ui/ui_base.h"
#include "ui/widgets/material_item.h"

// What the make window says while the bag falls short, which its tests look for too.
inline constexpr int kTextLacksMaterials = 1464;

/// A category of recipes in the crafting window, with its grid of recipe slots.
class CUIMakeSplitItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szEnumName;
        ScrollListData listSubData;
    };

    static void Describe(engine::Schema<CUIMakeSplitItem>& schema);

    engine::Ref<engine::Text> m_pLb_EnumName;
    engine::Ref<CScrollList> m_pScrollList;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// The workbench: its recipes by category, what the chosen one costs, and the making itself, which takes the
/// ingredients only once its bar is full. A recipe may first need a part fitted to the bench.
class CUI_Game_Make : public CUIBase, public BaseCore::ITimerHandler {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Make;
    CUI_Game_Make() : CUIBase(kID) {}

    /// Whether the current character's bag holds the ingredients of that many; the map gets what they come to.
    bool JudgeMakeCondition(int nMaterialID, int nNum) const;
    bool JudgeMakeCondition(int nMaterialID, int nNum, engine::OrderedMap<int, int>& dicRet) const;

    void RefreshMakeList();
    void RefreshMakeDetail();
    void UpdateMakeButton();
    void UpdateMakingButtonText();
    void StartMake(float fMakeTime);
    void OnExMake();
    void ExUpgrade();
    void OnExUnBind(const engine::Any& obj);
    void OnTimer(int dwEventID) override;

    void OnClickClose();
    void OnClickAdd();
    void OnClickReduce();
    void OnClickMake();
    void OnClickCancel();
    void OnClickUpgrade();
    void OnClickUnBind();
    void OnMakeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    void OnMakeConditionPointer(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform);
    void OnUpgradeItemPointerDown();
    void OnUpgradeItemPointerUp();

private:
    static constexpr int kCountdownTimer = 1;

    bool OnLoadWidget() override;
    void OnShowPre(const engine::Any& pData) override;
    /// The slider buttons find their parts once shown, so their labels are set again then.
    void OnShowEnd(const engine::Any&) override { UpdateMakeButton(); }
    void OnHideEnd() override;
    void OnRelease() override;

    /// The title names the building that opened the window.
    void ShowBuildingName() const;
    ConfigPtr<sMakeConfig> SelectedRecipe() const;
    /// The recipe waits for a part that the bench does not have.
    bool LacksPart(const sMakeConfig& recipe) const;
    int BagCount(int nMaterialID) const;
    bool IsMaking() const;
    void ShowIdlePanels();
    /// Takes the ingredients and hands over the products.
    void PayAndMake(const sMakeConfig& recipe, const engine::OrderedMap<int, int>& dicCost);

    std::shared_ptr<sUI_Game_Make> m_pCurData;
    int m_nMakeNum = 0;
    int m_nSelectID = 0;
    int m_nMakeNeedTimeCount = 0;
};
