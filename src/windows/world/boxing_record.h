#pragma once

#include <string>
#include <vector>

#include "engine/base/any.h"
#include "engine/base/signal.h"
#include "windows/world/boxing_sign_record.h"

/// What the bracket of a boxing tournament is opened with: the bracket as it stands after each round to be shown, and
/// the button that leads on.
struct sUI_Game_Boxing {
    /// How a slot of the bracket comes on: by the state of that name of its animator.
    enum class eAnimationEnum { empty, show, show_keep, lose, lose_keep };

    /// One slot of the bracket: 1 the champion, 2 and 3 the finalists, 4 to 7 the semi-finalists, 8 to 15 the entrants.
    struct sFighterData {
        int nIndex = 0;
        std::string szName;
        eAnimationEnum eAnimation = eAnimationEnum::empty;
        /// 0 while the slot is empty.
        int nBaseAvatarID = 0;
    };

    /// Shown one after another, three seconds apart.
    std::vector<std::vector<sFighterData>> listDataGroup;
    engine::Callback<> onClickConfirm;
    std::string szButtonText;
};
