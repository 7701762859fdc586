#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/launch.h"
#include "app/register.h"
#include "buildings/building_system.h"
#include "combat/entity.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "engine/base/preferences.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/painter.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "figure.h"
#include "items/containers/container_system.h"
#include "support/game/game_test.h"
#include "support/game/walking.h"
#include "support/temp_folder.h"
#include "ui/masks.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTown = 150;
constexpr int kSmallBag = 50;
constexpr int kLargeBag = 2000;
/// Weapons and tools: each unit is an item of its own, and so a slot of its own in the bag.
constexpr int kSingleItems[] = {1001, 1004, 1101, 3001, 3002};
constexpr float kAfterOpening = 2;
constexpr int kBagTurns = 16;
constexpr int kFirstOpenings = 3;
constexpr int kLaterOpenings = 5;
constexpr int kStarts = 3;
/// Long enough for anything that a window or place does as it appears, such as sliding in.
constexpr float kSettle = 1;
constexpr float kLongestWait = 30;
constexpr std::string_view kBagButton = "Bt_Bag";
constexpr int kHome = 101;
constexpr int kWorkbench = 1;
/// The plot by the path up from the gate, where the story puts the workbench.
constexpr int kBenchPlot = 10101;
constexpr int kBuildTurns = 16;
/// The frames after a building goes up or comes down that count as its own: the ground under it is baked again by
/// the next query or the next frame.
constexpr int kFramesOfBuilding = 3;

bool IsPlayingIn(int nSceneID) {
    return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
           !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
}

bool IsPlayingAnywhere() {
    return CGameSceneMgr::Instance() && IsPlayingIn(CGameSceneMgr::Instance()->nSceneID);
}

/// The first frame that takes input in the place: the player's controls are up, and a press on the bag's button
/// would reach it rather than the loading screen over it, which lets the pointer through once it begins to fade out.
bool TakesInputIn(const Player& player, int nSceneID) {
    if (!CGameSceneMgr::Instance() || CGameSceneMgr::Instance()->nSceneID != nSceneID ||
        !IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) || !player.IsShown(kBagButton)) {
        return false;
    }
    engine::Node& button = player.Shown(kBagButton);
    return engine::Pointer::PressTargetAt(player.PositionOf(button)) == &button;
}

bool TakesInputAnywhere(const Player& player) {
    return CGameSceneMgr::Instance() && TakesInputIn(player, CGameSceneMgr::Instance()->nSceneID);
}

