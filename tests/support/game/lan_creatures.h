#pragma once

#include <string>

namespace engine {
class Node;
}

/// The hit points that a creature's name label shows, or -1 before the host has sent any. The other machine keeps no
/// hit points of a creature that the host runs: its label is what it shows of them.
int HPOnTheLabel(const std::string& szLabel);
/// The same, read off the creature's own label "Lb_Name".
int ShownHP(engine::Node& creature);

/// Provides "lan_test_post.prefab" and lets it be spawned over the network: a target of camp 5 with 500 hit points,
/// its body a circle of that radius. Without the transform sync it stays on the other machine where it came.
void ProvideLanPost(float fRadius, bool bSyncTransform = true);
