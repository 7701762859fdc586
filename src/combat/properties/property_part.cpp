/*
 * Binds the template's two ways of listing properties to their fields and gives the property table
 * its owner's id.
 */
#include "combat/properties/property_part.h"

#include "combat/entity_parts.h"
#include "engine/scene/schema.h"

void CPropertyPart::Describe(engine::Schema<CPropertyPart>& schema) {
    schema.Field("m_listNode", &CPropertyPart::m_listNode);
    schema.Field("values", &CPropertyPart::m_dicTemplateValue);
}

int CPropertyPart::OwnerCustomID() const {
    return EntityParts::CustomIDOf(entity());
}
