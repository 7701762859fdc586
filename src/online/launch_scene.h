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

private:
    void OnFirstFrame() override;

    engine::Routine Launch();
    void EnterGame();
};
