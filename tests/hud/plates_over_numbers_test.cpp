#include <algorithm>
#include <string>
#include <vector>

#include "combat/fight/fight_obj.h"
#include "engine/assets/asset_bundle.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "hud/fight/fight_ui_system.h"
#include "lan/combat/fight_obj.h"
#include "support/game/game_test.h"

namespace {

/// A hundred canvas units to the world unit, as the fly texts' canvas has.
constexpr float kCanvasUnit = 0.01f;
/// World units kept free between the top of a resting number and the lowest edge of a plate or bar.
constexpr float kClearance = 0.02f;

/// Half the height of a number's burst at its full enlargement, in world units.
float HalfBurst() {
    engine::Node* pRoot = engine::LoadTemplate("ui_fight_flytext.prefab");
    if (!pRoot) return 0;
    float fHeight = pRoot->FindRect() ? pRoot->FindRect()->Size().y : 0;
    for (const char* szPart : {"Img_Crit", "Lb_Text"}) {
        engine::Node* pPart = pRoot->Find(szPart);
        if (pPart && pPart->FindRect()) fHeight = std::max(fHeight, pPart->FindRect()->Size().y);
    }
    return fHeight * kCanvasUnit * CUIFightFlyText::SCALE_MAX / 2;
}

/// How high over the struck entity's position the top of a number can come to rest: the top of the steepest arc,
/// which none climbs past, with half its burst above that.
float HighestRestingTop() {
    return CUIFightFlyText::HighestArc() + HalfBurst();
}

struct sPlate {
    std::string szTemplate;
    /// The lowest edge of the name's plate and of the bar, over the creature's position.
    float fBottom;
};

/// Every template of a fighter of kind `Fighter` that carries a plate over it, a creature's or a person's, with the
/// lowest edge of what its plate draws.
template <class Fighter>
std::vector<sPlate> PlatesOf() {
    std::vector<sPlate> listPlate;
    for (const std::string& szKey : engine::ContentIndex()->Keys(".prefab")) {
        engine::Node* pRoot = engine::LoadTemplate(szKey);
        if (!pRoot || !pRoot->Get<Fighter>()) continue;
        // However the body is turned, what is written over it stands upright.
        pRoot->SetAngles({0, 0, 0});
        for (const char* szPlate : {"Info", "Name"}) {
            engine::Node* pInfo = pRoot->FindChild(szPlate);
            if (!pInfo || !pInfo->Find("Lb_Name")) continue;
            float fBottom = 1e9f;
            for (const engine::SpriteRenderer* pSprite :
                 pInfo->GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
                if (pSprite->Size().y <= 0) continue;
                fBottom = std::min(fBottom, pSprite->WorldBounds().min.y - pRoot->Position().y);
            }
            listPlate.push_back({szKey + "/" + szPlate, fBottom});
        }
    }
    std::ranges::sort(listPlate, {}, &sPlate::szTemplate);
    return listPlate;
}

using PlatesOverNumbers = GameTest;

// A number that rests on a creature's name or bar hides both just when the player wants to read them. Whichever way it
// flies and however high, it comes to rest under the plate, so it also passes under the plates of creatures beside it.
// The people who can be struck, in the ring, the town or a place for two, carry theirs as high.
TEST_F(PlatesOverNumbers, EveryCreatureAndPersonCarriesItsPlateOverTheHighestRestingNumber) {
    const float fTop = HighestRestingTop();
    ASSERT_GT(fTop, 0.5f);
    for (const std::vector<sPlate>& listPlate : {PlatesOf<CFightObj>(), PlatesOf<LAN::CLanFightObj>()}) {
        EXPECT_GT(listPlate.size(), 10u);
        for (const sPlate& plate : listPlate) {
            EXPECT_GT(plate.fBottom, fTop + kClearance)
                << plate.szTemplate << ": a number rests up to " << fTop << " over it";
        }
    }
}

}  // namespace
