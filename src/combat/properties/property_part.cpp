#include "combat/properties/property_part.h"

#include "engine/scene/schema.h"

void CPropertyPart::Describe(engine::Schema<CPropertyPart>& schema) {
    schema.Field("m_listNode", &CPropertyPart::m_listNode);
    schema.Field("values", &CPropertyPart::m_dicTemplateValue);
}

int CPropertyPart::OwnerCustomID() const {
    return entity() ? entity()->nCustomID : 0;
}
