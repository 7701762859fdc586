#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "support/game/game_test.h"

class CEntity;
namespace engine {
class Node;
}

/// How far a drag on the world map takes it to the north of the valley, where the bridge's waterworks lie, off the
/// map as it opens.
inline constexpr float kDragToTheNorth = 600;
/// Round what stands in the way to the hay in the barn at home, where the sleeper naps three hours at a time until it
/// has come about; at most a few days' naps.
void NapInTheHayUntil(Game& game, const engine::Node& sleeper, const std::function<bool()>& done);
/// Naps in the hay through the night, until it is light on the next day.
void NapInTheHayTillTheNextMorning(Game& game, const engine::Node& sleeper);
/// Whether every part of the character's own name, at her feet, is drawn as fully as anywhere else: not faded, as it
/// is only for the notes of a board to be read through it.
bool OwnNameWhole(engine::Node& character);
/// Picks the language by its own name in the settings, from the gear of the play screen, and closes them again.
void PickTheLanguageInTheSettings(Game& game, std::string_view szLanguage);
/// What the use button works, once it is up: the name of the point and of the thing it belongs to; "" while it is
/// down.
std::string OnTheUseButton(Game& game);

/// Ahe at home with a map of a place in her bag, ready to set out for it by the signpost and come home again. A place
/// that the map shows from the start needs no map (0).
class SettingOutJourney : public GameTest {
protected:
    explicit SettingOutJourney(int nMapID = 0);
    /// Leaves the game in its empty scene, for a journey that starts it its own way.
    struct sNotStarted {};
    explicit SettingOutJourney(sNotStarted) {}
    /// Comes home to a save that the story keeps beside its journey, by its name.
    struct sKept {
        const char* szName;
    };
    explicit SettingOutJourney(sKept kept);

    void Give(int nConfigID, int nCount = 1) const;
    int InBag(int nConfigID) const;
    /// Gives her one of that weapon and puts it in her hand, as the bag's Equip button does.
    void TakeInHand(int nConfigID) const;
    /// Walks there with the arrow keys; stuck on the way, it says where.
    void WalkTo(engine::Vec2 v2To, float fReach = 0.4f);
    /// From the signpost inside the gate, by the map and the card of the place, until the place has loaded. With
    /// `fDragUp` the map is first dragged up by that many pixels, to the places in the north of the valley;
    /// `inThePicker`, if any, runs while "Who comes along" is open, before she sets out from it.
    void SetOutFor(int nSceneID, std::string_view szName, float fDragUp = 0,
                   const std::function<void()>& inThePicker = {});
    /// From the signpost inside the gate, by the town's pin on the map and its short card; `watch`, if any, looks at
    /// each frame on the way.
    void GoToTown(const std::function<void()>& watch = {});
    /// By the button in the corner, once nothing is fighting her.
    void ComeHome();
    /// Round what stands in the way to the hay in the barn at home, where she naps three hours at a time until it has
    /// come about; at most a few days' naps.
    void NapInTheHayUntil(const std::function<bool()>& done);
    /// Naps in the hay through the night, until it is light on the next day.
    void NapInTheHayTillTheNextMorning();
    /// Wins the shy dog over as a player does: meat in its bowl among the trees up from the east track, out of the way
    /// while it eats, up to it as it calls, and a pat once it has followed her into the yard. It puts the meat in her
    /// bag for it.
    void WinAhuangOver();
    /// Taps through the lines of the talk that is open, or about to open, and closes it.
    void ListenToTheEnd();
    /// Follows something else with the camera for a moment, saves what is seen, and comes back to Ahe.
    void LookAt(engine::Node& thing, const std::string& szName);

    static bool IsIn(int nSceneID);
    /// The fighters under a node that are alive, shown or asleep.
    static std::vector<engine::Node*> Living(std::string_view szUnder);
    /// Put to sleep while the camera is far from it: hidden by its activator, in a part of the place that is shown.
    static bool Asleep(const engine::Node& creature);
    /// The creature's mind runs and is in some state.
    static bool Minds(const engine::Node& creature);
    /// The units of the creatures of the place that are alive, and shown and minding their machines or asleep, once
    /// for each.
    static std::multiset<int> LivingKinds();
    /// The state of the place's story machine of that custom id, or -1 when there is none.
    static int StoryState(int nCustomID);

    CEntity* hero = nullptr;
};
