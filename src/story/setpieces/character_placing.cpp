/*
 * Moves the current character's entity onto a spot. Position and facing are applied separately, so
 * an entity lacking one part still gets the other; the facing is the spot's right axis.
 */
#include "story/setpieces/character_placing.h"

#include "combat/entity.h"
#include "combat/parts/movement_part.h"
#include "combat/parts/rotation_part.h"
#include "engine/scene/node.h"
#include "world/game_scene_mgr.h"

void PlaceCurrentCharacter(const engine::Node& spot) {
    CEntity* pEntity = CGameSceneMgr::GetCurrentCharacterEntity();
    if (!pEntity) return;
    if (pEntity->movementPart) pEntity->movementPart->SetPositionForce(spot.Position());
    if (pEntity->rotationPart) pEntity->rotationPart->Rotate2Dir(spot.Right(), true);
}
