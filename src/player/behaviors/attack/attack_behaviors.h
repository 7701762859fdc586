#pragma once

/// Lists the attack, throw, place and use behaviours with the behaviour factory.
void RegisterAttackBehaviors();
