/*
 * Runs the windows about workers: the list with its details and equipment, hiring, paying wages,
 * renaming, and picking an idle worker for a place. The windows remember worker ids and ask the
 * worker system for the object when they need it, so a worker who has left simply comes back as
 * null. List rows are shared data objects with callbacks into the window that built them; a click
 * changes the window's state or the game systems, and the window then fills itself again or hides.
 * Coins, bag and team are those of the current character, while worn things are kept under the
 * worker's own id.
 */
#include "windows/character/worker_windows.h"

#include <algorithm>

#include "buildings/building_system.h"
#include "buildings/staff/worker_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/talent_config.h"
#include "data/tables/unit_config.h"
#include "engine/base/check.h"
#include "engine/base/strings.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/platform/screen.h"
#include "engine/scene/schema.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "items/windows/item_window_kit.h"
#include "player/avatar/avatar_system.h"
#include "player/character_system.h"
#include "story/condition_factory.h"
#include "ui/layouts.h"
#include "ui/palette.h"
#include "ui/tips/flow_information.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/avatar.h"
#include "world/game_scene_mgr.h"

namespace {

using ePart = sEquipmentConfig::eEquipPart;
using namespace ItemWindows;

// Ids for Tr. Where a text takes values their order matters: kTextRoom gets the number hired and
// then the limit, kTextWagesPaid the total and then the names.
constexpr int kTextJoinTeam = 173601;
constexpr int kTextLeaveTeam = 173602;
constexpr int kTextTakeOff = 173603;
constexpr int kTextFee = 173605;
constexpr int kTextRoom = 173606;
constexpr int kTextNoSuchWorker = 173610;
constexpr int kTextNobodyChosen = 173611;
constexpr int kTextAllPaid = 173612;
constexpr int kTextPaid = 173614;
constexpr int kTextLevel = 173615;
constexpr int kTextHired = 173616;
constexpr int kTextDismissTitle = 173635;
constexpr int kTextDismissAsk = 173636;
constexpr int kTextWagesPaid = 173638;
constexpr int kTextListSeparator = 173639;

/// The places that the worker list shows, in its order: the hand tool or weapon first.
constexpr ePart kWorkerParts[] = {ePart::Shortcut, ePart::Head, ePart::Body, ePart::Leg};

// Names the layout node of a part. The cases mirror kWorkerParts, so a part added to that array
// needs a case here as well, or its slot cannot be found.
std::string_view SlotName(ePart eSlot) {
    switch (eSlot) {
        case ePart::Shortcut: return "Slot_Shortcut";
        case ePart::Head: return "Slot_Head";
        case ePart::Body: return "Slot_Body";
        case ePart::Leg: return "Slot_Leg";
        default: return "";
    }
}

// May give null, as may Equipments below; the callers test the result or have already learnt that
// the system exists.
IWorkerSystem* Workers() {
    return Systems().workerSystem.Get();
}

IEquipmentSystem* Equipments() {
    return Systems().equipmentSystem.Get();
}

// The team is kept as a list of worker config ids in the character's record. Without a record
// nobody counts as a team member.
bool IsTeamate(int nWorkerID) {
    const CCharacterSystemData* pRecord = CharacterRecordOf(CurrentCharacter());
    if (!pRecord) return false;
    return std::ranges::count(pRecord->listTeamateNormal(), nWorkerID) > 0;
}

int Coins() {
    return Containers().GetZCoinNum(CurrentCharacter());
}

/// The worker's face in the portrait below the node.
void ShowPortrait(engine::Node* pNode, int nWorkerID) {
    // Inactive children are searched too, so a portrait that is hidden at the moment still gets
    // the right face.
    auto* pAvatar = pNode ? pNode->GetInChildren<CUIAvatar>(engine::Inactive::Include) : nullptr;
    const auto* pAvatars = Systems().avatarSystem.Get();
    if (pAvatar && pAvatars) pAvatar->UpdateView(pAvatars->GetAvatarRes_Unit(nWorkerID));
}

/// Hiring a logger or a miner asks for his own condition group, the tool of his trade.
bool AsksToBeHired(const sWorkerConfig& config) {
    using eTrade = sWorkerConfig::eWorkerEnum;
    // A condition id on a worker of another trade is not asked for in this window, and 0 means
    // that there is none: a TieKuanggong with nConditionId 0 is hired without conditions.
    const bool bTrade = config.eEnum == eTrade::Famu || config.eEnum == eTrade::TieKuanggong ||
                        config.eEnum == eTrade::XiaoshiKuanggong;
    return bTrade && config.nConditionId != 0;
}

/// The worn item of a place that the player gave, not the one that every worker has from the start.
CEquipment* GivenEquipment(int nWorkerID, ePart eSlot) {
    // Null stands for three cases alike: no equipment system, an empty place, or the default item.
    // Callers use it to decide what can be taken back, so the default item must not slip through.
    IEquipmentSystem* pEquipment = Equipments();
    if (!pEquipment) return nullptr;
    CEquipment* pItem = pEquipment->GetEquipmentByType(eSlot, nWorkerID);
    if (!pItem || pEquipment->IsDefault(nWorkerID, pItem)) return nullptr;
    return pItem;
}

/// Whether the hand tool speeds up any kind of work.
bool HasWorkTool(int nWorkerID) {
    // Reads the worn tool directly and not through GivenEquipment, so a default tool that speeds
    // up work counts as well.
    IEquipmentSystem* pEquipment = Equipments();
    const CEquipment* pTool = pEquipment ? pEquipment->GetEquipmentByType(ePart::Shortcut, nWorkerID) : nullptr;
    const sEquipmentConfig* pConfig = pTool ? pTool->pEquipmentConfig() : nullptr;
    return pConfig && !pConfig->listProduceSpeed.empty();
}

/// An item that names the trades who may wear it is kept to them.
bool MayWear(int nWorkerID, const CEquipment& item) {
    // An empty trade list leaves the item open to every trade; otherwise the worker's trade must
    // be in it. A missing config on either side refuses. The list holds plain ints, hence the cast
    // of the enum.
    const sEquipmentConfig* pConfig = item.pEquipmentConfig();
    const auto pWorker = FindConfig<sWorkerConfig>(nWorkerID);
    if (!pConfig || !pWorker) return false;
    return pConfig->listWorkerEnum.empty() ||
           std::ranges::count(pConfig->listWorkerEnum, static_cast<int>(pWorker->eEnum)) > 0;
}

// Builds the rows shared by the worker list and the hiring window from pairs of talent id and
// level. A pair without a table row is skipped, so there can be fewer rows than pairs.
ScrollListData TalentRows(const sWorkerConfig& config) {
    ScrollListData listRow;
    for (const auto& [nTalentID, nLevel] : config.dicTalent) {
        const auto pTalent = Table<CTalentConfigLoader>().GetConfig(nTalentID, nLevel);
        if (!pTalent) continue;
        auto pRow = std::make_shared<CUIWorkerBuffItem::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(nTalentID);
        pRow->szName = TableText(pTalent->nStringName, pTalent->szStringName);
        pRow->nLevel = nLevel;
        listRow.push_back(std::move(pRow));
    }
    return listRow;
}

// A layout without the named list is passed over silently.
void FillList(const CUIView& view, std::string_view szList, const ScrollListData& listRow) {
    if (auto* pList = view.GetPart<CScrollList>(szList)) pList->Refresh(listRow);
}

}  // namespace

