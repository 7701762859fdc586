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
