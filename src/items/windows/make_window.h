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

    /// The bench's recipes by category, those whose blueprint the player lacks left out; a recipe that cannot be made,
    /// or whose part the bag lacks, is faded, and one that a task in hand asks for is marked. The first recipe is
    /// chosen when none is.
    void RefreshMakeList();
    /// The chosen recipe's product and the ingredients for the count, those short in red, or the part that the bench
    /// must have fitted first; then the buttons.
    void RefreshMakeDetail();
    /// The install button while the recipe needs a part, else the count buttons and the make button with the count and
    /// time, greyed while the bag falls short.
    void UpdateMakeButton();
    /// The count and the seconds left on the running bar.
    void UpdateMakingButtonText();
    /// Runs the making bar for that many seconds, with a countdown; `OnExMake` follows when it fills.
    void StartMake(float fMakeTime);
    /// The bar has filled: takes the ingredients, puts the products in the bag and sets the count back to one; refused
    /// with a tip when the bag no longer holds them.
    void OnExMake();
    /// The install bar has filled: fits the part from the bag to the bench; refused with a tip when the bag no longer
    /// holds it.
    void ExUpgrade();
    /// The yes of the take-down question: takes the bench down and closes.
    void OnExUnBind(const engine::Any& obj);
    void OnTimer(int dwEventID) override;

    /// Closes; nothing while a making runs. Escape does the same.
    void OnClickClose();
    /// One more to make, while the bag holds the ingredients for it.
    void OnClickAdd();
    /// One fewer to make, never below one.
    void OnClickReduce();
    /// Starts the making bar for the count; refused with a tip when the bag falls short. Nothing is taken until the bar
    /// fills.
    void OnClickMake();
    /// Stops the making bar; nothing is taken or made.
    void OnClickCancel();
    /// Starts the install bar, blocking the other windows while it runs; refused with a tip when the bag lacks the
    /// part.
    void OnClickUpgrade();
    /// Asks whether to take the bench down from its place.
    void OnClickUnBind();
    /// A click chooses that recipe, with a count of one, except while a making runs; a long press shows the product's
    /// detail.
    void OnMakeItemPointerCallback(eUIPointerCallbackType eType, std::uint64_t nReceiptID, engine::Node* pTransform);
    /// Shows an ingredient's detail while it is pressed.
    void OnMakeConditionPointer(eUIPointerCallbackType eType, int nReceiptID, engine::Node* pTransform);
    /// Shows the detail of the part that the recipe needs, while pressed.
    void OnUpgradeItemPointerDown();
    /// Hides that detail.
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
