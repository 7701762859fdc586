/*
 * Turns rows of the reply table into the steps of a dialogue and carries them through their life:
 * the factory makes the object, Create loads its row, Play shows it, PlayEnd and Finish report
 * back through the callbacks in its data, and Release lets go of everything. Steps that show
 * something put an item into the dialogue window and wait for it. Parallel and serial steps own
 * further steps and learn of their progress through the same callbacks. Many of these calls can
 * happen inside one another, so state is set before a callback runs, and lists are emptied before
 * their steps are released.
 */
#include "story/dialogue/dialog_actions.h"

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "player/avatar/avatar_system.h"
#include "ui/dialogue/dialog_window.h"
#include "world/game_scene_mgr.h"

namespace {

using eActionType = sReplyConfig::eActionType;
using eContentType = sUIDialogNode::eContentType;

/// Throws on a piece that is not a number.
std::vector<int> ReadIDs(std::string_view szList) {
    // "12+34" gives {12, 34}. Used for the answers, where a list read in part would pair texts
    // with the wrong rows.
    std::vector<int> listID;
    for (const std::string& szPiece : engine::Split(szList, '+')) {
        const auto nID = engine::ParseInt(szPiece);
        if (!nID) throw std::invalid_argument(fmt::format("\"{}\" is not a number", szPiece));
        listID.push_back(*nID);
    }
    return listID;
}

/// Reads the ids up to the first that is not a number; false when there was one.
bool ReadIDsUntilFault(std::string_view szList, std::vector<int>& listID) {
    // "12+x+34" leaves {12} in `listID` and returns false, so a composite can still play the parts
    // before the fault.
    for (const std::string& szPiece : engine::Split(szList, '+')) {
        const auto nID = engine::ParseInt(szPiece);
        if (!nID) return false;
        listID.push_back(*nID);
    }
    return true;
}

// The list is empty when there is no avatar system, no current character, or no source named by
// the row.
IAvatarSystem::ResourceList SpeakerOf(const sReplyConfig& config) {
    using eSource = sReplyConfig::eAvatarSourceType;
    const auto& pAvatars = Systems().avatarSystem;
    if (!pAvatars) return {};
    switch (config.eAvatarSource) {
        case eSource::Avatar: return pAvatars->GetAvatarRes_Base(config.nAvatarParam);
        case eSource::NPC: return pAvatars->GetAvatarRes_Unit(config.nAvatarParam);
        case eSource::CurCharacter:
            if (const CEntity* pPlayer = CGameSceneMgr::GetCurrentCharacterEntity()) {
                return pAvatars->GetAvatarRes_Character(pPlayer->nCustomID, pPlayer->nConfigID);
            }
            return {};
        case eSource::Null: break;
    }
    return {};
}

std::shared_ptr<sUIDialogNode> NodeOf(const sReplyConfig& config, eContentType eType) {
    auto pNode = std::make_shared<sUIDialogNode>();
    pNode->eSlot = config.eSlot;
    pNode->eType = eType;
    return pNode;
}

/// A composite row being made or played, for the length of one call.
class CCompositeScope {
public:
    // Without a group there is nowhere to record the row, so the scope counts as entered and
    // detects nothing.
    CCompositeScope(CDialogActionGroup* pGroup, const CDialogAction_Base& action, int nRowID)
        : m_pGroup(pGroup),
          m_pAction(&action),
          m_nRowID(nRowID),
          m_bEntered(!pGroup || pGroup->EnterComposite(nRowID, &action)) {}
    // A copy would take the same entry away twice.
    CCompositeScope(const CCompositeScope&) = delete;
    CCompositeScope& operator=(const CCompositeScope&) = delete;
    ~CCompositeScope() {
        // A refused scope added no entry, so it must not remove one.
        if (m_pGroup && m_bEntered) m_pGroup->LeaveComposite(m_nRowID, m_pAction);
    }
    /// False when the row is already under way further up: it contains itself.
    bool Entered() const { return m_bEntered; }

private:
    CDialogActionGroup* m_pGroup;
    const CDialogAction_Base* m_pAction;
    int m_nRowID;
    bool m_bEntered;
};

constexpr const char* kContainsItself = "the row contains itself";

}  // namespace

