/*
 * Creates the framework services one after another, stopping with an exception at the first that
 * fails, and then asks each table loader whether it recorded a fault.
 */
#include "core/framework/base_core.h"

#include "data/config_loader.h"
#include "data/game_data_center.h"
#include "engine/scene/engine.h"

namespace BaseCore {

CBaseCore::CBaseCore() : m_GameDataCenter(std::make_unique<CGameDataCenter>()) {}

// Defaulted here because destroying the unique_ptr needs the complete IGameDataCenter, which the
// header only declares.
CBaseCore::~CBaseCore() = default;

bool CBaseCore::Create() {
    if (!m_EventSystem.Create()) throw std::runtime_error("事件系统创建失败");
    if (!m_TimerAxis.Create()) throw std::runtime_error("定时器创建失败");
    if (!m_FileServer.Create()) throw std::runtime_error("文件系统创建失败");
    if (!m_FrameEngine.Create()) throw std::runtime_error("帧循环引擎创建失败");
    if (!m_GameDataCenter->Create()) throw std::runtime_error("数据中心创建失败");
    // Without its tables the game would wait for ever with nothing to show.
    for (int nSlot = 0; nSlot < static_cast<int>(eGameConfigType::End); ++nSlot) {
        const CConfigLoaderBase* pLoader = m_GameDataCenter->GetConfigLoader(static_cast<eGameConfigType>(nSlot));
        // A type without a loader is passed over, and an empty text means that no fault was
        // recorded.
        if (pLoader && !pLoader->GetLoadFault().empty()) engine::Engine::Fail(pLoader->GetLoadFault());
    }
    return true;
}

void CBaseCore::Release() {
    m_FileServer.Release();
    m_TimerAxis.Release();
    m_EventSystem.Release();
    m_FrameEngine.Release();
    m_GameDataCenter->Release();
}

}  // namespace BaseCore
