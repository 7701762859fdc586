/*
 * Forwards each accessor to the manager's own Instance and keeps no state. The full manager
 * headers are included here, so users of the accessors' header get by with forward declarations.
 */
#include "core/game_mgr.h"

#include "data/language_mgr.h"
#include "presentation/audio_mgr.h"
#include "presentation/camera_mgr.h"
#include "presentation/time_scale_mgr.h"
#include "save/db_server.h"
#include "world/observer/observer.h"

CAudioMgr* CGameMgr::GetAudioMgr() {
    return CAudioMgr::Instance();
}

CCameraMgr& CGameMgr::GetCameraMgr() {
    return CCameraMgr::Instance();
}

CDBServer& CGameMgr::GetDBMgr() {
    return CDBServer::Instance();
}

CObserverMgr& CGameMgr::GetObserverMgr() {
    return CObserverMgr::Instance();
}

CTimeScaleMgr& CGameMgr::GetTimeScaleMgr() {
    return CTimeScaleMgr::Instance();
}

CLanguageMgr& CGameMgr::GetLanguageMgr() {
    return CLanguageMgr::Instance();
}
