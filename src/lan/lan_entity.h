#pragma once

#include <vector>

#include "engine/base/uid.h"
#include "engine/scene/component.h"

// What single-player code asks of the entities of a two-player game. While none is running there are none.
namespace LAN {

class CLanBuffPart;
class CLanFightObj;
class CLanLifePart;

/// The root of a networked entity.
class CLanEntity : public engine::Component {
public:
    /// The entity of that network id, or null.
    static CLanEntity* Find(engine::Uid UID);

    int nCustomID = 0;
    /// It is the character of this machine's player.
    bool isLocalPlayer = false;
    engine::Ref<CLanBuffPart> buffPart;
    engine::Ref<CLanFightObj> fightObj;
    engine::Ref<CLanLifePart> lifePart;
};

class CLanBuffPart : public engine::Component {
public:
    /// The source may be null.
    virtual bool AddBuff(int nBuffID, CLanEntity* pTriggerEntity) = 0;
};

class CLanLifePart : public engine::Component {
public:
    virtual void AddCurHungry(int nValue, bool bShowTips) = 0;
    virtual void AddCurMind(int nValue) = 0;
};

/// The networked characters of the two players.
struct CLanMainCharacter {
    /// The ids of this machine's player; 0 when there is none.
    static int nCustomID();
    static engine::Uid UID();
    static std::vector<CLanEntity*> listPlayers();
};

struct CLanFightObjGroup {
    /// Forgets the camps and groups of the last scene.
    static void Reset();
};

}  // namespace LAN
