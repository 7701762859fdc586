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

    // Each shows at once in its window, or over its entity, and does nothing while that is missing: the tips window
    // not loaded, an unknown id, an entity without head tips. The texts are shown as given, already translated.
    /// A line that rises in the middle of the screen.
    virtual void ShowFlowTips(eTipsUrgentType eType, std::string_view szText) = 0;
    /// The same line for words that the player must read, such as why a room was left or refused: it first stands
    /// still and whole for a few seconds, as a card of the important tips does, and then rises and fades.
    virtual void ShowReadingTips(eTipsUrgentType eType, std::string_view szText) = 0;
    /// The same words to be read, for news that the player must not miss: they stand whole as long, and then on until
    /// the player presses a key or the screen, so that one who had looked away still finds them; only then do they
    /// rise and fade. False when no tips window was there to take them.
    virtual bool ShowTipsUntilSeen(eTipsUrgentType eType, std::string_view szText) = 0;
    /// A line at the foot of the rising ones that neither rises nor fades, for a state that lasts: it stays until it
    /// is taken away. Shown again under the same key, it says the new text in its place.
    virtual void ShowLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText) = 0;
    /// Takes the lasting line of that key away; nothing when none is up.
    virtual void HideLastingTips(int nKey) = 0;
    /// A line that rises over the entity of this id in the current scene, or over that entity.
    virtual void ShowHeadTips(engine::Uid UID, eTipsUrgentType eType, std::string_view szText) = 0;
    virtual void ShowHeadTips(CEntity* pEntity, eTipsUrgentType eType, std::string_view szText) = 0;
    /// A card with an icon and a title; the forms below fill in the title (and icon) of a new blueprint, material,
    /// map, or event.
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
    /// Fires `ShowTips_Drop` with the material's icon and a line of its name and count; nothing for an unknown one.
    virtual void ShowDropTips(int nMaterialID, int nNum) = 0;
    /// A speech bubble over the node, by text id or as given; dropped while a bubble still shows over that node.
    virtual void ShowHeadTalk(engine::Node* pTransform, int nTalkID) = 0;
    virtual void ShowHeadTalk(engine::Node* pTransform, std::string_view szText) = 0;
};
