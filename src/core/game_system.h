#pragma once

#include <string_view>
#include <vector>

#include "engine/base/any.h"
#include "engine/base/object.h"
#include "engine/base/signal.h"

struct sDBGameWorld;
namespace eMSG {
enum class EVENT;
}

class IAvatarSystem;
class IBoxingSystem;
class IBuffSystem;
class IBuildingSystem;
class ICharacterSystem;
class IClockSystem;
class IContainerSystem;
class IDailySystem;
class IEntitySystem;
class IEquipmentSystem;
class IExchangeSystem;
class IFSMSystem;
class IFSMTriggerSystem;
class IFightSystem;
class IHireSystem;
class IHuntSystem;
class IHunterSystem;
class IInformationSystem;
class IKillCountSystem;
class ILanSaveSystem;
class IMaterialSystem;
class INewGuideSystem;
class INotifySystem;
class IPaySystem;
class IPropertySystem;
class IRefitSystem;
class IRentSystem;
class ISaleSystem;
class ISceneSystem;
class ISteamOSSSystem;
class ITalentSystem;
class ITalkSystem;
class ITaskSystem;
class ITipsSystem;
class IWorkerSystem;

/// What the container asks of each game system. Every system's interface derives from this.
class IGameSubsystem : public engine::Object {
public:
    /// False stops the game world from being entered.
    virtual bool Create() { return true; }
    /// Once, when the game world is left, also after a failed `Create`; the system lets go of what it holds.
    virtual void Release() {}
    /// Adds the system's own rows to the image. Only systems with a place in the save order are asked.
    virtual void SaveToDB(sDBGameWorld& /*world*/) {}
    /// Takes them back, after Create. The image has its DBData node.
    virtual void LoadFromDB(const sDBGameWorld& /*world*/) {}
};

/// The game systems. Each is null before it is created and after the game world is left.
struct sGameSystems {
    engine::Ref<IEntitySystem> entitySystem;
    engine::Ref<IFSMSystem> FSMSystem;
    engine::Ref<IPropertySystem> propertySystem;
    engine::Ref<IMaterialSystem> materialSystem;
    engine::Ref<IContainerSystem> containerSystem;
    engine::Ref<IClockSystem> clockSystem;
    engine::Ref<IBuffSystem> buffSystem;
    engine::Ref<ITipsSystem> tipsSystem;
    engine::Ref<IExchangeSystem> exchangeSystem;
    engine::Ref<ISceneSystem> sceneSystem;
    engine::Ref<IFightSystem> fightSystem;
    engine::Ref<ITaskSystem> taskSystem;
    engine::Ref<ICharacterSystem> characterSystem;
    engine::Ref<IHuntSystem> huntSystem;
    engine::Ref<ITalkSystem> talkSystem;
    engine::Ref<IWorkerSystem> workerSystem;
    engine::Ref<IAvatarSystem> avatarSystem;
    engine::Ref<INewGuideSystem> newGuideSystem;
    engine::Ref<IEquipmentSystem> equipmentSystem;
    engine::Ref<IFSMTriggerSystem> fsmTriggerSystem;
    engine::Ref<IHireSystem> hireSystem;
    engine::Ref<ITalentSystem> talentSystem;
    engine::Ref<IInformationSystem> informationSystem;
    engine::Ref<ISaleSystem> saleSystem;
    engine::Ref<IBoxingSystem> boxingSystem;
    engine::Ref<INotifySystem> notifySystem;
    engine::Ref<IBuildingSystem> buildingSystem;
    engine::Ref<IDailySystem> dailySystem;
    engine::Ref<IPaySystem> paySystem;
    engine::Ref<IRefitSystem> refitSystem;
    engine::Ref<IRentSystem> rentSystem;
    engine::Ref<ILanSaveSystem> lanSaveSystem;
    engine::Ref<IHunterSystem> hunterSystem;
    engine::Ref<ISteamOSSSystem> steamOSSSystem;
    engine::Ref<IKillCountSystem> killCountSystem;
};