/// Reading a pixel waits until everything has been drawn.
void FinishDrawing() {
    const SDL_Rect corner{0, 0, 1, 1};
    engine::Pixel pixel;
    SDL_RenderReadPixels(engine::Device::Shared().Native(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

/// One frame as the game plays it, stepped and drawn, in the processor time of all the game's threads, the ones that
/// draw included. What happens first, such as a window opening, belongs to the frame.
double TimedFrame(Game& game, const std::function<void()>& first = {}) {
    const double start = Now(Timing::ProcessCpu);
    if (first) first();
    game.Step();
    engine::DrawFrame();
    FinishDrawing();
    return Now(Timing::ProcessCpu) - start;
}

void DrawnFrames(Game& game, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * engine::kFramesPerSecond); ++i) TimedFrame(game);
}

/// The game at home in a window of the size that the figures are measured at.
void ArriveHome(Game& game) {
    game.ResizeScreen(kWidth, kHeight);
    // The game draws from its start, and so readies each window's pictures as its layout loads.
    engine::Device::Shared();
    game.ArriveHome();
    game.StepUntil(IsPlayingAnywhere);
    DrawnFrames(game, kSettle);
}

void AddToBag(int nCount) {
    const int nOwner = CGameSceneMgr::GetCurrentCharacterEntity()->nCustomID;
    constexpr int nKinds = std::size(kSingleItems);
    for (int i = 0; i < nKinds; ++i) {
        const int nUnits = nCount / nKinds + (i < nCount % nKinds ? 1 : 0);
        Systems().containerSystem->AddMaterialToContainer(nOwner, eContainerTypeEnum::Bag, kSingleItems[i], nUnits,
                                                          false);
    }
}

void TakeFromBag(int nCount) {
    const int nOwner = CGameSceneMgr::GetCurrentCharacterEntity()->nCustomID;
    constexpr int nKinds = std::size(kSingleItems);
    for (int i = 0; i < nKinds; ++i) {
        const int nUnits = nCount / nKinds + (i < nCount % nKinds ? 1 : 0);
        Systems().containerSystem->RemoveMaterialFromContainer(nOwner, eContainerTypeEnum::Bag, kSingleItems[i], nUnits,
                                                               false);
    }
}

/// One frame as the game plays it, stepped and drawn, in the processor time of the game's own thread alone: the
/// threads that draw run beside it and would hide its spikes, and it is the thread that the player waits on.
double MainThreadFrame(Game& game, const std::function<void()>& first = {}) {
    const double start = Now(Timing::ThreadCpu);
    if (first) first();
    game.Step();
    engine::DrawFrame();
    FinishDrawing();
    return Now(Timing::ThreadCpu) - start;
}

/// Every list of the window has built its rows: none is still adding, refreshing or dropping them a few a frame.
bool ListsBuilt(engine::Node& window) {
    for (const CScrollList* pList : window.GetAllInChildren<CScrollList>(engine::Inactive::Include)) {
        if (pList->IsRefreshing()) return false;
    }
    return true;
}

engine::Node& CharacterWindow() {
    CUIBase* pWindow = FindWnd(eUIWnd::UI_Game_Character);
    if (!pWindow || !pWindow->GetRootNode()) throw std::runtime_error("the character window is not loaded");
    return *pWindow->GetRootNode();
}

/// The frames of the game's thread from the bag's opening until every row of its list has been built.
std::vector<double> FramesOfBuilding(Game& game) {
    std::vector<double> listFrames{MainThreadFrame(game, [] { ShowWnd(eUIWnd::UI_Game_Character); })};
    const int nMost = static_cast<int>(kLongestWait * engine::kFramesPerSecond);
    for (int i = 0; !ListsBuilt(CharacterWindow()); ++i) {
        if (i == nMost) throw std::runtime_error("the bag's list was not built within the longest wait");
        listFrames.push_back(MainThreadFrame(game));
    }
    return listFrames;
}

/// The frames of the game's thread from the bag's closing until a second later.
std::vector<double> FramesOfClosing(Game& game) {
    std::vector<double> listFrames{MainThreadFrame(game, [] { HideWnd(eUIWnd::UI_Game_Character); })};
    for (int i = 0; i < static_cast<int>(kSettle * engine::kFramesPerSecond); ++i)
        listFrames.push_back(MainThreadFrame(game));
    return listFrames;
}

/// The frames of the game's thread in a second with the bag closed.
std::vector<double> ClosedFrames(Game& game) {
    std::vector<double> listFrames;
    for (int i = 0; i < static_cast<int>(kSettle * engine::kFramesPerSecond); ++i)
        listFrames.push_back(MainThreadFrame(game));
    return listFrames;
}

/// Frame k of each turn is one frame of the same state, k frames after the same opening or closing, and so counts its
/// lowest time over the turns: a frame that the game makes slow is slow in every turn, while another program seldom
/// takes the processor at the same frame twice. Where the turns took different numbers of frames, those beyond the
/// shortest turn count as they are, so that a build that runs longer cannot hide its tail.
std::vector<double> LowestOverTurns(const std::vector<std::vector<double>>& listTurns) {
    std::size_t nCommon = listTurns.at(0).size();
    for (const std::vector<double>& listTurn : listTurns) nCommon = std::min(nCommon, listTurn.size());
    std::vector<double> listFrames(listTurns[0].begin(), listTurns[0].begin() + static_cast<std::ptrdiff_t>(nCommon));
    for (const std::vector<double>& listTurn : listTurns) {
        for (std::size_t i = 0; i < nCommon; ++i) listFrames[i] = std::min(listFrames[i], listTurn[i]);
        listFrames.insert(listFrames.end(), listTurn.begin() + static_cast<std::ptrdiff_t>(nCommon), listTurn.end());
    }
    return listFrames;
}

double WorstOverTurns(const std::vector<std::vector<double>>& listTurns) {
    return std::ranges::max(LowestOverTurns(listTurns));
}

/// Opens the bag, untimed, until its list is built, and closes it: the list then holds no more rows than the bag.
void OpenUntilBuilt(Game& game) {
    FramesOfBuilding(game);
    HideWnd(eUIWnd::UI_Game_Character);
    DrawnFrames(game, kSettle);
}

/// A bag of two thousand things is built, shown and put away as smoothly as one of fifty: each frame of its building
/// and of its closing, on the game's thread, against those of a bag of fifty and of a closed bag, each frame at its
/// lowest time over the turns. Each bag is opened from a state that holds no larger list than its own, so that neither
/// pays for tearing down the other's.
Readings BagOpen() {
    Game game;
    ArriveHome(game);
    AddToBag(kSmallBag);
    OpenUntilBuilt(game);
    std::vector<std::vector<double>> listSmall, listLarge, listClosing, listClosed;
    for (int nTurn = 0; nTurn < kBagTurns; ++nTurn) {
        listSmall.push_back(FramesOfBuilding(game));
        HideWnd(eUIWnd::UI_Game_Character);
        DrawnFrames(game, kSettle);
        AddToBag(kLargeBag - kSmallBag);
        listClosed.push_back(ClosedFrames(game));
        listLarge.push_back(FramesOfBuilding(game));
        DrawnFrames(game, kSettle);
        listClosing.push_back(FramesOfClosing(game));
        TakeFromBag(kLargeBag - kSmallBag);
        OpenUntilBuilt(game);
    }
    return {{"build", WorstOverTurns(listLarge) / WorstOverTurns(listSmall)},
            {"close", WorstOverTurns(listClosing) / MedianOf(LowestOverTurns(listClosed))}};
}

/// The frames from the one in which a building goes up or comes down, in the game's thread.
std::vector<double> FramesOfBinding(Game& game, const std::function<void()>& bind) {
    std::vector<double> listFrames{MainThreadFrame(game, bind)};
    for (int i = 1; i < kFramesOfBuilding; ++i) listFrames.push_back(MainThreadFrame(game));
    return listFrames;
}

/// The workbench put up on its plot in the yard and taken down again, the way the build window and the bench's own
/// window do it, with the ground under it baked again each time: the frames of putting it up, against the middle frame
/// of the yard with nothing being built, and those of the first time apart.
Readings Building() {
    Game game;
    ArriveHome(game);
    IBuildingSystem& buildings = *Systems().buildingSystem;
    const int nBench = buildings.CreateBuilding(kWorkbench);
    const auto putUp = [&] { buildings.BindBuilding(nBench, kHome, kBenchPlot); };
    const auto takeDown = [&] { buildings.UnBindBuilding(nBench); };
    // The first time also loads the bench's template and pictures, and copies the yard's ground for its own changes.
    const double fFirst = std::ranges::max(FramesOfBinding(game, putUp));
    FramesOfBinding(game, takeDown);
    DrawnFrames(game, kSettle);
    std::vector<std::vector<double>> listUp, listDown, listStill;
    for (int nTurn = 0; nTurn < kBuildTurns; ++nTurn) {
        std::vector<double> listFrames;
        for (int i = 0; i < kFramesOfBuilding; ++i) listFrames.push_back(MainThreadFrame(game));
        listStill.push_back(std::move(listFrames));
        listUp.push_back(FramesOfBinding(game, putUp));
        DrawnFrames(game, kSettle);
        listDown.push_back(FramesOfBinding(game, takeDown));
        DrawnFrames(game, kSettle);
    }
    std::vector<double> listWorstOfTurn;
    for (const std::vector<double>& listTurn : listUp) listWorstOfTurn.push_back(std::ranges::max(listTurn));
    return {{"up", WorstOverTurns(listUp) * 1000},
            {"down", WorstOverTurns(listDown) * 1000},
            {"up_worst", std::ranges::max(listWorstOfTurn) * 1000},
            {"up_median", MedianOf(listWorstOfTurn) * 1000},
            {"up_first", fFirst * 1000},
            {"still", MedianOf(LowestOverTurns(listStill)) * 1000}};
}

/// The frame in which the character window opens, for the first time and later.
Readings FirstOpen() {
    Game game;
    ArriveHome(game);
    const auto open = [&] {
        const double fFrame = TimedFrame(game, [] { ShowWnd(eUIWnd::UI_Game_Character); });
        DrawnFrames(game, kSettle);
        HideWnd(eUIWnd::UI_Game_Character);
        DrawnFrames(game, kSettle);
        return fFrame;
    };
    Readings readings{{"first", open()}};
    std::vector<double> listLater;
    for (int i = 0; i < kLaterOpenings; ++i) listLater.push_back(open());
    readings["later"] = MedianOf(listLater);
    return readings;
}

/// Each in a game of its own, since only the first opening in a process is a first.
double FirstOpenRatio() {
    std::vector<double> listFirst, listLater;
    for (int i = 0; i < kFirstOpenings; ++i) {
        Readings readings = StartProbe("first_open");
        listFirst.push_back(readings.at("first"));
        listLater.push_back(readings.at("later"));
    }
    return MedianOf(listFirst) / MedianOf(listLater);
}

/// Pixels written in a frame over the pixels of the screen.
double Overdraw() {
    engine::Device& device = engine::Device::Shared();
    device.CountPixels(true);
    engine::DrawFrame();
    device.CountPixels(false);
    return device.PixelsWritten() / (double(kWidth) * kHeight);
}

/// In the town square, and with the bag open over it.
Readings Overdraws() {
    Game game;
    ArriveHome(game);
    TravelTo(game, kTown);
    DrawnFrames(game, kSettle);
    Readings readings{{"town", Overdraw()}};
    ShowWnd(eUIWnd::UI_Game_Character);
    DrawnFrames(game, kAfterOpening);
    readings["bag"] = Overdraw();
    return readings;
}

/// The share of the samples at or below which this one lies.
double PercentileOf(std::vector<double> samples, double fShare) {
    std::ranges::sort(samples);
    return samples.at(
        std::min(samples.size() - 1, static_cast<std::size_t>(fShare * static_cast<double>(samples.size()))));
}

constexpr float kWalkLeg = 3;
constexpr int kWalkLegs = 8;
/// As many plays as the bag has turns: with three, most frames of a walk on a busy machine still kept a time that
/// another program had added, and a walk with no key held read up to 1.57 against its own standing.
constexpr int kWalkPlays = 16;
constexpr double kWalkPercentile = 0.99;
/// The view must go this many screens' widths in all, so that the walk takes it past the ground's picture many times.
constexpr float kWalkScreens = 3;

/// What a frame of the walk showed: where the view stood, and what became of the ground's picture ("kept", "moved"
/// from the last or "drawn" whole, or "none" without one). The plays of the walk must agree on every frame.
struct sWalkStep {
    engine::Rect view;
    std::string_view szPicture;
    bool operator==(const sWalkStep&) const = default;
};

/// The frames of the walk and of the standing between its legs, each at its lowest time in the plays so far.
struct sWalkTimes {
    std::vector<double> listStanding, listWalking;
    std::vector<sWalkStep> listSteps;
};

std::string_view PictureChange(std::uint64_t& nLastVersion) {
    const engine::Backdrop* pBackdrop = engine::LastDrawn().backdrop;
    if (!pBackdrop) return "none";
    const std::uint64_t nLast = std::exchange(nLastVersion, pBackdrop->version);
    if (nLast == pBackdrop->version) return "kept";
    return nLast != 0 && pBackdrop->movedFrom == nLast ? "moved" : "drawn";
}

void KeepLower(std::vector<double>& listSeconds, std::size_t nFrame, double fSeconds) {
    if (nFrame == listSeconds.size()) listSeconds.push_back(fSeconds);
    listSeconds[nFrame] = std::min(listSeconds[nFrame], fSeconds);
}

/// Until the view has stood still for a while, as it does some frames after the character stops.
void StandStill(Game& game) {
    constexpr int kStillFrames = 10;
    const int nMost = static_cast<int>(kLongestWait * engine::kFramesPerSecond);
    engine::Rect last = engine::Camera::Main()->View();
    for (int i = 0, nStill = 0; nStill < kStillFrames; ++i) {
        if (i == nMost) throw std::runtime_error("the view did not come to rest");
        TimedFrame(game);
        const engine::Rect view = engine::Camera::Main()->View();
        nStill = view == last ? nStill + 1 : 0;
        last = view;
    }
}

/// Walks through the town square, to the right and back, and stands between the legs, in the game's thread's time for
/// each frame: the sides take turns, so that whatever else the computer does weighs on both. The view leaves the
/// ground's picture many times on the way.
void WalkTown(Game& game, sWalkTimes& times, bool bFirst) {
    // Only the first play is written out, the one that a `perf record` of the run lines up with.
    std::optional<CFrameLog> log;
    if (bFirst) log.emplace();
    const int nStanding = static_cast<int>(kSettle * 2 * engine::kFramesPerSecond) / kWalkLegs;
    float fTravelled = 0;
    float fScreenWidth = 0;
    std::size_t nFrame = 0;
    for (int nLeg = 0; nLeg < kWalkLegs; ++nLeg) {
        StandStill(game);
        for (int i = 0; i < nStanding; ++i) KeepLower(times.listStanding, nLeg * nStanding + i, MainThreadFrame(game));
        std::uint64_t nVersion = engine::LastDrawn().backdrop ? engine::LastDrawn().backdrop->version : 0;
        const engine::Key key = nLeg % 2 == 0 ? engine::Key::D : engine::Key::A;
        game.Hold(key);
        for (int i = 0; i < static_cast<int>(kWalkLeg * engine::kFramesPerSecond); ++i, ++nFrame) {
            const engine::Rect before = engine::Camera::Main()->View();
            if (log) log->Begin();
            const double fSeconds = MainThreadFrame(game);
            KeepLower(times.listWalking, nFrame, fSeconds);
            const engine::Rect after = engine::Camera::Main()->View();
            fTravelled += glm::length(after.Center() - before.Center());
            fScreenWidth = after.Size().x;
            const sWalkStep step{after, PictureChange(nVersion)};
            if (log) log->End(fSeconds, step.szPicture);
            if (bFirst) {
                times.listSteps.push_back(step);
            } else if (times.listSteps.at(nFrame) != step) {
                // The lowest time would then mix different frames.
                throw std::runtime_error(fmt::format("the two walks went apart at frame {}", nFrame + 1));
            }
        }
        game.Release(key);
    }
    if (fTravelled < kWalkScreens * fScreenWidth) throw std::runtime_error("the walk did not take the view far enough");
}

/// Seconds of the processor time of the whole game, the threads that draw included: this figure compares two ways of
/// drawing, and the drawing is done wherever the renderer does it.
double DrawnSeconds(const std::function<void()>& draw) {
    const double start = Now(Timing::ProcessCpu);
    draw();
    FinishDrawing();
    return Now(Timing::ProcessCpu) - start;
}

/// The town's frame, drawn, against the same frame's pixels drawn without blending and unfiltered, batch for batch:
/// what the town pays for blending and filtering beyond the pixels themselves. Both draw what the device takes from the
/// frame, into the same targets: the screen's picture, the copy of the ground's backdrop from its own picture and the
/// map of light, each of the size that the frame has.
double TownOverOpaque() {
    engine::DrawFrame();
    FinishDrawing();
    const engine::DrawList drawn = engine::LastDrawn();
    engine::Device& device = engine::Device::Shared();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Color background = camera ? camera->background : engine::Color{0, 0, 0};
    const auto drawPlain = [&] {
        device.DrawPlain(true);
        device.Draw(drawn, engine::Screen::Size(), background);
        device.Present();
        device.DrawPlain(false);
    };
    std::vector<double> listTown, listOpaque;
    for (int nTurn = 0; nTurn < 20; ++nTurn) {
        for (int i = 0; i < 5; ++i) listTown.push_back(DrawnSeconds(engine::DrawFrame));
        for (int i = 0; i < 5; ++i) listOpaque.push_back(DrawnSeconds(drawPlain));
    }
    return MedianOf(listTown) / MedianOf(listOpaque);
}

/// In the town square: walking through it, and its frame against its pixels drawn opaque.
/// The walk's figure is the 99th percentile frame of the game's thread while walking to and fro through the square
/// against its median frame standing there. The walk is played sixteen times, each in a new game of one seed, so that
/// the plays meet the same frames: each frame counts its lowest time of the sixteen. A frame that the game makes slow,
/// such as one that draws a strip of the ground's picture, is slow in every play; another program that takes the
/// processor or its cache for a few frames seldom does so at the same frames each time, and on a busy machine such
/// frames would outnumber the game's own in the highest hundredth.
Readings TownDrawing() {
    Readings readings;
    sWalkTimes times;
    for (int nPlay = 0; nPlay < kWalkPlays; ++nPlay) {
        Game game;
        ArriveHome(game);
        TravelTo(game, kTown);
        DrawnFrames(game, kSettle);
        // Every play draws the same frames before the walk, so that the ground's picture fares alike in each.
        const double fOpaque = TownOverOpaque();
        if (nPlay == 0) readings["opaque"] = fOpaque;
        WalkTown(game, times, nPlay == 0);
    }
    readings["walk"] = PercentileOf(times.listWalking, kWalkPercentile) / MedianOf(times.listStanding);
    return readings;
}

/// Without a display, the window is drawn off the screen.
void FindDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

/// Runs the main loop's frames, at its pace of sixty a second, until the condition holds after one.
void PacedUntil(engine::Engine& running, const std::function<bool()>& condition) {
    using Frames = std::chrono::duration<std::int64_t, std::ratio<1, engine::kFramesPerSecond>>;
    const auto start = std::chrono::steady_clock::now();
    for (Frames done{0}; !condition();) {
        if (std::chrono::steady_clock::now() - start > std::chrono::duration<float>(kLongestWait))
            throw std::runtime_error("the game did not come to play");
        std::this_thread::sleep_until(start + done + Frames{1});
        const Frames due = std::max(done + Frames{1}, floor<Frames>(std::chrono::steady_clock::now() - start));
        engine::Window::PumpEvents();
        running.Step(std::min(due - done, Frames{6}).count() * engine::kFrameSeconds);
        done = due;
    }
}

engine::Node& TownPin() {
    for (CWorldMapScenePoint* pPin : FindWnd<CUI_Game_GoOutMap>()->Points()) {
        if (pPin->nSceneID == kTown && pPin->GetNode().IsActiveInHierarchy()) return pPin->GetNode();
    }
    throw std::runtime_error("the map does not show the town");
}

/// The program started as a returning player starts it, in a window, until the first frame at home that takes input;
/// then a click on the valley map's card for the town, until the first frame in the town that takes input. The
/// loading screen's fade out belongs to the wait: the player sees it; its fade in, a set second, does not (see below).
/// The times are those of the computer's clock, which the bench compares with the moment that it started this process.
Readings StartAndTravel() {
    FindDisplay();
    const TempFolder data;
    std::optional<engine::Engine> running;
    running.emplace(engine::EngineOptions{.folders = {data.Path(), PackedContent()}, .seed = 1, .repeatable = false},
                    RegisterGame);
    engine::Preferences::Shared().SetInt(DPlayerPrefs::GAME_DIFFICULTY, 0);
    engine::Window::Open("Shelter");
    Player player{running};
    if (!engine::Scenes::Load(kLaunchScene)) throw std::runtime_error("the game cannot be launched");
    PacedUntil(*running, [&] { return TakesInputAnywhere(player); });
    Readings readings{{"playing", Now(Timing::Wall)}};
    PacedUntil(*running, IsPlayingAnywhere);

    player.Pass(kSettle);
    ShowWnd(eUIWnd::UI_Game_GoOutMap);
    player.Pass(kSettle);
    player.Click(TownPin());
    player.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc); });
    player.Pass(kSettle);
    const engine::Vec2 v2Go = player.PositionOf(player.Shown("UI_Game_GoOutMapDesc/Bt_Go"));
    engine::Input::Post(engine::PointerMove{engine::kLeftMouse, v2Go});
    engine::Input::Post(engine::PointerChange{engine::kLeftMouse, v2Go, true});
    int nFrames = 0;
    PacedUntil(*running, [&] { return nFrames++ == 1; });
    engine::Input::Post(engine::PointerChange{engine::kLeftMouse, v2Go, false});
    const double fClick = Now(Timing::Wall);
    PacedUntil(*running, [&] { return TakesInputIn(player, kTown); });
    // The loading screen's fade in lasts a set second, which the game's rules fix, before the work behind it starts:
    // the figure is the wait that the game adds to it.
    readings["travel"] = Now(Timing::Wall) - fClick - CUI_Common_Loading::kFadeSeconds;
    return readings;
}