// Returns false for a missing row, before any data or group is stored. The group and the data are
// set ahead of OnCreate because composites use the group there to make their parts.
bool CDialogAction_Base::Create(CDialogActionGroup* pMaster, const sActionData& data, bool bIsCurAction) {
    m_pConfig = FindConfig<sReplyConfig>(data.nActionID);
    if (!m_pConfig) return false;
    m_pCurData = std::make_shared<sActionData>(data);
    m_pMaster = pMaster;
    if (bIsCurAction && pMaster) pMaster->SetCurAction(this);
    return OnCreate();
}

// Null once Release has cleared the group, so callers have to test it.
CUI_Common_Dialog* CDialogAction_Base::Window() const {
    const CDialogActionGroup* pGroup = m_pMaster.Get();
    return pGroup ? pGroup->GetUIWnd() : nullptr;
}

bool CDialogAction_Base::IsChainStopped() const {
    const CUI_Common_Dialog* pWindow = Window();
    return pWindow && pWindow->IsChainStopped();
}

// The window stops the whole chain; without one, the reason can only be logged. The row is given
// as 0 when Create found none.
void CDialogAction_Base::StopChain(std::string_view szWhy) const {
    if (CUI_Common_Dialog* pWindow = Window()) return pWindow->StopChain(m_pConfig ? m_pConfig->nID : 0, szWhy);
    engine::LogError("Dialogue row {}: {}", m_pConfig ? m_pConfig->nID : 0, szWhy);
}

void CDialogAction_Base::Play() {
    // Both flags are set before OnPlay, which may call PlayEnd at once; set afterwards, they would
    // mark an ended step as playing.
    m_bIsPlaying = true;
    m_bPlayEnded = false;
    if (CUI_Common_Dialog* pWindow = Window()) {
        pWindow->SetCurSpeakerSlot(m_pConfig->eSlot);
        pWindow->SetCurSpeakerImage(m_pConfig->eSlot, SpeakerOf(*m_pConfig));
    }
    OnPlay();
}

void CDialogAction_Base::PlayEnd() {
    // The flags change before the callback, because a parallel step reads HasPlayEnded from inside
    // it to count this part.
    m_bIsPlaying = false;
    m_bPlayEnded = true;
    // The local pointer keeps the callbacks alive if the one being called releases this step,
    // which resets m_pCurData.
    if (const auto pData = m_pCurData) pData->onPlayEndCallback();
    OnPlayEnd();
    if (CanFinishWhenPlayEnd()) Finish();
}

void CDialogAction_Base::Finish() {
    // The exchange lets the body run once, so a composite may finish its parts again, and a part
    // that calls back into its owner cannot start a loop.
    if (std::exchange(m_bIsFinished, true)) return;
    if (CDialogActionGroup* pGroup = m_pMaster.Get()) pGroup->RemoveCurAction(this);
    // Copied first, since the callback may lead to Release, which empties m_objReceiptData. For an
    // answered choice it holds the id of the next row.
    const engine::Any receipt = m_objReceiptData;
    if (const auto pData = m_pCurData) pData->onFinishCallback(receipt);
    OnFinish();
}

void CDialogAction_Base::Release() {
    // Runs first, while the group and the data are still there, so that composites can release
    // their parts.
    OnRelease();
    m_pCurData.reset();
    m_pMaster = nullptr;
    m_objReceiptData = {};
}

// Makes the bare object for the row's kind; Create must follow before it can be played. Null for a
// missing row or a kind without a case here.
engine::Owned<CDialogAction_Base> CDialogActionFactory::CreateDialogAction(int nActionID) {
    const auto pConfig = FindConfig<sReplyConfig>(nActionID);
    if (!pConfig) return nullptr;
    switch (pConfig->eAction) {
        case eActionType::AddContent_Text: return engine::MakeOwned<CDialogAction_Text>();
        case eActionType::AddContent_Image: return engine::MakeOwned<CDialogAction_Image>();
        case eActionType::AddContent_ItemList: return engine::MakeOwned<CDialogAction_ItemList>();
        case eActionType::AddContent_Choose: return engine::MakeOwned<CDialogAction_Choose>();
        case eActionType::Empty: return engine::MakeOwned<CDialogAction_Empty>();
        case eActionType::LinkAction_Parallel: return engine::MakeOwned<CDialogAction_Parallel>();
        case eActionType::LinkAction_Serial: return engine::MakeOwned<CDialogAction_Serial>();
        case eActionType::ReqHide: return engine::MakeOwned<CDialogAction_ReqHide>();
    }
    return nullptr;
}

