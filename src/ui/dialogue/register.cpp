/*
 * Adds the dialogue's item and button components and the information row to the given registry,
 * then registers the two windows that use them.
 */
#include "ui/dialogue/register.h"

#include "engine/scene/registry.h"
#include "ui/dialogue/dialog_items.h"
#include "ui/dialogue/dialog_window.h"
#include "ui/dialogue/information_window.h"
#include "ui/ui_mgr.h"

void RegisterDialogue(engine::Registry& registry) {
    registry.Add<CUIDialogItem_Text, CUIDialogItem_Image, CUIDialogItem_ItemList, CUIDialogItem_Choose,
                 CUIDialogButtonGroup, CUIDialogButtonItem, CUIInformationItem>();
    RegisterWindows<CUI_Common_Dialog, CUI_Game_Information>();
}
