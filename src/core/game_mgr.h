#pragma once

class CAudioMgr;
class CCameraMgr;
class CDBServer;
class CLanguageMgr;
class CObserverMgr;
class CTimeScaleMgr;

/// The managers under one name. Each can also be reached by its own Instance.
struct CGameMgr {
    /// Null while no scene has brought one.
    static CAudioMgr* GetAudioMgr();
    static CCameraMgr& GetCameraMgr();
    static CDBServer& GetDBMgr();
    static CObserverMgr& GetObserverMgr();
    static CTimeScaleMgr& GetTimeScaleMgr();
    static CLanguageMgr& GetLanguageMgr();
};