CDialogActionGroup::CDialogActionGroup(CUI_Common_Dialog* pWindow) : m_pWindow(pWindow) {}

CDialogAction_Base* CDialogActionGroup::InsertAction(const sDialogActionData& data) {
    engine::Owned<CDialogAction_Base> pAction = CDialogActionFactory::CreateDialogAction(data.nActionID);
    if (!pAction) return nullptr;
    // The result is not looked at: a composite whose list broke off still joins the group with the
    // ids read before the fault.
    pAction->Create(this, data, true);
    return m_listAction.emplace_back(std::move(pAction)).Get();
}

// A serial that goes on to its next part from inside the last one's finish is the same step, not a nested one.
bool CDialogActionGroup::EnterComposite(int nRowID, const CDialogAction_Base* pAction) {
    // Example: row 7 lists itself. The outer step records {7, A}; its part B asks for row 7, finds
    // it under another step and is refused. Two parts with the same row that are made one after
    // the other both pass, because the first scope has ended by then.
    const bool bNested = std::ranges::any_of(m_listCompositeInProgress, [&](const sCompositeInProgress& entry) {
        return entry.nRowID == nRowID && entry.pAction != pAction;
    });
    if (bNested) return false;
    m_listCompositeInProgress.push_back({nRowID, pAction});
    return true;
}

void CDialogActionGroup::LeaveComposite(int nRowID, const CDialogAction_Base* pAction) {
    const auto itEntry = std::ranges::find_if(
        m_listCompositeInProgress.rbegin(), m_listCompositeInProgress.rend(),
        [&](const sCompositeInProgress& entry) { return entry.nRowID == nRowID && entry.pAction == pAction; });
    // The search runs backwards to remove the latest matching entry, as a serial step can have
    // several. A reverse iterator's base() lies one past its element, hence the std::next before
    // it.
    if (itEntry != m_listCompositeInProgress.rend()) m_listCompositeInProgress.erase(std::next(itEntry).base());
}

void CDialogActionGroup::RemoveCurAction(const CDialogAction_Base* pAction) {
    // A step that ends late must not clear a newer one that has become current.
    if (m_pCurAction.Get() == pAction) m_pCurAction = nullptr;
}

// A step may be released from inside its own play: its memory lasts to the end of the frame.
void CDialogActionGroup::Clear() {
    // The list is emptied before the first Release, so a call back into the group finds none of
    // the steps being released.
    for (const auto& pAction : std::exchange(m_listAction, {})) pAction->Release();
    m_pCurAction = nullptr;
}

void CDialogAction_ShowItem::OnPlay() {
    CUI_Common_Dialog* pWindow = Window();
    try {
        auto pNode = MakeNode();
        // The item reports its end through this callback, so it has to be in the node before the
        // window gets it.
        pNode->onPlayEndCallback = {this, &CDialogAction_Base::PlayEnd};
        m_pDialogItem = pWindow ? pWindow->InsertUIItem(std::move(pNode)) : nullptr;
        m_bShown = static_cast<bool>(m_pDialogItem);
    } catch (const std::exception& error) {
        engine::LogError("{} error : config id = {} ({})", m_szKind, Config().nID, error.what());
    }
    // An item that cannot be shown must not hold the dialogue up.
    if (CUIDialogItem_Base* pItem = m_pDialogItem.Get()) return pItem->Play();
    PlayEnd();
}

void CDialogAction_ShowItem::OnSpeedUp() {
    if (CUIDialogItem_Base* pItem = m_pDialogItem.Get()) pItem->SpeedUp();
}

// For a text, szParam is the id of a string to translate; other kinds get it unchanged. A bad id
// throws, and OnPlay then logs it and ends the play.
std::shared_ptr<sUIDialogNode> CDialogAction_ShowItem::MakeNode() const {
    auto pNode = NodeOf(Config(), m_eType);
    if (m_eType != eContentType::Text) {
        pNode->szParam = Config().szParam;
        return pNode;
    }
    const auto nTextID = engine::ParseInt(Config().szParam);
    if (!nTextID) throw std::invalid_argument("the text id is not a number");
    pNode->szParam = Tr(*nTextID);
    return pNode;
}

