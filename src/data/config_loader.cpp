/*
 * Loads one table: fetches its text by name, parses it as CSV and passes the rows one by one to
 * ReadRow. A row that throws CRowError is logged and skipped, so one mistake does not cost the
 * rest. Faults of the whole table are kept in m_szLoadFault, and only while the authoring folder
 * setting is empty.
 */
#include "data/config_loader.h"

#include "core/client_global.h"
#include "data/csv_node.h"
#include "data/row_reader.h"
#include "data/text_source.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"

CConfigLoaderBase::CConfigLoaderBase(eGameConfigType eType)
    : m_eConfigType(eType), m_szName(GetTableFile(eType).szName) {}

bool CConfigLoaderBase::Create(IGameDataCenter* pOwner) {
    m_pOwner = pOwner;
    Clear();
    return true;
}

void CConfigLoaderBase::LoadConfig() {
    const bool bPacked = engine::Settings::Shared().Get(kAuthoringFolderSetting).empty();
    m_szLoadFault.clear();
    const auto szContent = LoadTableText(m_szName);
    if (!szContent) {
        if (bPacked) m_szLoadFault = fmt::format("The table {} is missing from the game content or damaged", m_szName);
        // Rows from an earlier load survive this return and the one below, since clearing waits
        // for OnFileLoad.
        return;
    }
    BaseCore::CCSVNode node;
    node.InitData(*szContent);
    const std::string_view szKey = GetTableFile(m_eConfigType).szKeyColumn;
    if (bPacked && std::ranges::find(node.szHead, szKey) == node.szHead.end()) {
        m_szLoadFault = fmt::format("The table {} is damaged: it has no column {}", m_szName, szKey);
        return;
    }
    OnFileLoad(node);
}

void CConfigLoaderBase::OnFileLoad(const BaseCore::CCSVNode& node) {
    Clear();
    AddRows(node);
}

void CConfigLoaderBase::AddRows(const BaseCore::CCSVNode& node) {
    for (int nRow = 0; nRow < node.GetTotalRows(); ++nRow) {
        try {
            AddRow(CRowReader(node, nRow));
        } catch (const CRowError& error) {
            // The additions turn the row index, which starts at 0, into a line number of the file.
            engine::LogError("{}配置错误，行数 = {}", m_szName, nRow + BaseCore::CCSVNode::CSV_DATA_LINE + 1);
            engine::LogDebug("{}", error.what());
        }
    }
}

void CConfigLoaderBase::AddRow(const CRowReader& row) {
    // A row for which Has finds no key is passed over without a log entry.
    if (row.Has(GetTableFile(m_eConfigType).szKeyColumn)) ReadRow(row);
}

int CConfigLoaderBase::ReadKey(const CRowReader& row) const {
    return row.Int(GetTableFile(m_eConfigType).szKeyColumn);
}

CConfigLoaderBase& GetTableLoader(eGameConfigType eType) {
    return *CClientGlobal::Instance().GetGameDataCenter().GetConfigLoader(eType);
}
