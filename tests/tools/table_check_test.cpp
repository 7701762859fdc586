/*
 * Runs CheckTables over small content folders with planted faults and compares the whole list of
 * faults with what was planted. The files are packed first, then an engine is started on them,
 * then the tables are checked. Tables that a folder leaves out are reported too, so those faults
 * are dropped before the comparison; after that, one fault too many or too few fails the test.
 */
#include "check/table_check.h"

#include <gmock/gmock.h>

#include "support/log_watch.h"
#include "tools/content_folder.h"

namespace {

using namespace testing;

TEST(TableCheck, NamesTheFileLineAndReasonOfEachFault) {
    const ContentFolder content;
    content.Pack({
        {"text/a.yaml", "7: {cn: 七, hk: 七, en: Seven}"},
        {"tables/Material/food.csv",
         "Id,Class,Icon,UseFunc,Colour\n\n\n1,1\n# A "
         "comment\n2,x\n1,1\n,1\n3,1,no.png\n4,1,,AddBuffCharacter=9+100\n5,1,,,red\n6,7\n7,1,no.png"},
        {"tables/Drop.csv", "Id,Materiel_2,Num_2,Prop_2\n\n\n1,1,1,100\n2,8,1,100"},
        {"tables/Reply.csv", "Id,Type,Param,Next\n\n\n1,,7,2\n2,3,7+8,1+0\n3,2,1,4"},
        // Chinese words without a text id, where an English game shows them, and where nothing shows them.
        {"tables/Building.csv", "Id\n\n\n3"},
        {"tables/BuildingUpgrade.csv", "Id,Level,UpgradeDesc_Text,UpgradeDesc\n\n\n3,1,三种,\n3,2,四种,7\n3,3,Five,"},
        {"tables/Unit/creatures.csv", "Id,Class,Desc_Text\n\n\n1,1,狼"},
    });
    const engine::Engine running(content.Options());
    ExpectErrorLine("Material.csv配置错误");

    check::Faults faults = check::CheckTables();

    EXPECT_THAT(faults, Contains("Buff.csv:0: there is no such table"));
    std::erase_if(faults, [](const std::string& fault) { return fault.ends_with("no such table"); });
    EXPECT_THAT(faults, UnorderedElementsAre(EndsWith("food.csv:6: the row does not load: 'x' is not an integer"),
                                             ContainsRegex("food.csv:7: the row replaces .*food.csv:4"),
                                             EndsWith("food.csv:8: the row has no Id"),
                                             EndsWith("food.csv:9: Icon: there is no picture 'no.png'"),
                                             EndsWith("food.csv:10: AddBuffCharacter: there is no 9 in Buff.csv"),
                                             EndsWith("food.csv:11: nothing reads Colour in this row"),
                                             EndsWith("food.csv:12: a row of this class needs one in Mount.csv"),
                                             EndsWith("food.csv:13: Icon: there is no picture 'no.png'"),
                                             EndsWith("food.csv:13: item 7 has the icon 'no.png' of item 3"),
                                             EndsWith("Drop.csv:5: Materiel_2: there is no 8 in Material.csv"),
                                             EndsWith("Reply.csv:5: Param: there is no 8 in the texts"),
                                             EndsWith("Reply.csv:6: Next: there is no 4 in Reply.csv"),
                                             EndsWith("BuildingUpgrade.csv:4: UpgradeDesc_Text: '三种' has no text id "
                                                      "in UpgradeDesc, and shows untranslated in English")));
}

// A plate shows a creature's name in the game's language: a name with no words in one of the languages, where the plate
// would fall back on the table's Chinese, or with Chinese for its English, fails; so does a hire's, and a name that is
// whole in all three passes.
TEST(TableCheck, NamesAPlateShowsHaveTheirWordsInEveryLanguage) {
    const ContentFolder content;
    content.Pack({
        {"text/a.yaml", "7: {cn: 狼, hk: 狼, en: Wolf}\n8: {cn: 狗, hk: 狗, en: \"\"}\n9: {cn: 猪, hk: 豬, en: 猪}"},
        {"tables/Unit/creatures.csv", "Id,Class,Name_Text,Name\n\n\n1,1,狼,7\n2,1,狗,8\n3,1,猪,9"},
        {"tables/PersonLibrary.csv", "GroupID,ID,Name_Text,Name\n\n\n1,1,猪,9\n1,2,狼,7"},
    });
    const engine::Engine running(content.Options());

    check::Faults faults = check::CheckTables();

    std::erase_if(faults, [](const std::string& fault) { return fault.ends_with("no such table"); });
    EXPECT_THAT(faults,
                UnorderedElementsAre(EndsWith("creatures.csv:5: Name: the name 8 on a plate lacks its words in one of "
                                              "the three languages"),
                                     EndsWith("creatures.csv:6: Name: the name 9 on a plate is '猪' in English"),
                                     EndsWith("PersonLibrary.csv:4: Name: the name 9 on a plate is '猪' in English")));
}

}  // namespace