void CUIWorkerItem::Describe(engine::Schema<CUIWorkerItem>& schema) {
    schema.Field("m_pLb_Name", &CUIWorkerItem::m_pLb_Name);
    schema.Field("m_pLb_State", &CUIWorkerItem::m_pLb_State);
    schema.Field("m_pLb_Pay", &CUIWorkerItem::m_pLb_Pay);
    schema.Field("m_pSelected", &CUIWorkerItem::m_pSelected);
    schema.Field("m_pBt_Select", &CUIWorkerItem::m_pBt_Select);
}

void CUIWorkerItem::OnInit() {
    // The click is hooked up once, while the row's data changes with each refresh. The handler
    // therefore reads m_pData at the time of the click instead of capturing a worker here.
    if (m_pBt_Select) m_pBt_Select->onClick.Add({this, &CUIWorkerItem::OnClickCallback});
}

void CUIWorkerItem::OnRefresh(const engine::Any& data) {
    // The row shares ownership of its data, so the callback in it is still there when the click
    // comes. Data of another type leaves m_pData null, and clicks then do nothing.
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    ShowPortrait(&GetNode(), m_pData->nWorkerID);
    SetText(m_pLb_Name, m_pData->szName);
    SetText(m_pLb_State, m_pData->szState);
    SetText(m_pLb_Pay, m_pData->szPay);
    if (m_pSelected) m_pSelected->SetActive(m_pData->bSelected);
}

void CUIWorkerItem::OnClickCallback() {
    // The callback rebuilds the list, which may give this row new data while it is still running.
    // The local copy keeps the old data, and the callback being run, alive until it returns.
    const auto pData = m_pData;
    if (pData && pData->onClickCallback) pData->onClickCallback(pData->nWorkerID);
}

void CUIWorkerBuffItem::Describe(engine::Schema<CUIWorkerBuffItem>& schema) {
    schema.Field("m_pImg_Icon", &CUIWorkerBuffItem::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIWorkerBuffItem::m_pLb_Name);
    schema.Field("m_pLb_Level", &CUIWorkerBuffItem::m_pLb_Level);
}

// Adds no fields of its own, so the registration of the base class is enough.
void CUIWorkerInviteItem::Describe(engine::Schema<CUIWorkerInviteItem>& schema) {
    schema.Inherit<CUIWorkerBuffItem>();
}

void CUIWorkerBuffItem::OnRefresh(const engine::Any& data) {
    // The data is read once and not kept, because this row has no click to answer.
    const auto* pData = data.Get<sNodeData>();
    if (!SHELTER_CHECK(pData)) return;
    // An empty icon leaves the image as it is. TalentRows sets no icon, so hiding the image here
    // would change those rows.
    if (!pData->szIcon.empty()) ShowSpriteOrHide(m_pImg_Icon.Get(), pData->szIcon);
    SetText(m_pLb_Name, pData->szName);
    SetText(m_pLb_Level, Tr(kTextLevel, pData->nLevel));
}

void CUIWorkerChangeItem::Describe(engine::Schema<CUIWorkerChangeItem>& schema) {
    schema.Field("m_pImg_Icon", &CUIWorkerChangeItem::m_pImg_Icon);
    schema.Field("m_pLb_Name", &CUIWorkerChangeItem::m_pLb_Name);
    schema.Field("m_pLb_Desc", &CUIWorkerChangeItem::m_pLb_Desc);
    schema.Field("m_pBt_Select", &CUIWorkerChangeItem::m_pBt_Select);
}

void CUIWorkerChangeItem::OnInit() {
    if (m_pBt_Select) m_pBt_Select->onClick.Add({this, &CUIWorkerChangeItem::OnClickCallback});
}

void CUIWorkerChangeItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    ShowSpriteOrHide(m_pImg_Icon.Get(), m_pData->szIcon);
    SetText(m_pLb_Name, m_pData->szName);
    SetText(m_pLb_Desc, m_pData->szDesc);
}

// Hands over the UID of the row's item. The row for taking off has none set, and
// CUI_Game_Worker::OnClickChange tells the two apart by that.
void CUIWorkerChangeItem::OnClickCallback() {
    const auto pData = m_pData;
    if (pData && pData->onClickCallback) pData->onClickCallback(pData->UID);
}

