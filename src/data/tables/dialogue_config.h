#pragma once

#include "data/config_loader.h"

class CInformationConfigLoader;
class CInformationTalkConfigLoader;
class CLetterConfigLoader;
class CReplyConfigLoader;

/// One step of a dialogue. Its parameter and its successor are parsed when the dialogue reaches it.
struct sReplyConfig {
    using Loader = CReplyConfigLoader;

    enum class eSlotType { Null, Right, Left };
    enum class eAvatarSourceType { Null, CurCharacter, NPC, Avatar };
    enum class eActionType {
        AddContent_Text,
        AddContent_Image,
        AddContent_ItemList,
        AddContent_Choose,
        Empty = 10,
        LinkAction_Parallel,
        LinkAction_Serial,
        ReqHide = 99,
    };

    /// Reads the row by its columns: an empty cell keeps the default, and one that does not convert throws a CRowError.
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    eSlotType eSlot = eSlotType::Null;
    eAvatarSourceType eAvatarSource = eAvatarSourceType::Null;
    int nAvatarParam = 0;
    eActionType eAction = eActionType::AddContent_Text;
    std::string szParam;
    std::string szNext;  ///< The next reply, or one per choice; empty or 0 ends the dialogue.
    bool bImportent = false;
    int nReceipt = 0;  ///< Handed to whoever opened the dialogue.
};

/// A letter that the letters window shows: its background, its title and a text for each page.
struct sLetterConfig {
    using Loader = CLetterConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    std::string szRes_BG;
    int nStringTitle = 0;
    std::vector<int> listContent;  ///< A text id per page.
};

/// A piece of daily news; each day brings at most one of each group.
struct sInformationConfig {
    using Loader = CInformationConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nId = 0;
    int nGroupID = 0;
    int nConditionUnlock = 0;
    int nConditionLock = 0;
    int nStringName = 0;
    std::string szStringName;
    int nStringDesc = 0;
    std::string szStringDesc;
};

/// A dialogue that an information marker offers once.
struct sInformationTalkConfig {
    using Loader = CInformationTalkConfigLoader;
    void ReadColumns(const CRowReader& row);

    int nID = 0;
    int nDialogID = 0;
    int nConditionShow = 0;
};

/// The replies of the dialogues by id.
class CReplyConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Reply, sReplyConfig> {
public:
    /// Null, with an error logged, for an id that is not there.
    ConfigPtr<sReplyConfig> GetConfig(int nID) const;
};

/// The letters in ascending order, and the news and its talks, by id; a lookup of an id that is not there gives null.
class CLetterConfigLoader final : public CSortedConfigLoader<eGameConfigType::Letter, sLetterConfig> {};
class CInformationConfigLoader final : public CKeyedConfigLoader<eGameConfigType::Information, sInformationConfig> {};
/// The news markers' one-off dialogues by id; null for an id that is not there.
class CInformationTalkConfigLoader final
    : public CKeyedConfigLoader<eGameConfigType::InformationTalk, sInformationTalkConfig> {};
