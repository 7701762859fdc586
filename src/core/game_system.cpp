/*
 * Builds the game's subsystems from a list of entries and carries their state to and from the
 * save. SetSystemList has to come before Create, and until Create has succeeded neither saving nor
 * loading does anything. A save collects all saved systems into one world record and hands it to
 * the database server, which reports back through the OnDB methods. Once a load has begun, each of
 * its outcomes ends in GameWorldInitComplete, whether a save was applied or not.
 */
#include "core/game_system.h"

#include "core/events.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "online/account_mgr.h"
#include "save/db_game_world.h"
#include "save/db_server.h"
#include "ui/tips_system.h"

namespace {

constexpr int kTextSaveNotLoaded = 9101;
constexpr int kTextSaveDamaged = 9102;
constexpr int kTextSaveForeign = 9103;
constexpr int kTextSaveNewer = 9108;

struct sGameSystemState {
    std::vector<sGameSystemEntry> listEntry;
    engine::Owned<CGameSystem> pContainer;
};

}  // namespace

// Unlike Instance this does not make a container: while there is none, callers get a default
// sGameSystems. The reference must not be kept across Release, which lets go of the container.
const sGameSystems& Systems() {
    static const sGameSystems kNone;
    const auto* pState = engine::FindGlobal<sGameSystemState>();
    return pState && pState->pContainer ? *pState->pContainer : kNone;
}

CGameSystem& CGameSystem::Instance() {
    auto& pContainer = engine::Global<sGameSystemState>().pContainer;
    // Made on first use. The entry list lives beside the container, so after a Release the next
    // container can be created from the same entries.
    if (!pContainer) pContainer = engine::MakeOwned<CGameSystem>();
    return *pContainer;
}

void CGameSystem::SetSystemList(std::vector<sGameSystemEntry> listEntry) {
    engine::Global<sGameSystemState>().listEntry = std::move(listEntry);
}

bool CGameSystem::Create() {
    for (const sGameSystemEntry& entry : engine::Global<sGameSystemState>().listEntry) {
        if (!entry.construct) continue;
        // The system is listed before its Create runs, so one that fails is still reached by
        // Release.
        IGameSubsystem& system = *m_listSystem.emplace_back(entry.construct(*this), entry.nSaveOrder).pSystem;
        if (system.Create()) continue;
        engine::LogError("{} could not be created", engine::TypeName(typeid(system)));
        return false;
    }
    m_bComplete = true;
    return true;
}

// Every system stays within reach until the last has been released.
void CGameSystem::Release() {
    // Cleared first, so that a save or load asked for while the systems are being released is
    // refused.
    m_bComplete = false;
    for (const sHeldSystem& held : m_listSystem) held.pSystem->Release();
    m_listSystem.clear();
    // This lets go of the container that holds this very object, so it has to stay the last
    // statement.
    engine::Global<sGameSystemState>().pContainer.Reset();
}

// The map sorts by save order: orders 3 and 1 come back as 1, 3. An order must belong to one
// system only, since a later one with the same number replaces the earlier. Systems marked
// kNotSaved all fall on one key, which a single erase removes.
std::vector<IGameSubsystem*> CGameSystem::SavedSystems() const {
    std::map<int, IGameSubsystem*> dicByOrder;
    for (const sHeldSystem& held : m_listSystem) dicByOrder[held.nSaveOrder] = held.pSystem.Get();
    dicByOrder.erase(sGameSystemEntry::kNotSaved);

    std::vector<IGameSubsystem*> listSystem;
    for (const auto& [nOrder, pSystem] : dicByOrder) listSystem.push_back(pSystem);
    return listSystem;
}

void CGameSystem::SaveToDB(engine::Callback<bool> onSaveFinishCallback, bool bShowTips) {
    if (!m_bComplete || CDBServer::Instance().IsDBLocked()) {
        // A refused save answers its caller at once and fires no event.
        onSaveFinishCallback(false);
        return;
    }
    // Callbacks are chained, and FinishSave answers all those waiting with the same result.
    m_onSaveFinishCallback.Add(std::move(onSaveFinishCallback));
    if (bShowTips) Events::Fire(eMSG::GameWorldSave_Start);

    sDBGameWorld world;
    world.pNode_DBData = {.nVerson = sDBGameWorld::VERSON_CUR, .nUserID = CAccountMgr::Instance().GetUserID()};
    try {
        for (IGameSubsystem* pSystem : SavedSystems()) pSystem->SaveToDB(world);
    } catch (const std::exception& error) {
        // When a system throws, the half-filled record is dropped and never reaches the server.
        OnDBSaveError(error.what(), 0);
        return;
    }
    CDBServer::Instance().SaveGameWorldDB(this, std::move(world), 0);
}