bool CUI_Game_Worker::OnLoadWidget() {
    // Bound without a sound because OnClickClose plays the click itself. Escape leads to the same
    // handler, and so sounds the same.
    BindSilentButton("Bt_Close", {this, &CUI_Game_Worker::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Worker::OnClickClose);
    BindButton("Bt_Team", {this, &CUI_Game_Worker::OnClickTeam});
    BindButton("Bt_Rename", {this, &CUI_Game_Worker::OnClickRename});
    BindButton("Bt_Pay", {this, &CUI_Game_Worker::OnClickPay});
    BindButton("Bt_Dismiss", {this, &CUI_Game_Worker::OnClickDismiss});
    for (const ePart eSlot : kWorkerParts) {
        engine::Node* pSlot = GetNode(SlotName(eSlot));
        auto* pButton = pSlot ? pSlot->Get<engine::Button>() : nullptr;
        if (!pButton) continue;
        // The slot is captured by value, since the loop variable is gone by the time of a click.
        // These buttons are hooked up directly, and OnClickSlot plays their sound.
        pButton->onClick.Add([this, eSlot] { OnClickSlot(eSlot); });
    }
    return true;
}

void CUI_Game_Worker::OnShowPre(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_Worker>();
    // Opening without a record is allowed: the selection becomes 0, and Refresh then picks the
    // first worker.
    m_nSelectID = pRecord ? pRecord->nSelectID : 0;
    m_eChangePart = ePart::Null;
    Refresh();
}

void CUI_Game_Worker::OnClickClose() {
    PlayClick();
    Hide();
}

// Looks the worker up on each call, so a dismissed worker or the id 0 shows as null instead of
// leaving a stale pointer.
CWorker* CUI_Game_Worker::Selected() const {
    IWorkerSystem* pWorkers = Workers();
    return pWorkers ? pWorkers->GetWorker(m_nSelectID) : nullptr;
}

// Settles the selection before drawing, as the list marks the selected row and the details show
// that same worker. If workers 7 and 9 are left after 5 was dismissed, 5 is no longer found and
// the front one, 7, is selected. With no workers the id falls back to 0 and the detail panel
// hides.
void CUI_Game_Worker::Refresh() {
    IWorkerSystem* pWorkers = Workers();
    const auto listWorker = pWorkers ? pWorkers->GetAllWorker() : std::vector<CWorker*>{};
    // With none chosen, or the chosen one gone, the first worker is shown.
    if (!Selected()) {
        m_nSelectID = listWorker.empty() ? 0 : listWorker.front()->configID();
        // The open slot belonged to the worker who was shown before, so the change panel is closed
        // together with the switch.
        m_eChangePart = ePart::Null;
    }
    RefreshList();
    RefreshDetail();
}

void CUI_Game_Worker::RefreshList() {
    IWorkerSystem* pWorkers = Workers();
    ScrollListData listRow;
    for (CWorker* pWorker : pWorkers ? pWorkers->GetAllWorker() : std::vector<CWorker*>{}) {
        auto pRow = std::make_shared<CUIWorkerItem::sNodeData>();
        // The config id serves as the row's identity, so a row stands for the same worker from one
        // refresh to the next.
        pRow->nIdentity = static_cast<std::uint64_t>(pWorker->configID());
        pRow->nWorkerID = pWorker->configID();
        pRow->szName = pWorker->szName();
        pRow->szState = pWorker->GetStateDesc();
        pRow->szPay = pWorker->GetWorkStateDesc();
        pRow->bSelected = pWorker->configID() == m_nSelectID;
        pRow->onClickCallback = [this](int nWorkerID) { OnClickWorker(nWorkerID); };
        listRow.push_back(std::move(pRow));
    }
    SetNodeActive("Lb_Empty", listRow.empty());
    FillList(*this, "ScrollList_Worker", listRow);
}

// Fills everything about the selected worker, the equipment slots and the change panel included.
// Without a worker it stops after hiding the panel, so the contents keep their old values unseen.
void CUI_Game_Worker::RefreshDetail() {
    const CWorker* pWorker = Selected();
    SetNodeActive("Panel_Detail", pWorker != nullptr);
    if (!pWorker) return;
    const sWorkerConfig* pConfig = pWorker->config();
    SetNodeText("Lb_WorkerName", pWorker->szName());
    SetNodeText("Lb_WorkerState", pWorker->GetStateDesc());
    // A paid worker shows the paid text here, while the list row shows the work state in either
    // case.
    SetNodeText("Lb_WorkerPay", pWorker->IsPayed() ? Tr(kTextPaid) : pWorker->GetWorkStateDesc());
    SetNodeText("Lb_WorkerDesc", pConfig ? TableText(pConfig->nStringDesc, pConfig->szStringDesc) : std::string());
    ShowPortrait(GetNode("Face"), pWorker->configID());
    SetButtonLabel(GetNode("Bt_Team"), Tr(IsTeamate(pWorker->configID()) ? kTextLeaveTeam : kTextJoinTeam));
    SetNodeActive("Bt_Pay", !pWorker->IsPayed());
    FillList(*this, "ScrollList_Talent", pConfig ? TalentRows(*pConfig) : ScrollListData{});
    RefreshSlots(*pWorker);
    RefreshChange();
}

void CUI_Game_Worker::RefreshSlots(const CWorker& worker) {
    IEquipmentSystem* pEquipment = Equipments();
    for (const ePart eSlot : kWorkerParts) {
        engine::Node* pSlot = GetNode(SlotName(eSlot));
        if (!pSlot) continue;
        // Default items are shown too, unlike in RefreshChange, which offers to take off just what
        // the player gave.
        const CEquipment* pItem = pEquipment ? pEquipment->GetEquipmentByType(eSlot, worker.configID()) : nullptr;
        if (auto* pIcon = pSlot->Find<engine::Image>("Img_Icon"))
            pIcon->GetNode().SetActive(pItem && ShowSprite(pIcon, pItem->pConfig()->szIcon));
        // One part at most equals m_eChangePart, so opening another slot also clears the mark on
        // the former one.
        if (engine::Node* pSelected = pSlot->Find("Selected")) pSelected->SetActive(m_eChangePart == eSlot);
    }
}

// Lists what the opened slot can be changed to: first taking off the given item, if there is one,
// then the fitting things in the current character's bag. Null in m_eChangePart means that no slot
// is open and the panel stays hidden.
void CUI_Game_Worker::RefreshChange() {
    SetNodeActive("Panel_Change", m_eChangePart != ePart::Null);
    if (m_eChangePart == ePart::Null) return;
    ScrollListData listRow;
    if (const CEquipment* pWorn = GivenEquipment(m_nSelectID, m_eChangePart)) {
        // This row carries no UID, which OnClickChange reads as the wish to take the worn item
        // off. Its icon and description are those of the worn item, so the player sees what would
        // come back.
        auto pRow = std::make_shared<CUIWorkerChangeItem::sNodeData>();
        pRow->szName = Tr(kTextTakeOff);
        pRow->szIcon = pWorn->pConfig()->szIcon;
        pRow->szDesc = pWorn->pConfig()->Name();
        pRow->onClickCallback = [this](engine::Uid UID) { OnClickChange(UID); };
        listRow.push_back(std::move(pRow));
    }
    for (const engine::Uid UID : Containers().GetContainerMaterialList(CurrentCharacter(), eContainerTypeEnum::Bag)) {
        const CEquipment* pItem = AsEquipment(Materials().GetMaterialByUID(UID));
        // Things that are not equipment give null here and drop out. The rest must belong to the
        // opened slot and be allowed to the worker's trade.
        if (!pItem || pItem->ePart() != m_eChangePart || !MayWear(m_nSelectID, *pItem)) continue;
        auto pRow = std::make_shared<CUIWorkerChangeItem::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(UID);
        pRow->UID = UID;
        pRow->szName = pItem->pConfig()->Name();
        pRow->szIcon = pItem->pConfig()->szIcon;
        pRow->szDesc = pItem->pConfig()->Desc();
        pRow->onClickCallback = [this](engine::Uid picked) { OnClickChange(picked); };
        listRow.push_back(std::move(pRow));
    }
    SetNodeActive("Lb_None", listRow.empty());

    FillList(*this, "ScrollList_Change", listRow);
}

void CUI_Game_Worker::OnClickWorker(int nWorkerID) {
    PlayClick();
    // Clicking the selected worker again changes nothing, so an open change panel stays open.
    if (nWorkerID == m_nSelectID) return;
    m_nSelectID = nWorkerID;
    m_eChangePart = ePart::Null;
    Refresh();
}

void CUI_Game_Worker::OnClickSlot(ePart eSlot) {
    PlayClick();
    if (!Selected()) return;
    // The same slot closes the panel again: from Null a click on Head opens Head, a second one
    // goes back to Null, and a click on Body instead moves straight to Body.
    m_eChangePart = m_eChangePart == eSlot ? ePart::Null : eSlot;
    // The worker rows do not depend on the open slot, so redrawing the details is enough.
    RefreshDetail();
}

// Puts the chosen item on the worker or takes the worn one off. The wearer is the worker, and the
// other party is the current character, from whose bag the rows were made.
void CUI_Game_Worker::OnClickChange(engine::Uid UID) {
    PlayClick();
    IEquipmentSystem* pEquipment = Equipments();
    if (!pEquipment || !Selected()) return;
    if (UID != engine::Uid::None) {
        pEquipment->EquipEquipment(UID, m_nSelectID, CurrentCharacter());
    } else if (CEquipment* pWorn = GivenEquipment(m_nSelectID, m_eChangePart)) {
        pEquipment->UnEquipEquipment(pWorn->UID(), m_nSelectID, CurrentCharacter());
    }
    // The choice is made, so the panel closes; the full Refresh then reads the slots anew from the
    // equipment system.
    m_eChangePart = ePart::Null;
    Refresh();
}

void CUI_Game_Worker::OnClickTeam() {
    CCharacterSystemData* pRecord = CharacterRecordOf(CurrentCharacter());
    if (!pRecord || !Selected()) return;
    // The character's record decides which way the button works, the same test that picked its
    // label in RefreshDetail.
    if (IsTeamate(m_nSelectID)) {
        pRecord->RemoveTeamateNormal(m_nSelectID);
    } else {
        pRecord->AddTemateNormal(m_nSelectID);
    }
    Refresh();
}

void CUI_Game_Worker::OnClickRename() {
    if (!Selected()) return;
    // Refresh is handed along so that the list and the details can take up the new name.
    ShowWnd(eUIWnd::UI_Game_Worker_Name, sUI_Game_Worker_Name{.nWorkerID = m_nSelectID},
            {this, &CUI_Game_Worker::Refresh});
}

void CUI_Game_Worker::OnClickPay() {
    // The pay window gets no worker: it lists the unpaid ones itself, so this is not limited to
    // the selected one.
    ShowWnd(eUIWnd::UI_Game_WorkerPay, {}, {this, &CUI_Game_Worker::Refresh});
}

void CUI_Game_Worker::OnClickDismiss() {
    const CWorker* pWorker = Selected();
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    if (!pWorker || !pTips) return;
    // Nothing happens to the worker yet; OnConfirmDismiss does the work once the question is
    // answered.
    pTips->ShowWndTips(eTipsUrgentType::Warning, Tr(kTextDismissTitle), Tr(kTextDismissAsk, pWorker->szName()),
                       {this, [this](const engine::Any&) { OnConfirmDismiss(); }});
}

// Nothing of Ahe's leaves with him: what she gave him to wear or carry goes back to her bag.
void CUI_Game_Worker::OnConfirmDismiss() {
    // The worker may have gone while the question was open, so the selection is looked up again.
    if (!Selected()) return;
    const int nWorkerID = m_nSelectID;
    // The items are taken back while the worker still exists and his id is valid for the equipment
    // system. Default items stay with him, as GivenEquipment leaves them out.
    if (IEquipmentSystem* pEquipment = Equipments()) {
        for (const ePart eSlot : kWorkerParts)
            if (CEquipment* pWorn = GivenEquipment(nWorkerID, eSlot))
                pEquipment->UnEquipEquipment(pWorn->UID(), nWorkerID, CurrentCharacter());
    }
    // Buildings keep their own staff, so the worker is taken out of those he is in before the
    // worker system forgets him; otherwise a building would still hold his id.
    if (IBuildingSystem* pBuildings = Systems().buildingSystem.Get()) {
        for (const int nBuildingID : pBuildings->GetBuildingAll())
            if (pBuildings->IsWorkerInside(nBuildingID, nWorkerID)) pBuildings->RemoveWorker(nBuildingID, nWorkerID);
    }
    // Selected() found a worker above, which means that the worker system exists, so its pointer
    // is not tested again.
    Workers()->RemoveWorker(nWorkerID);
    m_eChangePart = ePart::Null;
    // The dismissed id is no longer found, and Refresh moves the selection to the first worker
    // left.
    Refresh();
}

bool CUI_Game_WorkerInviteSingle::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_WorkerInviteSingle::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_WorkerInviteSingle::OnClickClose);
    BindButton("Bt_Confirm", {this, &CUI_Game_WorkerInviteSingle::OnClickConfirm});
    return true;
}