// With szParam "11+12" and szNext "201+202", answer 0 shows text 11 and leads to row 201, answer 1
// shows text 12 and leads to row 202. If all goes well the play does not end here: the step waits
// for OnChoose.
void CDialogAction_Choose::OnPlay() {
    CUI_Common_Dialog* pWindow = Window();
    m_bAnswered = false;
    try {
        const std::vector<int> listTextID = ReadIDs(Config().szParam);
        m_listNextID = ReadIDs(Config().szNext);
        if (m_listNextID.size() < listTextID.size()) throw std::invalid_argument("fewer next rows than answers");
        auto pNode = NodeOf(Config(), eContentType::Choose);
        for (int i = 0; i < static_cast<int>(listTextID.size()); ++i) {
            // A next row missing from the table gives null, and its answer is simply not marked as
            // important.
            const auto pNext = Table<CReplyConfigLoader>().CKeyedConfigLoader::GetConfig(m_listNextID[i]);
            pNode->listChooseNode.push_back(std::make_shared<sUIDialogNode::sChooseNode>(
                sUIDialogNode::sChooseNode{.nIndex = i,
                                           .nReceiptID = i,
                                           .nStringID = listTextID[i],
                                           .onSelectCallback = {this, &CDialogAction_Choose::OnChoose},
                                           .bImportent = pNext && pNext->bImportent}));
        }
        m_pDialogSelectItem = pWindow ? pWindow->InsertUIItem(std::move(pNode)) : nullptr;
    } catch (const std::exception& error) {
        return FailToOffer(error.what());
    }
    // Answers that cannot be shown cannot be taken: the player must still find a way on.
    if (!m_pDialogSelectItem) FailToOffer("the answers cannot be shown");
}

void CDialogAction_Choose::FailToOffer(std::string_view szWhy) {
    engine::LogError("CDialogAction_Choose error : config id = {} ({})", Config().nID, szWhy);
    // With no next rows left, any index that still reaches OnChoose is out of range and just
    // finishes the step.
    m_listNextID.clear();
    PlayEnd();
}

// The step waits for the list of answers until one is taken, and for the text of that answer
// afterwards. When the awaited item is gone, its end will not be reported, so a parallel step
// counts the part as ended.
bool CDialogAction_Choose::IsDisplaced() const {
    if (!IsPlaying()) return false;
    return m_bAnswered ? !m_pDialogTextItem : !m_pDialogSelectItem;
}

void CDialogAction_Choose::OnChoose(const engine::Any& index) {
    const int* pIndex = index.Get<int>();
    // An index of the wrong type or out of range finishes the step without choosing a next row.
    if (!pIndex || *pIndex < 0 || *pIndex >= static_cast<int>(m_listNextID.size())) return Finish();
    // Set before anything can fail: if the text cannot be shown, Finish still hands over the
    // chosen row. With next rows {201, 202}, index 1 gives 202.
    m_objReceiptData = m_listNextID[*pIndex];
    m_bAnswered = true;
    CUI_Common_Dialog* pWindow = Window();
    try {
        const std::vector<int> listTextID = ReadIDs(Config().szParam);
        auto pNode = NodeOf(Config(), eContentType::Text);
        // There may be more next rows than texts, so an index that passed the test above can still
        // be too large here; at() then throws, and the catch finishes the step.
        pNode->szParam = Tr(listTextID.at(*pIndex));
        pNode->onPlayEndCallback = {this, &CDialogAction_Base::PlayEnd};
        m_pDialogTextItem = pWindow ? pWindow->InsertUIItem(std::move(pNode)) : nullptr;
    } catch (const std::exception& error) {
        engine::LogError("CDialogAction_Choose error : config id = {} ({})", Config().nID, error.what());
        return Finish();
    }
    if (CUIDialogItem_Base* pItem = m_pDialogTextItem.Get()) return pItem->Play();
    PlayEnd();
}

void CDialogAction_Choose::OnSpeedUp() {
    // Empty until an answer is taken, so speeding up does not choose for the player.
    if (CUIDialogItem_Base* pItem = m_pDialogTextItem.Get()) pItem->SpeedUp();
}

void CDialogAction_Choose::OnRelease() {
    m_pDialogSelectItem = nullptr;
    m_pDialogTextItem = nullptr;
}

void CDialogAction_ReqHide::OnPlay() {
    // PlayEnd is not called here, so the step stays in play until it is ended from outside.
    if (CUI_Common_Dialog* pWindow = Window()) pWindow->ReqHide();
}

