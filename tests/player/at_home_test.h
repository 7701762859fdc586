#pragma once

#include "app/game_systems.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/told_tips.h"

using State = eCharacterState_MainCharacter;
using Joystick = eMainCharacterJoystickID;
using Input = sUIInputData::eInputType;

/// Ahe in the shelter, with the tips he is told noted rather than shown.
class AtHome : public GameTest {
protected:
    AtHome() {
        auto listEntry = GameSystemList();
        listEntry.push_back(CToldTips::Entry());
        CGameSystem::SetSystemList(std::move(listEntry));
        game.ArriveHome();
        hero = engine::Scenes::FindNode("Player")->Get<CMainCharacter>();
    }

    int State() const { return hero->GetStateID(); }
    static std::vector<CToldTips::sTip> Tips() { return CToldTips::Running().listTip; }
    /// Puts one of the item into his bag and hands it back.
    static CMaterial* Give(int nConfigID) {
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID, 1, false);
        return Containers().GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nConfigID).back();
    }

    CMainCharacter* hero = nullptr;
};