void CUI_Game_WorkerInviteSingle::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    // Without a record the id is 0. When no config is found the window still opens, with empty
    // texts, a fee of 0 and no talents.
    const auto pConfig = FindConfig<sWorkerConfig>(m_pCurData ? m_pCurData->nWorkerID : 0);
    SetNodeText("Lb_WorkerName", pConfig ? TableText(pConfig->nStringName, pConfig->szStringName) : std::string());
    SetNodeText("Lb_WorkerDesc", pConfig ? TableText(pConfig->nStringDesc, pConfig->szStringDesc) : std::string());
    SetNodeText("Lb_Price", Tr(kTextFee, pConfig ? pConfig->nPrice : 0));
    ShowPortrait(GetNode("Face"), pConfig ? pConfig->nID : 0);
    IWorkerSystem* pWorkers = Workers();
    // The player sees how full the team of workers is before confirming; OnClickConfirm compares
    // the same two numbers.
    const int nHired = pWorkers ? static_cast<int>(pWorkers->GetAllWorker().size()) : 0;
    SetNodeText("Lb_Room", Tr(kTextRoom, nHired, pWorkers ? pWorkers->GetWorkerLimitUpper() : 0));
    FillList(*this, "ScrollList_Talent", pConfig ? TalentRows(*pConfig) : ScrollListData{});
    RefreshAsks(pConfig.get());
}

