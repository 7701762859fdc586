/*
 * Turns an effect name and its text parameters into a call on the player's character, the talent
 * system or the window manager. `CallMethod` finds the name in a fixed table, checks the parameter
 * count and calls through the row's function pointer; the effect then parses its own numbers.
 * Effects on the character's parts reach it through `WithCharacter`, which picks the networked or
 * the local entity, while the two upgrade effects need only its custom ID. The invoker holds no
 * data, so each call depends just on its arguments and the state of the running game.
 */
#include "items/use/method_invoker.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/properties/life_part.h"
#include "combat/talents/talent_system.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/life_part.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "ui/ui_mgr.h"
#include "windows/world/letter_record.h"
#include "world/game_scene_mgr.h"

namespace {

using Params = std::vector<std::string>;

// One row of the effect table. `nParams` must cover the highest index that `call` reads from its
// parameters, since the count check in `CallMethod` is what keeps `p[0]` and `p[1]` in range.
struct sEffect {
    std::string_view szName;
    std::size_t nParams;
    void (*call)(CMethodInvoker&, const Params&);
};

// The lambdas capture nothing, which lets them become plain function pointers in a constexpr
// table. A new effect needs a row here as well as its method; `MethodNames` follows the table by
// itself.
constexpr std::array kEffects{
    sEffect{"AddBuffCharacter", 2, [](CMethodInvoker& m, const Params& p) { m.AddBuffCharacter(p[0], p[1]); }},
    sEffect{"AddHungryCharacter", 1, [](CMethodInvoker& m, const Params& p) { m.AddHungryCharacter(p[0]); }},
    sEffect{"AddMindCharacter", 1, [](CMethodInvoker& m, const Params& p) { m.AddMindCharacter(p[0]); }},
    sEffect{"AddTalentLevelCharacter", 2,
            [](CMethodInvoker& m, const Params& p) { m.AddTalentLevelCharacter(p[0], p[1]); }},
    sEffect{"UpgradeTalentCharacter", 2,
            [](CMethodInvoker& m, const Params& p) { m.UpgradeTalentCharacter(p[0], p[1]); }},
    sEffect{"UpgradeTalentLevelCharacter", 1,
            [](CMethodInvoker& m, const Params& p) { m.UpgradeTalentLevelCharacter(p[0]); }},
    sEffect{"OpenUI_Letter", 1, [](CMethodInvoker& m, const Params& p) { m.OpenUI_Letter(p[0]); }},
};

bool IsNetworkGame() {
    return LAN::IsClientReady();
}

LAN::CLanEntity* NetworkCharacter() {
    return LAN::CLanEntity::Find(LAN::CLanMainCharacter::UID());
}

CEntity* LocalCharacter() {
    return CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentCharacterEntity() : nullptr;
}

/// Calls `act` with the player's entity: the networked one while a two-player game runs, else this game's. Nothing
/// without one.
template <class Act>
void WithCharacter(Act act) {
    // With a network game running but no networked entity found, nothing happens: there is no
    // fallback to the local character. `act` is compiled for both entity types, so a lambda passed
    // in has to be generic.
    if (IsNetworkGame()) {
        if (LAN::CLanEntity* pEntity = NetworkCharacter()) act(*pEntity);
    } else if (CEntity* pEntity = LocalCharacter()) {
        act(*pEntity);
    }
}

// Gives 0 in a local game without a scene manager. The upgrade effects rule that case out before
// they call this.
int CharacterCustomID() {
    if (IsNetworkGame()) return LAN::CLanMainCharacter::nCustomID();
    return CGameSceneMgr::Find() ? CGameSceneMgr::GetCurrentChararcterCustomID() : 0;
}

// May be null, so each effect tests it before use.
ITalentSystem* Talents() {
    return Systems().talentSystem.Get();
}

}  // namespace

CMethodInvoker& CMethodInvoker::Instance() {
    static CMethodInvoker invoker;
    return invoker;
}

// The views point at string literals in the table and stay valid after the returned vector is
// gone.
std::vector<std::string_view> CMethodInvoker::MethodNames() {
    std::vector<std::string_view> listName;
    for (const auto& effect : kEffects) listName.push_back(effect.szName);
    return listName;
}