/// What the machine takes for any program: an empty window, cleared and shown once.
Readings EmptyWindow() {
    FindDisplay();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    SDL_Window* window =
        SDL_CreateWindow("Shelter", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) throw std::runtime_error(SDL_GetError());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double fShown = Now(Timing::Wall);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return {{"shown", fShown}};
}

/// The median of several starts, each timed from the moment before its process is made.
struct sStarts {
    double fPlayMs = 0, fTravelMs = 0, fEmptyMs = 0;
};

const sStarts& Starts() {
    static std::optional<sStarts> starts;
    if (starts) return *starts;
    std::vector<double> listPlay, listTravel, listEmpty;
    for (int i = 0; i < kStarts; ++i) {
        double fStart = Now(Timing::Wall);
        const Readings game = StartProbe("start");
        listPlay.push_back((game.at("playing") - fStart) * 1000);
        listTravel.push_back(game.at("travel") * 1000);
        fStart = Now(Timing::Wall);
        listEmpty.push_back((StartProbe("empty_window").at("shown") - fStart) * 1000);
    }
    return *(starts = sStarts{MedianOf(listPlay), MedianOf(listTravel), MedianOf(listEmpty)});
}

}  // namespace

std::vector<Probe> PlayingProbes() {
    return {{"bag", BagOpen},          {"first_open", FirstOpen},     {"overdraw", Overdraws}, {"town", TownDrawing},
            {"start", StartAndTravel}, {"empty_window", EmptyWindow}, {"building", Building}};
}