// Lists the conditions for hiring and whether the current character meets them. A null config, or
// a worker who asks for nothing, gives no rows, and both the heading and the list are hidden.
void CUI_Game_WorkerInviteSingle::RefreshAsks(const sWorkerConfig* pConfig) {
    const auto pGroup = pConfig && AsksToBeHired(*pConfig)
                            ? Table<CConditionConfigLoader>().GetConditionGroup(pConfig->nConditionId)
                            : nullptr;
    const CConditionFactory& factory = CConditionFactory::Instance();
    const engine::Uid player = CGameSceneMgr::GetCurrentCharacterUID();
    ScrollListData listRow;
    for (const auto& pCondition : pGroup ? pGroup->listConfig : std::vector<ConfigPtr<sConditionConfig>>{}) {
        auto pRow = std::make_shared<CUIConditionSmallItem::sItemData>();
        // The index in the list is the identity: 0 for the first condition, 1 for the next.
        pRow->nIdentity = listRow.size();
        pRow->pReceiptConfig = pCondition;
        pRow->szIcon = factory.GetIcon(player, *pCondition, 1);
        pRow->szText = factory.GetText(player, *pCondition, 1);
        const bool bHolds = factory.Judge(player, *pCondition, 1);
        pRow->textColor = bHolds ? CUIDefine::sTextProp::defaultColor : CUIDefine::sTextProp::redColor;
        // What she lacks says where it is had, as the bag's detail of the thing does.
        if (!bHolds) pRow->szTips = factory.GetConditionTips(player, *pCondition);
        // Press and release go to one handler, which tells them apart by eType. A release must
        // arrive there, because it takes the information away again.
        pRow->onPointerDownCallback = {this, &CUI_Game_WorkerInviteSingle::OnAskPointer};
        pRow->onPointerUpCallback = {this, &CUI_Game_WorkerInviteSingle::OnAskPointer};
        listRow.push_back(std::move(pRow));
    }
    SetNodeActive("Lb_Asks", !listRow.empty());
    SetNodeActive("ScrollList_Ask", !listRow.empty());
    FillList(*this, "ScrollList_Ask", listRow);
}

void CUI_Game_WorkerInviteSingle::OnAskPointer(eUIPointerCallbackType eType, ConfigPtr<sConditionConfig> pCondition,
                                               engine::Node* pRow) {
    if (!pCondition) return;
    // The release is answered before any text is looked up, so the information goes even if its
    // texts could no longer be made.
    if (eType == eUIPointerCallbackType::PointerUp) return CUI_Game_FlowInformation::LetGo();
    const CConditionFactory& factory = CConditionFactory::Instance();
    const engine::Uid player = CGameSceneMgr::GetCurrentCharacterUID();
    CUI_Game_FlowInformation::sShowData data;
    data.szTitle = factory.GetFlowTipsTitle(player, *pCondition, 1);
    data.szContent = factory.GetFlowTipsDesc(player, *pCondition, 1);
    // The information opens only with both a title and a content; a condition that lacks either
    // shows nothing on a press.
    if (data.szTitle.empty() || data.szContent.empty()) return;
    data.eAnchor = CUI_Game_FlowInformation::sShowData::eContentAnchor::Right;
    data.pRectTransform = pRow;
    CUI_Game_FlowInformation::Open(data);
}

