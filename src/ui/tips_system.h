#pragma once

#include <string_view>

#include "core/game_system.h"
#include "engine/base/any.h"
#include "engine/base/uid.h"

class CEntity;
namespace engine {
class Node;
}

enum class eTipsUrgentType { Normal, Warning, Error };
/// The alignment of a message box's text.
enum class eTipsWndAnchor { MiddleCenter, MiddleLeft };

/// The one way of telling the player something.
class ITipsSystem : public IGameSubsystem {
public:
    using Action = engine::Callback<const engine::Any&>;

    virtual void ShowFlowTips(eTipsUrgentType eType, std::string_view szText) = 0;
    virtual void ShowHeadTips(engine::Uid UID, eTipsUrgentType eType, std::string_view szText) = 0;
    virtual void ShowHeadTips(CEntity* pEntity, eTipsUrgentType eType, std::string_view szText) = 0;
    virtual void ShowImportantTips(std::string_view szIcon, std::string_view szTitle, std::string_view szText) = 0;
    virtual void ShowImportantTips_Blueprint(int nMaterialID) = 0;
    virtual void ShowImportantTips_Material(std::string_view szIcon, std::string_view szText) = 0;
    virtual void ShowImportantTips_Map(int nMaterialID) = 0;
    virtual void ShowImportantTips_EventShow(std::string_view szText) = 0;
    virtual void ShowImportantTips_EventFinish(std::string_view szText) = 0;
    /// A yes/no box; the chosen action receives `pData`.
    virtual void ShowWndTips(eTipsUrgentType eType, std::string_view szTitle, std::string_view szText,
                             Action onClickYes = nullptr, Action onClickNo = nullptr, engine::Any pData = {},
                             eTipsWndAnchor eAnchor = eTipsWndAnchor::MiddleCenter) = 0;
    virtual void ShowDropTips(int nMaterialID, int nNum) = 0;
    virtual void ShowHeadTalk(engine::Node* pTransform, int nTalkID) = 0;
    virtual void ShowHeadTalk(engine::Node* pTransform, std::string_view szText) = 0;
};
