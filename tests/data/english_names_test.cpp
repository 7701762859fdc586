#include <algorithm>
#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/unit_config.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "ui/tips/tips_system.h"

namespace {

using namespace testing;

/// Whether the words hold a common Chinese character, whose first byte in UTF-8 lies from 0xE4 to 0xE9.
bool HasChinese(const std::string& szText) {
    return std::ranges::any_of(szText, [](char c) {
        const auto nByte = static_cast<unsigned char>(c);
        return nByte >= 0xE4 && nByte <= 0xE9;
    });
}

template <class TRecord>
std::vector<std::string> ChineseNames(const ConfigList<TRecord>& listRow) {
    std::vector<std::string> listChinese;
    for (const auto& pRow : listRow)
        if (HasChinese(pRow->Name())) listChinese.push_back(pRow->Name());
    return listChinese;
}

class EnglishNames : public GameTest {
protected:
    EnglishNames() { CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English); }
};

// The names over heads, on the bracket and on the map's cards, which the tables give in Chinese alone, each have a text
// of their own.
TEST_F(EnglishNames, NameEveryoneThePlayerMeetsAndTellOfEveryPlaceInEnglish) {
    EXPECT_THAT(ChineseNames(Table<CUnitConfigLoader>().GetAllConfig()), IsEmpty());
    EXPECT_THAT(ChineseNames(Table<CCharacterConfigLoader>().GetAllConfig()), IsEmpty());
    // The whole of the bracket's townsfolk, drawn at once.
    constexpr int kTownsfolk = 1;
    const auto listTownsfolk = Table<CPersonLibraryConfigLoader>().GetRandomConfigList(kTownsfolk, 6);
    EXPECT_THAT(listTownsfolk, SizeIs(6));
    EXPECT_THAT(ChineseNames(listTownsfolk), IsEmpty());
    EXPECT_THAT(ChineseNames(Table<CSceneConfigLoader>().GetAllConfig()), IsEmpty());
    for (const auto& pScene : Table<CSceneConfigLoader>().GetAllConfig())
        EXPECT_FALSE(HasChinese(pScene->Desc())) << pScene->nID << " " << pScene->Desc();
    EXPECT_EQ(FindConfig<sUnitConfig>(219)->Name(), "Greymane");
}

// What the bag, the recipes, the shops and the pick-up lines call each thing.
TEST_F(EnglishNames, NameEveryThingOfTheBagInEnglish) {
    EXPECT_THAT(ChineseNames(Table<CMaterialConfigLoader>().GetAllConfig()), IsEmpty());
    // The line that comes up as something is picked up names it so too.
    const CEventLog drops({eMSG::ShowTips_Drop});
    CTipsSystem().ShowDropTips(kWood, 3);
    ASSERT_THAT(drops.listPayload, SizeIs(1));
    EXPECT_EQ(drops.listPayload[0].Get<eMSG::sShowTips_Drop>()->szText, "Picked up Wood ×3");
}

}  // namespace