void CGameSystem::OnDBSaveSucc(int /*nFlag*/) {
    engine::LogInfo("OnDBSaveSucc");
    FinishSave(eMSG::GameWorldSave_Finish, true);
}

// When the disk is full or the folder cannot be written to the player reads why, since mending it is up to them.
void CGameSystem::OnDBSaveError(std::string_view szReason, int /*nFlag*/) {
    engine::LogWarning("OnDBSaveError {}", szReason);
    const bool bTold = CDBServer::Instance().WasLastSaveRefusedByTheDisk();
    // The event carries the reason only when the disk refused the save; otherwise its data is
    // empty.
    FinishSave(eMSG::GameWorldSave_Error, false, bTold ? engine::Any(std::string(szReason)) : engine::Any());
}

// The chain is taken first, because whoever hears the result may start the next save.
void CGameSystem::FinishSave(eMSG::EVENT eEvent, bool bSucc, const engine::Any& sData) {
    const auto onFinish = std::exchange(m_onSaveFinishCallback, {});
    Events::Fire(eEvent, sData);
    onFinish(bSucc);
}

void CGameSystem::LoadFromDB() {
    if (!m_bComplete) return;
    CDBServer& server = CDBServer::Instance();
    // The world that was just left may still be writing the very save that is wanted.
    server.WaitForSave();
    server.ResetDBID();
    if (server.IsDBExist()) {
        server.LoadGameWorldDB(this, 0);
    } else if (server.HasStrayTempSave()) {
        engine::LogWarning("there is a temporary save but no save: it is kept aside");
        StartWithoutSave(kTextSaveDamaged);
    } else {
        // Without any save there is nothing to apply, and the game begins as a new one.
        Events::Fire(eMSG::GameWorldInitComplete);
    }
}

void CGameSystem::OnDBLoadSucc(const sDBGameWorld& world, int nFlag) {
    engine::LogInfo("OnDBLoadSucc");
    // A save without its head is damaged, not another player's; one from a newer version of the game may hold what
    // this one would lose by writing it back.
    if (!world.pNode_DBData) {
        OnDBLoadError("the save has no DBData row", nFlag);
        return;
    }
    // Saves of the current or an older version go on to the systems. This test precedes the one on
    // the owner, so another player's newer save is reported as newer.
    if (world.pNode_DBData->nVerson > sDBGameWorld::VERSON_CUR) {
        engine::LogWarning("the save was written by a newer version of the game ({})", world.pNode_DBData->nVerson);
        StartWithoutSave(kTextSaveNewer);
        return;
    }
    if (world.pNode_DBData->nUserID != CAccountMgr::Instance().GetUserID()) {
        StartWithoutSave(kTextSaveForeign);
        return;
    }
    try {
        // Loading follows the same order as saving, so a system can rely on those with lower
        // numbers having been loaded.
        for (IGameSubsystem* pSystem : SavedSystems()) pSystem->LoadFromDB(world);
    } catch (const std::exception& error) {
        engine::LogError("the save could not be applied: {}", error.what());
        OnDBLoadError(error.what(), nFlag);
        return;
    }
    Events::Fire(eMSG::GameWorldInitComplete);
}

void CGameSystem::OnDBLoadError(std::string_view szReason, int /*nFlag*/) {
    engine::LogWarning("OnDBLoadError {}", szReason);
    StartWithoutSave(kTextSaveDamaged);
}

void CGameSystem::StartWithoutSave(int nTextID) {
    // The save is moved out of the way before the tip is built, because the text names the file it
    // was kept as; an empty result selects the text for a save that was not kept.
    const auto keptFile = CDBServer::Instance().KeepSaveAside();
    // Without a tips system the player is told nothing, but the world still starts.
    if (tipsSystem) {
        const std::string szWhere =
            keptFile ? Tr(Texts::kSaveKeptAs, keptFile->filename().string()) : Tr(Texts::kSaveNotKept);
        tipsSystem->ShowWndTips(eTipsUrgentType::Error, Tr(kTextSaveNotLoaded), Tr(nTextID) + "\n" + szWhere);
    }
    Events::Fire(eMSG::GameWorldInitComplete);
}
