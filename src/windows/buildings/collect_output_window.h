#pragma once

#include <memory>
#include <string>

#include "ui/ui_base.h"
#include "ui/widgets/scroll_list.h"
#include "windows/buildings/collect_building_output_record.h"

// What the window says while the buildings have made nothing, which its tests look for too.
inline constexpr int kTextNothingToCollect = 2082;

namespace engine {
class Text;
}

/// One output of a building in the collection lists: the building with the item, and the pieces.
class CUICollectBuildingnOutputItem : public CScrollListItem {
public:
    struct sNodeData : sBaseData {
        std::string szName;
        std::string szNumDesc;
    };

    static void Describe(engine::Schema<CUICollectBuildingnOutputItem>& schema);

    engine::Ref<engine::Text> m_pLb_Name;
    engine::Ref<engine::Text> m_pLb_NumDesc;

private:
    void OnRefresh(const engine::Any& data) override;
};

/// What the windows that empty every building of a scene into the bag share: the list of outputs, filled on opening,
/// and collecting them all at once. Each window says which scene it was opened for.
class CUICollectSceneOutput : public CUIBase_SecondWnd {
public:
    using CUIBase_SecondWnd::CUIBase_SecondWnd;

    /// One row for each output waiting in a building of the scene, with the building, the item and the count; the empty
    /// panel shows when there is none.
    void UpdateView();
    /// Puts every output of the scene's buildings in the bag, with a tip for each, and closes; with nothing to collect
    /// a tip says so and the window stays.
    void OnClickConfirm();
    /// Closes without collecting; Escape does the same.
    void OnClickClose();

protected:
    /// The scene of the record shown; 0 while there is none.
    virtual int SceneID() const = 0;

    bool OnLoadWidget() override;
};

/// A collection window opened with a record of type TRecord, which names its scene in `nSceneID`. The record is kept
/// until the window is released.
template <class TRecord>
class CUICollectSceneOutputOf : public CUIRecordWnd<TRecord, CUICollectSceneOutput> {
public:
    using CUIRecordWnd<TRecord, CUICollectSceneOutput>::CUIRecordWnd;

protected:
    int SceneID() const override { return this->m_pCurData ? this->m_pCurData->nSceneID : 0; }
    void OnShowPre(const engine::Any& pData) override {
        this->KeepRecord(pData);
        this->UpdateView();
    }
};

/// Collects the outputs of every building of a scene, opened for the scene where the player stands.
class CUI_Game_CollectBuildingOutput : public CUICollectSceneOutputOf<sUI_Game_CollectBuildingOutput> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_CollectBuildingOutput;
    CUI_Game_CollectBuildingOutput() : CUICollectSceneOutputOf(kID) {}
};
