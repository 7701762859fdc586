/*
 * Registers the portrait marker's part kind as a schema field.
 */
#include "player/half_body_part_point.h"

#include "engine/scene/schema.h"

void CHalfBodyPartPoint::Describe(engine::Schema<CHalfBodyPartPoint>& schema) {
    schema.Field("ePart", &CHalfBodyPartPoint::ePart);
}