// Tests everything before changing anything, so a refusal costs nothing and leaves the window
// open. The order decides which reason the player hears first: unknown worker, already hired, no
// room, conditions not met, too few coins.
void CUI_Game_WorkerInviteSingle::OnClickConfirm() {
    IWorkerSystem* pWorkers = Workers();
    const int nWorkerID = m_pCurData ? m_pCurData->nWorkerID : 0;
    const auto pConfig = FindConfig<sWorkerConfig>(nWorkerID);
    if (!pWorkers || !pConfig) return TellError(kTextNoSuchWorker);
    if (pWorkers->IsOwnWorker(nWorkerID)) return TellError(kTextAlreadyHired);
    // With a limit of 3, two hired workers leave room for this one and three do not.
    if (static_cast<int>(pWorkers->GetAllWorker().size()) >= pWorkers->GetWorkerLimitUpper())
        return TellError(kTextNoRoom);
    // The same test as in RefreshAsks, so what is demanded here is what the window lists. The
    // refusal text comes from the worker's own row.
    if (AsksToBeHired(*pConfig) &&
        !CConditionFactory::Instance().JudgeGroup(CGameSceneMgr::GetCurrentCharacterUID(), pConfig->nConditionId))
        return TellError(pConfig->nTipId);
    // Exactly enough is enough: a price of 200 passes with 200 coins and fails with 199.
    if (Coins() < pConfig->nPrice) return TellError(kTextNoCoins);

    Containers().ReduceZCoinNum(CurrentCharacter(), pConfig->nPrice);
    pWorkers->AddWorker(nWorkerID);
    CWorker* pWorker = pWorkers->GetWorker(nWorkerID);
    // The fee is the same nPrice that the pay window charges, so a new worker starts as paid and
    // is not charged for again straight away.
    if (pWorker) pWorker->SetPayState(true);
    if (auto* pTips = Systems().tipsSystem.Get())
        pTips->ShowFlowTips(eTipsUrgentType::Normal,
                            Tr(kTextHired, TableText(pConfig->nStringName, pConfig->szStringName)));
    // The record is held through the callback, which may open this window again.
    const auto pData = m_pCurData;
    // The worker list opens on the new worker before the opener is told and before this window
    // hides.
    ShowWnd(eUIWnd::UI_Game_Worker, sUI_Game_Worker{.nSelectID = nWorkerID});
    if (pData->onInviteCallback) pData->onInviteCallback();
    Hide();
}

void CUI_Game_WorkerInviteSingle::OnClickClose() {
    PlayClick();
    Hide();
}

void CUIWorkerPayItem::Describe(engine::Schema<CUIWorkerPayItem>& schema) {
    schema.Field("m_pLb_Name", &CUIWorkerPayItem::m_pLb_Name);
    schema.Field("m_pLb_Price", &CUIWorkerPayItem::m_pLb_Price);
    schema.Field("m_pToggle", &CUIWorkerPayItem::m_pToggle);
}

void CUIWorkerPayItem::OnInit() {
    // The toggle reports changes made by code as well as by the player, which is why
    // OnToggleCallback needs m_bFilling.
    if (m_pToggle) m_pToggle->onChanged.Add(this, &CUIWorkerPayItem::OnToggleCallback);
}

void CUIWorkerPayItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    ShowPortrait(&GetNode(), m_pData->nWorkerID);
    SetText(m_pLb_Name, m_pData->szName);
    SetText(m_pLb_Price, "x" + std::to_string(m_pData->nPrice));
    // Showing the record's choice is not the player's choice, so it is not reported back.
    m_bFilling = true;
    if (m_pToggle) m_pToggle->SetOn(m_pData->bChosen);
    m_bFilling = false;
}

// Passes on the player's own choice. The callback refills the list and thereby may replace this
// row's data, so a local copy holds on to it meanwhile.
void CUIWorkerPayItem::OnToggleCallback(bool bOn) {
    const auto pData = m_pData;
    if (m_bFilling || !pData || !pData->onChooseCallback) return;
    pData->onChooseCallback(pData->nWorkerID, bOn);
}

bool CUI_Game_WorkerPay::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_WorkerPay::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_WorkerPay::OnClickClose);
    BindButton("Bt_Pay", {this, &CUI_Game_WorkerPay::OnClickPay});
    return true;
}

// Starts afresh on each opening with every unpaid worker chosen; the player takes out those who
// are to wait.
void CUI_Game_WorkerPay::OnShowPre(const engine::Any& /*pData*/) {
    m_listChosen.clear();
    if (IWorkerSystem* pWorkers = Workers()) {
        for (const CWorker* pWorker : pWorkers->GetAllWorker())
            if (!pWorker->IsPayed()) m_listChosen.push_back(pWorker->configID());
    }
    RefreshView();
}

// Adds up the wages of the chosen workers, looking each one up again. Those who left or were paid
// meanwhile add nothing: prices of 30 and 50 make 80, and 50 once the first has been paid. Since
// paid workers drop out, the sum must be taken before their state changes.
int CUI_Game_WorkerPay::GetTotal() const {
    IWorkerSystem* pWorkers = Workers();
    int nTotal = 0;
    for (const int nWorkerID : m_listChosen) {
        const CWorker* pWorker = pWorkers ? pWorkers->GetWorker(nWorkerID) : nullptr;
        if (pWorker && !pWorker->IsPayed() && pWorker->config()) nTotal += pWorker->config()->nPrice;
    }
    return nTotal;
}

void CUI_Game_WorkerPay::RefreshView() {
    IWorkerSystem* pWorkers = Workers();
    ScrollListData listRow;
    for (const CWorker* pWorker : pWorkers ? pWorkers->GetAllWorker() : std::vector<CWorker*>{}) {
        // Paid workers are left out of the list, and so are those without a config, as there is no
        // price to show for them.
        if (pWorker->IsPayed() || !pWorker->config()) continue;
        auto pRow = std::make_shared<CUIWorkerPayItem::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(pWorker->configID());
        pRow->nWorkerID = pWorker->configID();
        pRow->szName = pWorker->szName();
        pRow->nPrice = pWorker->config()->nPrice;
        pRow->bChosen = std::ranges::count(m_listChosen, pWorker->configID()) > 0;
        pRow->onChooseCallback = [this](int nWorkerID, bool bChosen) { OnChoose(nWorkerID, bChosen); };
        listRow.push_back(std::move(pRow));
    }
    SetNodeActive("Lb_Empty", listRow.empty());
    FillList(*this, "ScrollList_Pay", listRow);
    SetNodeText("Lb_Total", "x" + std::to_string(GetTotal()));
    SetNodeText("Lb_Own", "x" + std::to_string(Coins()));
}

