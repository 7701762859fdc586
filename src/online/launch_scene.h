#pragma once

#include "engine/scene/component.h"

/// Starts the game offline: it signs the local user in, asks for the difficulty on the first run, enters the game world
/// and goes home.
class CLaunchScene final : public engine::Component {
public:
    static void Describe(engine::Schema<CLaunchScene>& schema);

    /// 0 is normal, 1 easy and 2 difficult.
    void OnClickGameDifficulty(int nDifficulty);

    /// The choice of difficulty, hidden until it is needed.
    engine::Ref<engine::Node> pDifficultyPanel;
    /// The title over the valley, with the choice of difficulty and the screen's settings.
    engine::Ref<engine::Node> pTitle;
    /// The loading screen's card, which stands in the title's place on the way home from a trip for two.
    engine::Ref<engine::Node> pHomeward;

private:
    void OnCreated() override;
    void OnFirstFrame() override;

    engine::Routine Launch();
    void EnterGame();

    /// This start is the way home from a trip for two, not the game's first.
    bool m_bHomeFromATrip = false;
};
