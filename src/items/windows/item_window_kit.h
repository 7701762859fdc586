#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "data/tables/material_config.h"
#include "engine/base/uid.h"
#include "ui/ui_view.h"
#include "ui/widgets/material_item.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class CMaterial;
class CScrollListWithToggle;
class CUIView;

// What the item windows share: the player's character, the click sound, the detail beside a slot and the line that
// announces a received item.
namespace ItemWindows {

/// Which side of the slot the detail leaves free: Left puts the panel on the slot's right.
enum class eSide { Left, Right };

/// The custom id of the character whose Bag the windows use, read afresh each time.
int CurrentCharacter();
/// How many of that material the character's Bag holds.
int BagCount(int nMaterialID);
/// The click sound, as every window plays it.
using ::PlayClick;
/// A count button: a tap makes one step and holding it repeats the step. The step plays its own sound.
void BindStepButton(const CUIView& view, std::string_view szNodeName, engine::Callback<> onStep);
/// The item's name and short description beside the node.
void ShowDetail(const sMaterialConfig& config, eSide eAnchor, engine::Node* pTarget);
/// A title and a text beside the node, in the same way.
void ShowDetail(std::string_view szTitle, std::string_view szContent, eSide eAnchor, engine::Node* pTarget);
void HideDetail();
/// The detail of a row's long press, and its hiding on release; other kinds of pointer event are left to the caller.
/// True when the event was one of the two.
bool FollowLongPress(eUIPointerCallbackType eType, const sMaterialConfig& config, eSide eAnchor, engine::Node* pTarget);
/// A Normal floating tip of that text.
void TellNormal(int nTextID);
/// An Error floating tip of that text.
void TellError(int nTextID);
void TellError(std::string_view szText);
/// The question before a building is taken down from its place; yes calls back.
void AskToTakeDown(engine::Callback<const engine::Any&> onYes);
/// Takes the building down from its place.
void TakeDown(int nBuildingID);
/// One Normal floating tip: the item's name and the count received.
void TellReceived(const sMaterialConfig& config, int nNum);
/// Puts a popup's "Panel_Content" level with the slot across and at its own height, and its arrow "Panel_Jiantou"
/// level with the slot at `fArrowX` across; nothing without the slot or either of them.
void PlaceBesideSlot(const CUIView& popup, engine::Node* pSlot, float fArrowX);
/// Grows a popup's "Panel_Content" in from nothing, in real time so that it plays while the game stands still.
void GrowIn(const CUIView& popup);
/// Sets the text of the button's label, shown or hidden; the label keeps it, in place of its template's words.
void SetButtonLabel(engine::Node* pButton, std::string_view szText);
/// Shows the sprite of that key; false, with the image left alone, when there is no such sprite.
bool ShowSprite(engine::Image* pImage, std::string_view szSprite);
/// Shows the sprite of that key, and the image only while there is such a sprite.
void ShowSpriteOrHide(engine::Image* pImage, std::string_view szSprite);
/// The row of the material table, or null.
ConfigPtr<sMaterialConfig> ConfigOf(int nMaterialID);
/// Current over full durability; 0 for an item whose row has none.
float EnduranceProgress(const CMaterial& item);

/// The slot of one bag item, as a window wants it.
using BagSlotMaker = std::function<std::shared_ptr<CUIMaterialItem::sItemData>(const CMaterial& item)>;
/// Shows the items of a Bag in its tabbed list: a folding group for each sub type in ascending order, its items by
/// descending priority, and each tab's badge counting the items (not the units) under it. An empty bag shows
/// "Panel_WarehouseEmpty" in place of "ScrollList_Warehouse" and leaves the badges as they were. `dicOpen` holds the
/// groups' fold states by sub type, a missing one being open.
void ShowBagGroups(const CUIView& view, const std::vector<engine::Uid>& listUID, const std::map<int, bool>& dicOpen,
                   engine::Callback<int> onClickTitle, const BagSlotMaker& makeSlot);
/// The next fold state of a group on its title's click; a group without one was open.
void ToggleGroup(std::map<int, bool>& dicOpen, int nSubType);

}  // namespace ItemWindows
