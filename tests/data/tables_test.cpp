/*
 * Writes small CSV tables into a temporary authoring folder, looks records up through the game's
 * loaders and checks what became of the cells, rows and keys. Each test calls Write before its
 * first lookup, because the loaders read what is on the disk by then. A faulty row is paired with
 * the error line it logs, and the surviving records show which duplicate wins, how a list is
 * ordered and what an empty cell means. These rules differ between tables, so one loader's outcome
 * says nothing about another's.
 */
#include "core/client_global.h"
#include "data/tables/avatar_config.h"
#include "data/tables/buff_config.h"
#include "data/tables/building_config.h"
#include "data/tables/crafting_config.h"
#include "data/tables/dialogue_config.h"
#include "data/tables/drop_config.h"
#include "data/tables/production_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/talent_config.h"
#include "data/tables/task_config.h"
#include "data/tables/trade_config.h"
#include "data/tables/unit_config.h"
#include "data/text_source.h"
#include "engine/base/preferences.h"
#include "engine/base/strings.h"
#include "support/game/game_test.h"

namespace {

using namespace testing;

// Copies one int field out of a list of pointers in list order. The elements are dereferenced
// unchecked, so none may be null.
template <class TRecord>
std::vector<int> Each(const ConfigList<TRecord>& listRecord, int TRecord::* pField) {
    std::vector<int> listValue;
    for (const auto& pRecord : listRecord) listValue.push_back((*pRecord).*pField);
    return listValue;
}

/// A game whose only tables are those that the test writes before it looks anything up.
class Tables : public GameTest {
protected:
    Tables() { engine::Settings::Shared().Override(kAuthoringFolderSetting, project_.Path().string()); }

