/*
 * Copies rows of the dialogue, letter and news tables into plain records, one named column per
 * field, storing the ids of texts, conditions and other dialogues as read, without checking that
 * they exist.
 */
#include "data/tables/dialogue_config.h"

#include "data/row_reader.h"
#include "engine/base/log.h"

void sReplyConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("Slot", eSlot);
    row.Column("AvatarEnum", eAvatarSource);
    row.Column("AvatarParam", nAvatarParam);
    row.Column("Type", eAction);
    row.Column("Param", szParam);
    row.Column("Next", szNext);
    row.Column("Importent", bImportent);
    row.Column("Receipt", nReceipt);
}

void sLetterConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("Res_BG", szRes_BG);
    row.Column("Title", nStringTitle);
    row.Column("Content", listContent);
}

void sInformationConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("GroupID", nGroupID);
    row.Column("ConditionUnlock", nConditionUnlock);
    row.Column("ConditionLock", nConditionLock);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
}

void sInformationTalkConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nID);
    row.Column("DialogID", nDialogID);
    row.Column("ConditionShow", nConditionShow);
}

ConfigPtr<sReplyConfig> CReplyConfigLoader::GetConfig(int nID) const {
    // The qualifier reaches the base class's lookup; without it the method would call itself
    // without end. A miss is logged with its id, yet the null still goes back, so the caller has
    // to test for it.
    auto pConfig = CKeyedConfigLoader::GetConfig(nID);
    if (!pConfig) engine::LogError("CReplyConfigLoader sReplyConfig = null,id={}", nID);
    return pConfig;
}