std::vector<Figure> PlayingFigures() {
    const auto emptyWindow = [] { return Starts().fEmptyMs; };
    const auto stillFrame = [] { return ProbeReading("building", "still"); };
    /// A frame at the pace of the game.
    constexpr double kFrameBudgetMs = 1000.0 / engine::kFramesPerSecond;
    return {
        {"bag_2000_build", 1.5, [] { return ProbeReading("bag", "build"); }},
        {"bag_2000_close", 1.5, [] { return ProbeReading("bag", "close"); }},
        {"first_open", 2, FirstOpenRatio},
        {"walk_town", 1.5, [] { return ProbeReading("town", "walk"); }},
        {"town_over_opaque", 3.5, [] { return ProbeReading("town", "opaque"); }},
        {"overdraw_town", 2.5, [] { return ProbeReading("overdraw", "town"); }},
        {"overdraw_bag", 4, [] { return ProbeReading("overdraw", "bag"); }},
        {"start_to_play_ms", 800, [] { return Starts().fPlayMs; }, "empty_window_ms", emptyWindow},
        {"travel_ms", 300, [] { return Starts().fTravelMs; }, "empty_window_ms", emptyWindow},
        {"build_frame_ms", kFrameBudgetMs, [] { return ProbeReading("building", "up"); }, "still_frame_ms", stillFrame},
        {"unbuild_frame_ms", kFrameBudgetMs, [] { return ProbeReading("building", "down"); }, "still_frame_ms",
         stillFrame},
        {"build_frame_worst_ms", kNoLimit, [] { return ProbeReading("building", "up_worst"); }},
        {"build_frame_median_ms", kNoLimit, [] { return ProbeReading("building", "up_median"); }},
        {"build_frame_first_ms", kNoLimit, [] { return ProbeReading("building", "up_first"); }},
    };
}