// Removing the id first keeps it in the list once at most. A second entry would be charged twice
// in GetTotal.
void CUI_Game_WorkerPay::OnChoose(int nWorkerID, bool bChosen) {
    std::erase(m_listChosen, nWorkerID);
    if (bChosen) m_listChosen.push_back(nWorkerID);
    // The whole view is drawn again, because the total depends on the choice just made.
    RefreshView();
}

void CUI_Game_WorkerPay::OnClickPay() {
    IWorkerSystem* pWorkers = Workers();
    if (!pWorkers) return;
    // Gathers those who are still to be paid, so that the payment and the message deal with the
    // same workers.
    std::vector<CWorker*> listPaid;
    for (const int nWorkerID : m_listChosen) {
        CWorker* pWorker = pWorkers->GetWorker(nWorkerID);
        if (pWorker && !pWorker->IsPayed()) listPaid.push_back(pWorker);
    }
    if (listPaid.empty()) return TellError(pWorkers->GetAllWorker().empty() ? kTextNobodyChosen : kTextAllPaid);
    // The total has to be fixed before the loop below marks the workers as paid, since GetTotal
    // would then skip them and give 0.
    const int nTotal = GetTotal();
    if (Coins() < nTotal) return TellError(kTextNoCoins);
    Containers().ReduceZCoinNum(CurrentCharacter(), nTotal);
    std::string szNames;
    for (CWorker* pWorker : listPaid) {
        pWorker->SetPayState(true);
        // The separator goes in front of each name but the first, so a single name stands alone
        // and two have one separator between them.
        szNames += (szNames.empty() ? "" : Tr(kTextListSeparator)) + pWorker->szName();
    }
    // The window goes as the coins do: what they paid, and to whom, is said where she can read it after.
    if (auto* pTips = Systems().tipsSystem.Get())
        pTips->ShowFlowTips(eTipsUrgentType::Normal, Tr(kTextWagesPaid, nTotal, szNames));
    Hide();
}

void CUI_Game_WorkerPay::OnClickClose() {
    PlayClick();
    Hide();
}

bool CUI_Game_Worker_Name::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_Worker_Name::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_Worker_Name::OnClickClose);
    BindButton("Bt_Confirm", {this, &CUI_Game_Worker_Name::OnClickConfirm});
    return true;
}

void CUI_Game_Worker_Name::OnShowPre(const engine::Any& pData) {
    const auto* pRecord = pData.Get<sUI_Game_Worker_Name>();
    m_nWorkerID = pRecord ? pRecord->nWorkerID : 0;
    IWorkerSystem* pWorkers = Workers();
    const CWorker* pWorker = pWorkers ? pWorkers->GetWorker(m_nWorkerID) : nullptr;
    // The field starts with the present name, so the player edits it and need not type it all
    // again. A worker who is not found gives an empty field.
    if (auto* pField = GetPart<engine::InputField>("InputField_Name"))
        pField->SetText(pWorker ? pWorker->szName() : std::string());
}

void CUI_Game_Worker_Name::OnClickConfirm() {
    IWorkerSystem* pWorkers = Workers();
    CWorker* pWorker = pWorkers ? pWorkers->GetWorker(m_nWorkerID) : nullptr;
    const auto* pField = GetPart<engine::InputField>("InputField_Name");
    // With the worker gone there is nothing to name, so the window closes without a message.
    if (!pWorker || !pField) return Hide();
    // Blanks at both ends are cut before the test: "  ab " is stored as "ab", and a name of
    // nothing but blanks is refused as empty while the window stays open for another try.
    const std::string szName(engine::Trim(pField->GetText()));
    if (szName.empty()) return TellError(kTextNameEmpty);
    pWorker->SetName(szName);
    Hide();
}

void CUI_Game_Worker_Name::OnClickClose() {
    PlayClick();
    Hide();
}

void CUIIdleWorkerItem::Describe(engine::Schema<CUIIdleWorkerItem>& schema) {
    schema.Field("m_pLb_Name", &CUIIdleWorkerItem::m_pLb_Name);
    schema.Field("m_pCurrent", &CUIIdleWorkerItem::m_pCurrent);
    schema.Field("m_pBt_Select", &CUIIdleWorkerItem::m_pBt_Select);
}

void CUIIdleWorkerItem::OnInit() {
    if (m_pBt_Select) m_pBt_Select->onClick.Add({this, &CUIIdleWorkerItem::OnClickCallback});
}

void CUIIdleWorkerItem::OnRefresh(const engine::Any& data) {
    m_pData = data.Share<sNodeData>();
    if (!SHELTER_CHECK(m_pData)) return;
    ShowPortrait(&GetNode(), m_pData->nWorkerID);
    SetText(m_pLb_Name, m_pData->szName);
    if (m_pCurrent) m_pCurrent->SetActive(m_pData->bCurrent);
    // The worker already in the place stays visible but cannot be pressed.
    if (m_pBt_Select) m_pBt_Select->SetInteractable(!m_pData->bCurrent);
}

void CUIIdleWorkerItem::OnClickCallback() {
    const auto pData = m_pData;
    // Tests bCurrent once more on top of the disabled button, so the worker in the place is not
    // reported as a new choice.
    if (pData && !pData->bCurrent && pData->onClickCallback) pData->onClickCallback(pData->nWorkerID);
}