/// The way to a system: `Systems().clockSystem->GetHour()`. It creates nothing, so tear-down code may use it too.
const sGameSystems& Systems();

/// One line of the list that the container builds its systems from.
struct sGameSystemEntry {
    static constexpr int kNotSaved = 0;

    /// The system's place in saving and loading, from 1.
    int nSaveOrder = kNotSaved;
    /// Constructs the system and publishes it under its getter.
    engine::Owned<IGameSubsystem> (*construct)(sGameSystems&) = nullptr;
};

/// The `construct` of an entry: `ConstructSystem<CClockSystem, &sGameSystems::clockSystem>`.
template <class System, auto getter>
engine::Owned<IGameSubsystem> ConstructSystem(sGameSystems& systems) {
    auto pSystem = engine::MakeOwned<System>();
    systems.*getter = pSystem.Get();
    return pSystem;
}

/// The receiver of the save server's results, called on the main thread. `nFlag` is what the caller passed.
class IDBServerHandler {
public:
    virtual ~IDBServerHandler() = default;
    /// The image as read from the save; the reference lasts for the call only.
    virtual void OnDBLoadSucc(const sDBGameWorld& world, int nFlag) = 0;
    /// The save could not be read; `szReason` is for the log.
    virtual void OnDBLoadError(std::string_view szReason, int nFlag) = 0;
    /// The image is on disk.
    virtual void OnDBSaveSucc(int nFlag) = 0;
    /// Nothing was kept: the save was busy, or writing failed. `szReason` says why.
    virtual void OnDBSaveError(std::string_view szReason, int nFlag) = 0;
};

/// The container of the game systems, as the rest of the game sees it: it makes them, hands them out through
/// `Systems()`, and saves and loads them together.
class IGameSystem : public engine::Object, public sGameSystems {
public:
    /// Creates the systems in their order and stops at the first that fails.
    virtual bool Create() = 0;
    /// Releases the systems in the same order, and then the container itself.
    virtual void Release() = 0;
    /// Saves in the background and calls back with the result; while the save server is busy, with false at once.
    virtual void SaveToDB(engine::Callback<bool> onSaveFinishCallback, bool bShowTips) = 0;
    /// Hands the user's save, if there is one, to the systems. It always ends in GameWorldInitComplete.
    virtual void LoadFromDB() = 0;
};

/// Holds the game systems, and drives their saving and loading.
class CGameSystem final : public IGameSystem, public IDBServerHandler {
public:
    /// The container; an empty one is made when there is none.
    static CGameSystem& Instance();
    /// The systems that Create makes from now on, in creation order.
    static void SetSystemList(std::vector<sGameSystemEntry> listEntry);

    /// Every system was created. A partial container is neither loaded nor saved.
    bool IsComplete() const { return m_bComplete; }

    bool Create() override;
    void Release() override;
    void SaveToDB(engine::Callback<bool> onSaveFinishCallback, bool bShowTips) override;
    void LoadFromDB() override;

    void OnDBLoadSucc(const sDBGameWorld& world, int nFlag) override;
    void OnDBLoadError(std::string_view szReason, int nFlag) override;
    void OnDBSaveSucc(int nFlag) override;
    void OnDBSaveError(std::string_view szReason, int nFlag) override;

private:
    struct sHeldSystem {
        engine::Owned<IGameSubsystem> pSystem;
        int nSaveOrder;
    };

    std::vector<IGameSubsystem*> SavedSystems() const;
    /// `sData` goes with the event: for a failure, the text that tells the player why, when there is one.
    void FinishSave(eMSG::EVENT eEvent, bool bSucc, const engine::Any& sData = {});
    void StartWithoutSave(int nTextID);

    std::vector<sHeldSystem> m_listSystem;
    engine::Signal<bool> m_onSaveFinishCallback;
    bool m_bComplete = false;
};
