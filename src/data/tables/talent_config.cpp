/*
 * Copies a table row into a talent level or a talent limit, leaving the operating parameter as
 * unparsed text to be read according to its property.
 */
#include "data/tables/talent_config.h"

#include "data/row_reader.h"

void sTalentConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("Level", nLevel);
    row.Text("Name", nStringName, szStringName);
    row.Column("OperateProperty", eOperateProperty);
    row.Column("OperateParam", szOperateParam);
}

void sTalentLimitConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("TalentId", nTalentId);
    row.Column("BaseLevel", nBaseLevel);
}