bool CDialogAction_Parallel::OnCreate() {
    // Parts are made right here, and parts that are parallel make theirs in turn, so without this
    // scope a row that contains itself would recurse without end.
    const CCompositeScope scope(m_pMaster.Get(), *this, Config().nID);
    if (!scope.Entered() || IsChainStopped()) {
        StopChain(kContainsItself);
        return false;
    }
    std::vector<int> listID;
    const bool bRead = ReadIDsUntilFault(Config().szParam, listID);
    for (const int nID : listID) {
        auto pPart = CDialogActionFactory::CreateDialogAction(nID);
        if (!pPart) continue;
        // The parts share the group but do not become its current action; that stays the step that
        // was inserted. Both callbacks are needed, because a part can finish without its play
        // having ended.
        pPart->Create(m_pMaster.Get(),
                      {.nActionID = nID,
                       .onPlayEndCallback = {this, &CDialogAction_Parallel::OnSubActionPlayEnd},
                       .onFinishCallback = {this, &CDialogAction_Parallel::OnSubActionFinish}},
                      false);
        m_listDialogAction.push_back(std::move(pPart));
        // A part further down has stopped the chain, so the remaining ids are not made.
        if (IsChainStopped()) break;
    }
    if (!bRead) engine::LogError("CDialogAction_Parallel OnCreate error, id = {}", Config().nID);
    return bRead;
}

// One part that has to wait, once played, keeps the whole step open. With no parts this is true,
// so an empty step finishes as soon as it is played.
bool CDialogAction_Parallel::CanFinishWhenPlayEnd() const {
    return std::ranges::all_of(m_listDialogAction, [](const auto& pPart) { return pPart->CanFinishWhenPlayEnd(); });
}

void CDialogAction_Parallel::OnPlay() {
    if (m_listDialogAction.empty()) return PlayEnd();
    const CCompositeScope scope(m_pMaster.Get(), *this, Config().nID);
    if (!scope.Entered()) return StopChain(kContainsItself);
    // The count is cleared before the first part plays, since a part may report its end from
    // within its own Play.
    m_nPlayEndCount = 0;
    m_listEnded.assign(m_listDialogAction.size(), false);
    // A part may end its play, and the whole step, at once.
    std::vector<engine::Ref<CDialogAction_Base>> listPart;
    // References rather than the list itself: a part's play can release this step, which empties
    // m_listDialogAction during the loop. A part that is gone tests as false.
    for (const auto& pPart : m_listDialogAction) listPart.emplace_back(pPart.Get());
    for (const auto& pPart : listPart) {
        if (pPart && IsPlaying()) pPart->Play();
    }
    // A later part's item may have taken the place of an earlier one's.
    CountEndedParts();
}

void CDialogAction_Parallel::OnSubActionPlayEnd() {
    CountEndedParts();
}

void CDialogAction_Parallel::OnSubActionFinish(const engine::Any& /*obj*/) {
    CountEndedParts();
}

void CDialogAction_Parallel::CountEndedParts() {
    // Nothing is counted before Play, after the end, or once the parts were released and the two
    // lists differ in size.
    if (!IsPlaying() || IsFinished() || m_listEnded.size() != m_listDialogAction.size()) return;
    for (std::size_t i = 0; i < m_listDialogAction.size(); ++i) {
        const CDialogAction_Base& part = *m_listDialogAction[i];
        // A part may report both its play end and its finish; m_listEnded makes it count once.
        // With three parts, part 0 ending and then finishing leaves the count at 1, and the step
        // ends at 3.
        if (m_listEnded[i] || !(part.HasPlayEnded() || part.IsFinished() || part.IsDisplaced())) continue;
        m_listEnded[i] = true;
        ++m_nPlayEndCount;
    }
    if (m_nPlayEndCount == static_cast<int>(m_listDialogAction.size())) PlayEnd();
}

void CDialogAction_Parallel::OnSpeedUp() {
    std::vector<engine::Ref<CDialogAction_Base>> listPart;
    for (const auto& pPart : m_listDialogAction) listPart.emplace_back(pPart.Get());
    for (const auto& pPart : listPart) {
        if (pPart) pPart->SpeedUp();
    }
    // Speeding up may have removed an item without a callback, so the parts are looked at again.
    CountEndedParts();
}

