/*
 * Looks up a HUD node in two steps, splitting the path at its first slash only:
 * "Joystick_Move/Back" finds "Joystick_Move" under the root, then its child "Back".
 */
#include "hud/hud_part_path.h"

#include <cstddef>

#include "engine/scene/node.h"

engine::Node* FindHudPart(engine::Node& root, std::string_view szPart) {
    const std::size_t nSlash = szPart.find('/');
    engine::Node* pPart = root.Find(szPart.substr(0, nSlash));
    // Without a slash `nSlash` is `npos`, and `npos + 1` wraps to 0, so this test keeps a plain
    // name from being looked up again beneath itself.
    if (pPart && nSlash != std::string_view::npos) pPart = pPart->FindChild(szPart.substr(nSlash + 1));
    return pPart;
}
