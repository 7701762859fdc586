#pragma once

#include <vector>

#include "core/events.h"
#include "core/mono_launch.h"
#include "engine/scene/component.h"
#include "story/information_system.h"

/// Draws the day's information each morning, one piece from each group of rows unlocked then, and remembers the
/// information talks already heard.
class CInformationSystem final : public IInformationSystem, public BaseCore::IEventExecuteSink {
public:
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// Pieces whose rows have left the table are dropped.
    void LoadFromDB(const sDBGameWorld& world) override;

    void RemoveInformation(int nInformationID) override;
    std::vector<int> GetInformation() const override { return m_listInformationID; }
    void FinishTalk(int nTalkID) override;
    bool IsFinishTalk(int nTalkID) const override;

    /// The morning's draw.
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    std::vector<int> m_listInformationID;
    std::vector<int> m_listFinishTalk;
};

/// Shows its marker while some information talk is there to be heard.
class CInformationSceneDisplay final : public CLaunched<eMonoLaunchPriority::Default>,
                                       public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CInformationSceneDisplay>& schema);

    /// Shows the marker while some news dialogue is untold and its show condition holds for the player; nothing without
    /// a marker.
    void UpdateView();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    engine::Ref<engine::Node> m_pGO;

private:
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool m_bInit = false;
};
