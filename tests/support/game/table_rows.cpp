/*
 * Joins the trimmed lines into one CSV text and hands its parsed rows to the chosen table's
 * loader.
 */
#include "support/game/table_rows.h"

#include "data/config_loader.h"
#include "data/csv_node.h"
#include "engine/base/strings.h"

void AddTableRows(eGameConfigType eType, std::string_view szLines) {
    std::string szTable;
    for (const auto& szLine : engine::Split(engine::Trim(szLines), '\n')) {
        // Two blank lines follow the column names, so values start on the fourth line.
        const char* szEnd = szTable.empty() ? "\r\n\r\n\r\n" : "\r\n";
        szTable.append(engine::Trim(szLine)).append(szEnd);
    }
    BaseCore::CCSVNode node;
    node.InitData(szTable);
    GetTableLoader(eType).AddRows(node);
    GetTableLoader(eGameConfigType::Equipment).OrganizeConnectConfig();
}
