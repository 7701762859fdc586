#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hud/input/input_main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/told_tips.h"

/// The real game at home with the HUD shown and the tips noted. Whatever the HUD hands out is noted in words.
class HudTest : public GameTest {
protected:
    HudTest();

    CUI_Game_Input_MainCharacter& Hud() const;
    static CToldTips& Tips() { return CToldTips::Running(); }
    /// Notes every input record as "Attack PointerDown 0,0", the drag rounded to whole pixels.
    void ListenToInput();
    /// Says no to the vote for as long as the fixture lives.
    void Refuse(eMSG::EVENT eVote);
    /// The sounds that the one-shot channels are playing.
    static std::vector<std::string> PlayingSounds();

    /// The game outlives the fixture's members, and the HUD reports cancels as it goes.
    std::shared_ptr<std::vector<std::string>> pHeard = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& heard = *pHeard;

private:
    std::vector<engine::Owned<engine::Object>> m_listRefusal;
};

class CCharacterSystemData;
class CEntity;
class CMaterial;

/// The same, with the current character a hero of custom id 1 who has energy and a record of his own.
class HeroHudTest : public HudTest {
protected:
    HeroHudTest();

    engine::Node& Node(std::string_view szName) const { return *Hud().GetRootNode()->Find(szName); }
    /// An item of that material in the hero's bag.
    static CMaterial& Give(int nMaterialID);

    CEntity* pHero = nullptr;
    CCharacterSystemData* pData = nullptr;
};

/// Words for a record: the joystick, the phase and the drag.
std::string Describe(const sUIInputData& input);