void CMethodInvoker::CallMethod(std::string_view szFunc, const std::vector<std::string>& arrayParam) {
    const auto* pEffect = std::ranges::find(kEffects, szFunc, &sEffect::szName);
    // An effect that the table names wrongly, or that fails, is logged by its name, and the use goes on.
    try {
        // The end test comes first, so a name that was not found is never dereferenced. Both
        // faults are thrown to share the one log line below with effects that fail.
        if (pEffect == kEffects.end() || pEffect->nParams != arrayParam.size())
            throw std::invalid_argument("no such effect");
        pEffect->call(*this, arrayParam);
    } catch (const std::exception&) {
        engine::LogError("调用的方法{}出错了", szFunc);
    }
}

void CMethodInvoker::AddBuffCharacter(const std::string& szBuffID, const std::string& szPro) {
    const auto nBuffID = engine::ParseInt(szBuffID);
    const auto nPro = engine::ParseInt(szPro);
    if (!nBuffID || !nPro) return;
    // `nPro` is a chance in percent: with 30, rolls 0 to 29 add the buff and 30 upwards do not. A
    // value of 100 lets every roll through, and 0 or less none.
    if (engine::RandomInt(0, 99) >= *nPro) return;
    WithCharacter([&](auto& entity) {
        using Entity = std::remove_reference_t<decltype(entity)>;
        // The null pointer carries the entity's own type, so the same lambda serves the local and
        // the networked buff part. The reference has to be stripped first because a pointer to a
        // reference cannot be formed.
        if (entity.buffPart) entity.buffPart->AddBuff(*nBuffID, static_cast<Entity*>(nullptr));
    });
}

void CMethodInvoker::AddHungryCharacter(const std::string& szValue) {
    const auto nValue = engine::ParseInt(szValue);
    if (!nValue) return;
    WithCharacter([&](auto& entity) {
        if (entity.lifePart) entity.lifePart->AddCurHungry(*nValue, true);
    });
}

void CMethodInvoker::AddMindCharacter(const std::string& szValue) {
    const auto nValue = engine::ParseInt(szValue);
    if (!nValue) return;
    WithCharacter([&](auto& entity) {
        if (entity.lifePart) entity.lifePart->AddCurMind(*nValue);
    });
}

void CMethodInvoker::AddTalentLevelCharacter(const std::string& szTalentID, const std::string& szAddLevel) {
    const auto nTalentID = engine::ParseInt(szTalentID);
    const auto nAddLevel = engine::ParseInt(szAddLevel);
    if (!nTalentID || !nAddLevel || !Talents()) return;
    WithCharacter(
        [&](const auto& entity) { Talents()->AddTalentLevelLimit(entity.nCustomID, *nTalentID, *nAddLevel); });
}

void CMethodInvoker::UpgradeTalentCharacter(const std::string& szID, const std::string& szLevel) {
    const auto nID = engine::ParseInt(szID);
    const auto nLevel = engine::ParseInt(szLevel);
    if (!nID || !nLevel || !Talents()) return;
    // `CharacterCustomID` would answer 0 here, and the level would go to that ID instead of a
    // character.
    if (!IsNetworkGame() && !CGameSceneMgr::Find()) return;
    Talents()->UpgradeToLevel(CharacterCustomID(), *nID, *nLevel);
}

void CMethodInvoker::UpgradeTalentLevelCharacter(const std::string& szID) {
    const auto nID = engine::ParseInt(szID);
    if (!nID || !Talents()) return;
    if (!IsNetworkGame() && !CGameSceneMgr::Find()) return;
    const int nCustomID = CharacterCustomID();
    // Asks for one level above the present one: at level 3 it requests level 4. The ID is read
    // once so that both calls speak of the same character.
    Talents()->UpgradeToLevel(nCustomID, *nID, Talents()->GetLevel(nCustomID, *nID) + 1);
}

void CMethodInvoker::OpenUI_Letter(const std::string& szID) {
    const auto nID = engine::ParseInt(szID);
    if (!nID) return;
    sUI_Game_Letter record;
    record.nLetterID = *nID;
    ShowWnd(CUIDefine::eUIWnd::UI_Game_Letter, record);
}
