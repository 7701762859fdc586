/*
 * Gathers the registration of the engine's folders into one call, which passes the same registry
 * to each in turn. Moving a call can change what a step finds already done in its frame.
 */
#include "engine/register.h"

#include "engine/animation/register.h"
#include "engine/assets/register.h"
#include "engine/audio/register.h"
#include "engine/canvas/register.h"
#include "engine/input/register.h"
#include "engine/navigation/register.h"
#include "engine/net/register.h"
#include "engine/physics/register.h"
#include "engine/platform/register.h"
#include "engine/render/register.h"
#include "engine/timeline/register.h"
#include "engine/tween/register.h"

namespace engine {

void RegisterEngine(Registry& registry) {
    // Steps of one phase run in this order.
    RegisterAssets(registry);
    // Web requests are polled in the input phase, so their callbacks come before input steps
    // registered further down.
    RegisterPlatform(registry);
    RegisterPhysics(registry);
    RegisterNavigation(registry);
    RegisterTweens(registry);
    RegisterAnimation(registry);
    RegisterTimelines(registry);
    RegisterAudio(registry);
    RegisterRender(registry);
    RegisterInput(registry);
    RegisterNetwork(registry);
    RegisterCanvas(registry);
}

}  // namespace engine