    void Write(const std::string& szFile, const std::string& szColumns, std::string_view szRows) {
        project_.Write(std::filesystem::path(kAuthoringTableFolder) / szFile,
                       szColumns + "\r\n\r\n\r\n" + engine::ReplaceAll(szRows, "\n", "\r\n"));
    }

private:
    TempFolder project_;
};

TEST_F(Tables, ConvertCellsByTheirFieldsAndLeaveFaultyRowsOut) {
    // Rows 3, 4 and 5 each spoil one cell: a letter for a flag, an empty list part, a fraction for
    // a whole number. The row without a key is dropped without an error.
    Write("Buff.csv", "Id,Name_Text,BuffJudge,Show,EffectID,MaxNum",
          "1,<CR>a<R>,-1,1, 4+5,3\n2,,,2\n#comment\n3,,,x\n4,,,,4++5\n5,,,,,1.5\n,no key");
    // The # line is not counted: row 3 comes after two rows, so it is reported as 4 + 2 = 6.
    for (const char* szLine : {"6", "7", "8"}) ExpectErrorLine(std::string("Buff.csv配置错误，行数 = ") + szLine);

    const auto pBuff = FindConfig<sBuffConfig>(1);
    EXPECT_EQ(pBuff->szName, "<color=#A50000>a\n");
    EXPECT_EQ(pBuff->BuffJudge, sBuffConfig::eBuffJudge::Bad);
    EXPECT_TRUE(pBuff->bShow);
    EXPECT_THAT(pBuff->vecEffect, ElementsAre(4, 5));
    // A 2 in Show does not count as true, and the missing MaxNum cell gives 1, not 0.
    EXPECT_FALSE(FindConfig<sBuffConfig>(2)->bShow);
    EXPECT_EQ(FindConfig<sBuffConfig>(2)->nMaxNum, 1);
    EXPECT_EQ(Table<CBuffConfigLoader>().GetAllConfig().size(), 2u);
    EXPECT_EQ(CountLogLines("配置错误"), 3);
}

TEST_F(Tables, AreFoundByTheirWholeNameAndTheirSlot) {
    Write("a/BuildingSale.csv", "Id,Price", "1,10");
    Write("b/Sale.csv", "Id,Price", "1,20");

    EXPECT_EQ(FindConfig<sSaleConfig>(1)->nPrice, 20);
    const IGameDataCenter& center = CClientGlobal::Instance().GetGameDataCenter();
    // Asking a slot for a loader of another type gives null, not a miscast pointer.
    EXPECT_EQ(center.GetConfigLoader<CRentConfigLoader>(eGameConfigType::Sale), nullptr);
    for (int nSlot = 0; nSlot < 57; ++nSlot) {
        EXPECT_EQ(center.GetConfigLoader(static_cast<eGameConfigType>(nSlot)) == nullptr, nSlot == 45 || nSlot == 56);
    }
}

TEST_F(Tables, KeepTheirOrderWhenARowIsReplaced) {
    // The second row for 30 takes over the first one's place, so 30 stays ahead of 10 but has the
    // later MakeTime.
    Write("Make.csv", "MaterialID,BuildingID,MakeTime", "30,1\n10,1\n20,2\n30,1,2.5");
    // Ids are listed in ascending order, not file order, and Res columns go by their number:
    // Res_12 comes before Res_51, hence 6 before 5.
    Write("Avatar.csv", "Id,Res_51,Res_12", "30,5,6\n10\n20");
    // The list is sorted by Order, and the two rows with Order 3 stay in file order. The lookup
    // goes by UnitId, where the later row for 7 answers, though the list keeps both.
    Write("ChallegeCount.csv", "Id,UnitId,Silver,Order", "1,7,1,3\n2,8,2,1\n3,7,3,3\n4,9,4,2");

    EXPECT_THAT(Each(Table<CMakeConfigLoader>().GetConfigList(1), &sMakeConfig::nMaterialID), ElementsAre(30, 10));
    EXPECT_EQ(FindConfig<sMakeConfig>(30)->fMakeTime, 2.5f);
    EXPECT_THAT(Each(Table<CAvatarConfigLoader>().GetAllConfig(), &sAvatarConfig::nId), ElementsAre(10, 20, 30));
    EXPECT_THAT(FindConfig<sAvatarConfig>(30)->listResID, ElementsAre(6, 5));
    EXPECT_THAT(Each(Table<CChallegeCountConfigLoader>().GetAllConfig(), &sChallegeCountConfig::Silver),
                ElementsAre(2, 4, 1, 3));
    EXPECT_EQ(FindConfig<sChallegeCountConfig>(7)->Silver, 3);
}

TEST_F(Tables, CompleteItemsOfTheRightClassInPlace) {
    // Material.csv decides what kind of record an id gets, and the other tables fill in that same
    // object. Id 3 is not of an equipment class, so its Equipment.csv row has nothing to complete.
    Write("Material.csv", "Id,Class,UseFunc", "1,6\n2,2\n3,3,Broken|Eat=1+2\n4,2");
    Write("Equipment.csv", "Id,Defense,BindBuffID,ProduceSpeed,AttackEnum", "1,5,7,1=2=3\n1,6,8\n2,9,,1=2,4\n3,1\n9,1");
    Write("Tool.csv", "Id,DemagePower", "1,10\n2,10");
    Write("Refit.csv", "Id,SlotItem_1,SlotItem_2,SlotItem_3", "1,5+6,,7");
    ExpectErrorLine("物资表，id = 3的UseFunc配置错误");
    ExpectErrorLine("Equipment.csv配置错误，行数 = 6");

    const auto pTool = FindConfig<sToolConfig>(1);
    EXPECT_EQ(pTool, Table<CEquipmentConfigLoader>().GetConfig(1));
    // The second row for id 1 overwrites the single value, 5 by 6, but appends to the list, 7 then
    // 8. Its missing ProduceSpeed leaves the first row's entry standing.
    EXPECT_EQ(pTool->nDefense, 6);
    EXPECT_THAT(pTool->listBindBuffID, ElementsAre(7, 8));
    EXPECT_EQ(pTool->listProduceSpeed.at(0).nPercent, 3);
    EXPECT_EQ(pTool->nDemagePower, 10);
    EXPECT_TRUE(pTool->bCanRefit);
    EXPECT_EQ(FindConfig<sRefitConfig>(1)->listNode.size(), 1u);

    // This row fails at ProduceSpeed, which has two parts instead of three. Defense was read
    // before that and stays; AttackEnum comes after it and is not reached. The record exists
    // through Material.csv but is left out of GetAllConfig.
    const auto pHalfRead = FindConfig<sEquipmentConfig>(2);
    EXPECT_EQ(pHalfRead->nDefense, 9);
    EXPECT_EQ(pHalfRead->nAttackEnum, 0);
    EXPECT_EQ(Table<CEquipmentConfigLoader>().GetAllConfig().size(), 1u);
    EXPECT_EQ(FindConfig<sEquipmentConfig>(3), nullptr);
    EXPECT_THAT(FindConfig<sMaterialConfig>(3)->listUseFunc, ElementsAre(FieldsAre("Eat", ElementsAre("1", "2"))));
}

TEST_F(Tables, MakeWorkersOfClassThreeUnitsAlone) {
    Write("Unit.csv", "Id,Class", "1,1\n2,3\n3,3\n4,4\n5,");
    Write("Worker.csv", "Id,Talent", "1,1=1\n2,3=2+5=1");
    ExpectErrorLine("Unit.csv配置错误，行数 = 8");

    EXPECT_THAT(Each(Table<CUnitConfigLoader>().GetAllConfig(), &sUnitConfig::nID), ElementsAre(1, 2, 3));
    EXPECT_THAT(FindConfig<sWorkerConfig>(2)->dicTalent, ElementsAre(Pair(3, 2), Pair(5, 1)));
    // Class 3 alone makes unit 3 a worker, but without a row in Worker.csv it is absent from
    // GetConfigList.
    EXPECT_NE(FindConfig<sWorkerConfig>(3), nullptr);
    EXPECT_THAT(Table<CWorkerConfigLoader>().GetConfigList(), ElementsAre(FindConfig<sWorkerConfig>(2)));
}

TEST_F(Tables, ReadPairsOfColumnsEachByItsOwnRule) {
    const std::string szPairs = "Item_1,Num_1,Item_2,Num_2,Item_3,Num_3";
    // Item 5 occurs twice, with 1 and 2, and item 6 has no number. Make.csv keeps the last number,
    // 2, while Dismantle.csv adds them up to 3. Both drop item 6.
    Write("Make.csv", "MaterialID," + szPairs, "1,5,1,5,2,6,");
    Write("Dismantle.csv", "MaterialId,Item_0,Num_0," + szPairs, "1,4,1,5,1,5,2,6,");
    Write("Furnace.csv", "MaterialID,Item_1", "1,3=2\n2,3");
    Write("DefaultWeapon.csv", "CustomID,Equipment_5", "0,1\n1,9");
    ExpectErrorLine("Furnace.csv配置错误，行数 = 5");

    EXPECT_THAT(FindConfig<sMakeConfig>(1)->dicItems, ElementsAre(Pair(5, 2)));
    EXPECT_THAT(FindConfig<sDismantleConfig>(1)->dicMaterial, ElementsAre(Pair(4, 1), Pair(5, 3)));
    EXPECT_THAT(FindConfig<sFurnaceConfig>(1)->pItem_1, FieldsAre(3, 2));
    EXPECT_EQ(FindConfig<sDefaultWeaponConfig>(0), nullptr);
    EXPECT_THAT(FindConfig<sDefaultWeaponConfig>(1)->dicEquipment,
                AllOf(SizeIs(7), Contains(Pair(sEquipmentConfig::eEquipPart::Shortcut, 9))));
}

TEST_F(Tables, GatherRowsThatShareAKey) {
    Write("Condition.csv", "GroupID,Param_1,Destroy", "7,a,2\n3\n7,b,0\n8,c,x");
    // Id and level together form the key, and the first of two equal rows wins; in Boxing.csv the
    // later one does.
    Write("Talent.csv", "Id,Level,OperateParam", "1,2,first\n1,1\n1,2,second");
    // An empty Order counts as First, so the third row replaces the first: attack 3, not 1.
    Write("Boxing.csv", "GroupID,Order,PropertyAttack", "2,,1\n1,3,2\n2,,3");
    Write("SceneManual.csv", "BelongScene,DropID", "3+5+3,1\n5++3,2");
    ExpectErrorLine("Condition.csv配置错误，行数 = 7");
    ExpectErrorLine("SceneManual.csv配置错误，行数 = 5");

    const auto& conditions = Table<CConditionConfigLoader>();
    EXPECT_THAT(conditions.GetConditionGroup(7)->listConfig,
                ElementsAre(Pointee(Field(&sConditionConfig::bDestroy, true)),
                            Pointee(Field(&sConditionConfig::bDestroy, false))));
    EXPECT_EQ(conditions.GetConditionGroup(8), nullptr);
    EXPECT_EQ(FindConfig<sTalentConfig>(1, 2)->szOperateParam, "first");
    EXPECT_THAT(Table<CBoxingConfigLoader>().GetGroupIDList(), ElementsAre(2, 1));
    EXPECT_EQ(FindConfig<sBoxingConfig>(2, sBoxingConfig::eFightOrder::First)->nPropertyAttack, 3);
    EXPECT_EQ(FindConfig<sBoxingConfig>(2, sBoxingConfig::eFightOrder::Last), nullptr);
    // The cell 3+5+3 files one record once under scene 5 and twice under scene 3; repeats are not
    // merged.
    const auto pEntry = Table<CSceneManualConfigLoader>().GetConfigList(5).at(0);
    EXPECT_THAT(Table<CSceneManualConfigLoader>().GetConfigList(3), ElementsAre(pEntry, pEntry));
}

TEST_F(Tables, SkipIncompleteRowsQuietlyAndLogTheMissesThatMatter) {
    Write("Exchange.csv", "Id,GroupID,Diamond", "1,,5\n2,1,5");
    Write("Recovery.csv", "GroupID,MaterialId", "1,\n1,4");
    Write("TaskTrigger.csv", "Id", "0");

    EXPECT_TRUE(FindConfig<sExchangeConfig>(2)->bCanUseDiamond);
    EXPECT_EQ(Table<CRecoveryConfigLoader>().GetConfigList(1).size(), 1u);
    EXPECT_EQ(FindConfig<sTaskTriggerConfig>(0), nullptr);

    ExpectErrorLine("交易配置没有获取到对应的配置，id=1");
    ExpectErrorLine("访问了不存在的任务配置id , id = 1");
    ExpectErrorLine("CReplyConfigLoader sReplyConfig = null,id=1");
    ExpectErrorLine("动作配置获取失败，id = 1");
    // The || stops at the first record found, so all four lookups, and their four error lines,
    // happen only if each gives null.
    EXPECT_FALSE(FindConfig<sExchangeConfig>(1) || FindConfig<sTaskConfig>(1) || FindConfig<sReplyConfig>(1) ||
                 Table<CActionConfigLoader>().GetConfigGroup(1));
}

TEST_F(Tables, RollDropsWithinTheirBoundsEvenWhenReversedOrWeightless) {
    // Item 5 drops twice: 4+2 is a reversed range from 2 to 4, and the fixed 10 is added to it,
    // giving 12 to 14. Item 6 has a chance of 0 and must not appear.
    Write("Drop.csv", "Id,Materiel_1,Num_1,Prop_1,Materiel_3,Num_3,Prop_3,Materiel_4,Num_4,Prop_4",
          "1,5,4+2,100,5,10,100,6,1,0\n2,5,,100");
    // Group 1 has no weights and falls back to its first row. In group 2 the weight of 0 rules
    // item 5 out.
    Write("DropRandom.csv", "GroupID,Prop,Materiel_1,Num_1", "1,,5,1\n1,,6,1\n2,0,5,1\n2,50,6,1\n2,50,7,1");
    ExpectErrorLine("Drop.csv配置错误，行数 = 5");

    const auto& groups = Table<CDropRandomConfigLoader>();
    std::set<std::pair<int, int>> rolled, picked;
    for (int nTry = 0; nTry < 100; ++nTry) {
        for (const auto& stack : FindConfig<sDropConfig>(1)->CalculateDrop()) rolled.insert(stack);
        for (const auto& stack : groups.GetDropDic(2)) picked.insert(stack);
    }
    EXPECT_THAT(rolled, ElementsAre(Pair(5, 12), Pair(5, 13), Pair(5, 14)));
    EXPECT_THAT(picked, ElementsAre(Pair(6, 1), Pair(7, 1)));
    EXPECT_THAT(groups.GetDropDic(1), ElementsAre(Pair(5, 1)));
    EXPECT_TRUE(groups.GetDropDic(3).empty());
}

TEST_F(Tables, DrawDistinctPersonsAndPadASmallGroupWithItsFirst) {
    Write("PersonLibrary.csv", "GroupID,ID", "1,8\n1,9\n1,\n2,1\n2,2\n2,3\n2,4\n2,5\n2,6");
    const auto Draw = [](int nGroupID, int nCount) {
        return Each(Table<CPersonLibraryConfigLoader>().GetRandomConfigList(nGroupID, nCount),
                    &sPersonLibraryConfig::nID);
    };

    // The row without an ID is skipped, which leaves 8 and 9; the first of them fills the two
    // spare places.
    EXPECT_THAT(Draw(1, 4), UnorderedElementsAre(8, 8, 8, 9));
    const auto listDrawn = Draw(2, 4);
    EXPECT_EQ(std::set(listDrawn.begin(), listDrawn.end()).size(), 4u);
    // Six drawn from six leaves no choice of persons, so only their order can differ.
    EXPECT_NE(Draw(2, 6), Draw(2, 6));
    EXPECT_THAT(Draw(2, -1), IsEmpty());
    EXPECT_THAT(Draw(3, 4), IsEmpty());
}

TEST_F(Tables, LeaveTheirRowsAliveWhenTheyAreReleased) {
    Write("Scene.csv", "Id,VantorScene,Building", "1,nowhere.scene,5=2+7=1");
    // Fetched before the release; from then on this pointer keeps the row alive.
    const auto pScene = FindConfig<sSceneConfig>(1);

    CClientGlobal::Instance().GetGameDataCenter().Release();

    EXPECT_THAT(pScene->dicBuilding, ElementsAre(Pair(5, 2), Pair(7, 1)));
    EXPECT_EQ(pScene->pSceneData, nullptr);
}

}  // namespace
