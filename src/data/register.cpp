/*
 * Adds two component types to the registry that the caller passes in.
 */
#include "data/register.h"

#include "data/translate_text.h"
#include "engine/scene/registry.h"

void RegisterData(engine::Registry& registry) {
    registry.Add<CTranslateText>();
    registry.Add<CTranslateWorldText>();
}