bool CUI_Game_SelectIdleWorker::OnLoadWidget() {
    BindSilentButton("Bt_Close", {this, &CUI_Game_SelectIdleWorker::OnClickClose});
    m_onEscapeCallback.Add(this, &CUI_Game_SelectIdleWorker::OnClickClose);
    BindButton("Bt_Remove", {this, &CUI_Game_SelectIdleWorker::OnClickRemove});
    return true;
}

void CUI_Game_SelectIdleWorker::OnShowPre(const engine::Any& pData) {
    KeepRecord(pData);
    IWorkerSystem* pWorkers = Workers();
    const int nExist = m_pCurData ? m_pCurData->nExistWorkerID : 0;
    // Removing is offered only when somebody is in the place and that worker is one of the
    // player's own.
    SetNodeActive("Panel_Remove", pWorkers && nExist != 0 && pWorkers->IsOwnWorker(nExist));
    RefreshList();
    PlaceBesideTarget();
}

// Lists the workers of the trade asked for who have nothing to do, plus the one in the place now.
// The view is built from the kept record, so KeepRecord must have run before.
void CUI_Game_SelectIdleWorker::RefreshList() {
    IWorkerSystem* pWorkers = Workers();
    ScrollListData listRow;
    const int nExist = m_pCurData ? m_pCurData->nExistWorkerID : 0;
    const int nEnum = m_pCurData ? m_pCurData->nWorkerEnum : 0;
    for (const CWorker* pWorker : pWorkers ? pWorkers->GetAllWorker() : std::vector<CWorker*>{}) {
        const sWorkerConfig* pConfig = pWorker->config();
        if (!pConfig || static_cast<int>(pConfig->eEnum) != nEnum) continue;
        const bool bCurrent = pWorker->configID() == nExist;
        // The worker in the place is exempt, since he may well be busy there. Of workers 4 (in the
        // place, working), 6 (Empty) and 8 (working elsewhere), the list shows 4 and 6.
        if (!bCurrent && pWorker->GetState() != eWorkerState::Empty) continue;
        auto pRow = std::make_shared<CUIIdleWorkerItem::sNodeData>();
        pRow->nIdentity = static_cast<std::uint64_t>(pWorker->configID());
        pRow->nWorkerID = pWorker->configID();
        pRow->szName = pWorker->szName();
        pRow->bCurrent = bCurrent;
        pRow->onClickCallback = [this](int nWorkerID) { OnClickWorker(nWorkerID); };
        // The one in the place now comes first.
        if (bCurrent)
            listRow.insert(listRow.begin(), std::move(pRow));
        else
            listRow.push_back(std::move(pRow));
    }
    SetNodeActive("Lb_Empty", listRow.empty());
    FillList(*this, "ScrollList_Worker", listRow);
}

// Sets the panel at the target node, or in the middle when the opener named none. Without the
// panel or the layout manager the position stays as it is.
void CUI_Game_SelectIdleWorker::PlaceBesideTarget() const {
    engine::Node* pPanel = GetNode("Panel_Select");
    const engine::Node* pTarget = m_pCurData ? m_pCurData->pRectTransform.Get() : nullptr;
    const CLayoutMgr* pLayouts = CLayoutMgr::Existing();
    if (!pPanel || !pLayouts) return;
    engine::RectTransform& rect = pPanel->GetRect();
    if (!pTarget) {
        rect.SetAnchoredPosition({0, 0});
        return;
    }
    // Taking over the target's position first lets the anchored position be read below in the
    // panel's own canvas units, in which the rest of the sum is done.
    pPanel->SetPosition(pTarget->Position());
    // Kept whole on the screen, above the target where there is room.
    const float fScale = pLayouts->GetCanvasFactoryScale();
    // The screen is measured in pixels, and dividing by the canvas scale brings it to the panel's
    // units: 1920 pixels at scale 2 are 960 units, so half the width is 480.
    const engine::Vec2 vPanel = rect.Size();
    const engine::Vec2 vScreen = engine::Screen::Size();
    const float fHalfW = vScreen.x / 2 / fScale;
    const float fHalfH = vScreen.y / 2 / fScale;
    engine::Vec2 vPos = rect.AnchoredPosition();
    // Moves the panel up by half its height, so that its lower edge meets the target. The sums
    // take the anchored position as the panel's centre, measured from the middle of the canvas.
    vPos.y += vPanel.y / 2;
    // With a half width of 480 and a panel 200 wide, x stays between -380 and 380; a target at 450
    // puts the panel at 380. std::clamp needs its lower bound not to exceed the upper one, so the
    // panel has to be no larger than the canvas.
    vPos.x = std::clamp(vPos.x, -fHalfW + vPanel.x / 2, fHalfW - vPanel.x / 2);
    vPos.y = std::clamp(vPos.y, -fHalfH + vPanel.y / 2, fHalfH - vPanel.y / 2);
    rect.SetAnchoredPosition(vPos);
}

// Tells the opener which worker was picked and closes. The local copy of the record keeps the
// callback alive while it runs, even if it leads to this window being shown or hidden.
void CUI_Game_SelectIdleWorker::OnClickWorker(int nWorkerID) {
    const auto pData = m_pCurData;
    if (!pData || nWorkerID == pData->nExistWorkerID) return;
    // The tool is tested at the click and not in RefreshList, so a worker without one is still
    // listed. The refusal says why and leaves the picker open for another choice.
    if (pData->bNeedWorkTool && !HasWorkTool(nWorkerID)) return TellError(kTextNoWorkTool);
    if (pData->onSelectCallback) pData->onSelectCallback(nWorkerID);
    Hide();
}

// The opener does the actual removing in its callback; the picker changes no staff itself and
// closes either way.
void CUI_Game_SelectIdleWorker::OnClickRemove() {
    const auto pData = m_pCurData;
    if (pData && pData->onRemoveCallback) pData->onRemoveCallback();
    Hide();
}

void CUI_Game_SelectIdleWorker::OnClickClose() {
    PlayClick();
    Hide();
}
