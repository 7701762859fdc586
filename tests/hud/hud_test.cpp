/*
 * Sets up the game for the HUD tests and turns what the HUD emits into text that a test can
 * compare. The base fixture brings the game home with the input window open, and the hero fixture
 * then adds a current character with a record. Input records pass through Describe into a shared
 * list, while refusals stay subscribed until the fixture drops them.
 */
#include "hud_test.h"

#include "app/game_systems.h"
#include "combat/entity.h"
#include "engine/audio/audio_source.h"
#include "engine/base/enum_names.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/character_system.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

class CRefusal final : public engine::Object, public BaseCore::IEventVoteSink {
public:
    explicit CRefusal(eMSG::EVENT eVote) : m_eVote(eVote) { Events::SubVote(this, eVote); }
    ~CRefusal() override { Events::UnSubVote(this, m_eVote); }

private:
    bool OnVote(eMSG::EVENT, int, const engine::Any&) override { return false; }
    eMSG::EVENT m_eVote;
};

}  // namespace

HudTest::HudTest() {
    auto listEntry = GameSystemList();
    listEntry.push_back(CToldTips::Entry());
    // The list is replaced before ArriveHome, with the tip recorder added after the game's own
    // systems.
    CGameSystem::SetSystemList(std::move(listEntry));
    game.ArriveHome();
    ShowWnd(eUIWnd::UI_Game_Input_MainCharacter);
    game.Pass(0.2f);
}

CUI_Game_Input_MainCharacter& HudTest::Hud() const {
    return *FindWnd<CUI_Game_Input_MainCharacter>();
}

void HudTest::ListenToInput() {
    // The callback holds its own copy of the shared pointer and not the fixture, so a record that
    // arrives late still has a list to go into.
    Hud().onInputCallback.Add([pHeard = pHeard](const sUIInputData& input) { pHeard->push_back(Describe(input)); });
}

void HudTest::Refuse(eMSG::EVENT eVote) {
    m_listRefusal.push_back(engine::MakeOwned<CRefusal>(eVote));
}

std::vector<std::string> HudTest::PlayingSounds() {
    std::vector<std::string> listKey;
    for (const auto* pSource : engine::Scenes::FindAll<engine::AudioSource>()) {
        // A key played by two sources is listed twice.
        for (const std::string& szKey : pSource->PlayingKeys()) listKey.push_back(szKey);
    }
    return listKey;
}

HeroHudTest::HeroHudTest() {
    engine::Node& hero = Spawn(R"(
from: combat/persistent_fighter
CEntity: {nCustomID: 1}
CLifePart: {}
CPropertyPart: {values: {402: 50000, 403: 100000}})");
    pHero = hero.Get<CEntity>();
    CGameSceneMgr::SetCharacterEntity(pHero);
    pData = Systems().characterSystem->AddCharacterSytemData(kPlayer);
    game.Step();
}

CMaterial& HeroHudTest::Give(int nMaterialID) {
    CMaterial& item = *Systems().materialSystem->CreateMaterial(nMaterialID, 1, true);
    // Adding by UID puts in the very item made above, so the caller gets it without searching the
    // bag.
    Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, item.UID(), true);
    return item;
}

std::string Describe(const sUIInputData& input) {
    // lround gives integers, so a drag of 59.6,-0.4 reads "60,0" and never "-0".
    return fmt::format("{} {} {},{}", engine::EnumName(input.GetJoystick()), engine::EnumName(input.eInput),
                       std::lround(input.v2Dir.x), std::lround(input.v2Dir.y));
}
