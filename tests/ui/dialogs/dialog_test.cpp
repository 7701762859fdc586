/*
 * Lists the recording tips and scene systems after the game's own before arriving home, then
 * forgets the journeys noted on the way. SayYes takes the box's handler out before calling it, so
 * one box is answered once.
 */
#include "dialog_test.h"

#include "app/game_systems.h"
#include "core/events.h"
#include "engine/scene/time.h"

void DialogTest::Arrive() {
    auto listEntry = GameSystemList();
    listEntry.push_back(CToldTips::Entry());
    listEntry.push_back(CToldScenes::Entry());
    CGameSystem::SetSystemList(std::move(listEntry));
    game.ArriveHome();
    Scenes().listWay.clear();
}

bool DialogTest::IsPaused() {
    return engine::Time::Scale() == 0;
}

bool DialogTest::IsInputFree() {
    return Events::Vote(eMSG::Vote_NotBlockInput);
}

void DialogTest::SayYes() {
    auto onYes = std::exchange(Tips().onYes, nullptr);
    ASSERT_TRUE(onYes) << "no box asks";
    onYes({});
}