void CDialogAction_Parallel::OnFinish() {
    // Parts that have already finished return at once. The others call back into CountEndedParts,
    // which does nothing because this step is already marked as finished.
    for (const auto& pPart : m_listDialogAction) pPart->Finish();
}

void CDialogAction_Parallel::OnRelease() {
    for (const auto& pPart : std::exchange(m_listDialogAction, {})) pPart->Release();
}

// Only the ids are read here. Each part is made when its turn comes, so a row that contains itself
// is found in PlayHead.
bool CDialogAction_Serial::OnCreate() {
    std::vector<int> listID;
    const bool bRead = ReadIDsUntilFault(Config().szParam, listID);
    m_listActionID.assign(listID.begin(), listID.end());
    if (!bRead) engine::LogError("CDialogAction_Serial OnCreate error, id = {}", Config().nID);
    return bRead;
}

engine::Owned<CDialogAction_Base> CDialogAction_Serial::CreateHeadAction() {
    if (m_listActionID.empty()) return nullptr;
    // The id stays at the front while its part runs; OnSubActionFinish removes it. No play-end
    // callback is given, as the next part waits for the finish.
    const int nID = m_listActionID.front();
    auto pPart = CDialogActionFactory::CreateDialogAction(nID);
    if (!pPart) return nullptr;
    pPart->Create(m_pMaster.Get(),
                  {.nActionID = nID, .onFinishCallback = {this, &CDialogAction_Serial::OnSubActionFinish}}, false);
    return pPart;
}

// False means that no part was started, and the caller has to end the step.
bool CDialogAction_Serial::PlayHead() {
    if (IsChainStopped()) return false;
    const CCompositeScope scope(m_pMaster.Get(), *this, Config().nID);
    if (!scope.Entered()) {
        StopChain(kContainsItself);
        return false;
    }
    // Stored before Play, because the part may finish at once and OnSubActionFinish then moves it
    // away from m_pCurAction. After Play returns, the member may hold a later part or nothing.
    m_pCurAction = CreateHeadAction();
    if (!m_pCurAction) return false;
    m_pCurAction->Play();
    return true;
}

bool CDialogAction_Serial::CanFinishWhenPlayEnd() const {
    return !m_pCurAction || m_pCurAction->CanFinishWhenPlayEnd();
}

void CDialogAction_Serial::OnPlay() {
    // PlayEnd is called here just when the first part cannot start. Otherwise the step ends
    // through Finish after its last part, which is why a parallel step also counts finished parts.
    if (!PlayHead()) PlayEnd();
}

void CDialogAction_Serial::OnSubActionFinish(const engine::Any& /*obj*/) {
    // OnFinish empties the ids before it finishes the current part, so that part's callback stops
    // here instead of starting the next one.
    if (m_listActionID.empty()) return;
    m_listActionID.pop_front();
    // The part is still inside its own Finish, so it is kept for OnRelease rather than destroyed.
    if (m_pCurAction) m_listFinishAction.push_back(std::move(m_pCurAction));
    // With ids {5, 6}, the finish of 5 leaves {6} and plays it; the finish of 6 leaves none and
    // finishes the step. A part that cannot be started also finishes it, and the ids after that
    // part are dropped.
    if (m_listActionID.empty() || !PlayHead()) Finish();
}

void CDialogAction_Serial::OnSpeedUp() {
    CDialogAction_Base* pPart = m_pCurAction.Get();
    if (m_listActionID.empty() || !pPart) return;
    // A part still playing is hurried. One whose play has ended but which waits to be finished is
    // finished, and that moves on to the next part.
    if (pPart->IsPlaying()) return pPart->SpeedUp();
    pPart->Finish();
}

void CDialogAction_Serial::OnFinish() {
    // This has to come before the part's Finish, or its callback would play the next part of a
    // step that is over.
    m_listActionID.clear();
    if (m_pCurAction) {
        m_pCurAction->Finish();
        m_listFinishAction.push_back(std::move(m_pCurAction));
    }
}

void CDialogAction_Serial::OnRelease() {
    m_listActionID.clear();
    // A part cut off in mid-play joins the finished ones, so that it is released as well.
    if (m_pCurAction) m_listFinishAction.push_back(std::move(m_pCurAction));
    for (const auto& pPart : std::exchange(m_listFinishAction, {})) pPart->Release();
}
