#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/two_machines.h"

/// The way a player sets out on a trip for two: the board by the well at home, one note for each place, the window
/// that asks how to go, and the lobby. Both machines of a test of two walk the same way.
namespace LanLobby {

/// The notes of the board at home, by the name of their node under "Yard/GoTogether".
inline constexpr std::string_view kOrchard = "Orchard";
inline constexpr std::string_view kBoarWood = "BoarWood";
inline constexpr std::string_view kSpiderCave = "SpiderCave";
inline constexpr std::string_view kScorpionWaste = "ScorpionWaste";
inline constexpr std::string_view kWorkshop = "Workshop";
inline constexpr std::string_view kSulphurPit = "SulphurPit";
inline constexpr std::string_view kFlowerMarsh = "FlowerMarsh";

/// What the crates of the orchard's store always hold some of, and each player carries home from the trip.
inline constexpr int kOrchardLoot = kBerries;

/// A shared place as a trip sets out for it: the note of the board, and the id and scene of the place.
struct sPlace {
    std::string_view szNote;
    int nPlace;
    const char* szScene;
};

/// The orchard, the place for two that most tests of two machines go to.
inline constexpr sPlace kOrchardPlace{kOrchard, kSharedPlace, kSharedPlaceScene};

/// At home at 1280 x 720 (arriving first when `bArrive`), this machine's player walks with the arrow keys to the note
/// and reads it by the operate button: the network-mode window opens for its place.
void ReadTheNotice(Game& game, std::string_view szNote = kOrchard, bool bArrive = true);
/// The same from inside the yard, as the README tells it: from the arrival up to the fence behind the note.
void ReadTheNoticeFromTheYard(Game& game, std::string_view szNote);

/// The same, then the local network: the lobby's first window, its room taken on `nPort` and looked for on
/// `nBroadcastPort`, searches sent to `szBroadcast`.
void OpenTheLobby(Game& game, int nPort, int nBroadcastPort, std::string_view szBroadcast,
                  std::string_view szNote = kOrchard, bool bArrive = true);
/// The same, with the note read from inside the yard.
void OpenTheLobbyFromTheYard(Game& game, int nPort, int nBroadcastPort, std::string_view szBroadcast,
                             std::string_view szNote);

/// Until the room list shows at least one room.
void WaitForARoom(Game& game);

/// "Single" in the network-mode window: this machine hosts a room of one on these ports and sets out at once; until
/// it stands in the place with its controls.
void GoAlone(Game& game, int nPort, int nBroadcastPort);

/// The friend's side of meeting, from the lobby's first window: the list of rooms nearby, the room that goes to that
/// place clicked, and "I'm ready" once the room shows it.
void JoinARoomFor(Game& client, int nSceneID);
/// The host's side: a room created, and set out from once the friend is ready.
void CreateARoomAndSetOut(Game& host);

/// Until this machine stands in the place of that scene with its controls and both players are there, and a second
/// more for the place to settle.
void ArriveTogether(Game& game, std::string_view szScene);

}  // namespace LanLobby

/// Two friends who set out together from the board at home, each on a machine of its own, through this test's ports.
/// The body says what each does once both have arrived:
///
///     TEST_F(LanTripTest, BothSeeTheOrchard) {
///         Game& host = SetOutTogether(LanLobby::kOrchardPlace, [&](Game& client) {
///             client.Screenshot("orchard");
///         });
///         host.Screenshot("orchard");
///         StepUntilTheClientEnds(host);
///     }
class LanTripTest : public TwoMachines {
protected:
    void TearDown() override;

    /// Two players set out together to the place and both arrive, as players who have seen the tutorials: the friend
    /// joins the room for the place from the list of rooms and is ready, and the host creates the room and sets out.
    /// Each machine's game steps until both players stand there awake, at 1280 x 720. In the client's process the
    /// friend then plays `friendPlays` there, leaves the trip once the host has done (`StepUntilTheClientEnds`), and
    /// the process ends, so that nothing after this call runs there (as after `Client`); on the host it returns the
    /// host's game, which lives until the test ends.
    Game& SetOutTogether(const LanLobby::sPlace& place, const std::function<void(Game& client)>& friendPlays);

    /// `OpenTheLobby` on this test's ports and broadcast address.
    void OpenLobby(Game& game, std::string_view szNote = LanLobby::kOrchard, bool bArrive = true) const;
    /// From that note of the board until both players stand in the place of that id and scene, as players who have
    /// seen the tutorials: the friend joins the room for the place, and the host creates it and sets out.
    void SetOutAsFriend(Game& client, std::string_view szNote, int nPlace, std::string_view szScene) const;
    void SetOutAsHost(Game& host, std::string_view szNote, std::string_view szScene) const;
    void SetOutAsFriend(Game& client, const LanLobby::sPlace& place) const {
        SetOutAsFriend(client, place.szNote, place.nPlace, place.szScene);
    }
    void SetOutAsHost(Game& host, const LanLobby::sPlace& place) const {
        SetOutAsHost(host, place.szNote, place.szScene);
    }

private:
    std::optional<Game> host_;
};
