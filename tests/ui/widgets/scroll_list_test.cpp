/*
 * Feeds records to scroll lists built from YAML and checks which rows exist, what they show and
 * where they lie. Names makes the records, a test row copies the name it is given, and Shown reads
 * those names back from the content node. A plain Refresh is complete when it returns, while a
 * staged one does a first share in the call and the rest frame by frame, so those tests note the
 * item count after each step. The toggle tests add tabs that pick records by class ID.
 */
#include "ui/widgets/scroll_list.h"

#include <time.h>

#include <chrono>

#include "engine/canvas/controls.h"
#include "engine/canvas/text.h"
#include "engine/scene/schema.h"
#include "support/game/game_test.h"

namespace {

using namespace std::chrono_literals;

/// A row that shows a name.
class CNameRow : public CScrollListItem {
public:
    // Extends the list's own record type, so it travels through ScrollListData as a base pointer,
    // and the row asks for the derived type back.
    struct sItemData : sBaseData {
        std::string szName;
        /// The processor time that its refresh takes, as a heavy row's would.
        std::chrono::milliseconds slow{};
        /// The same for its tearing down.
        std::chrono::milliseconds slowToGo{};
    };

    static void Describe(engine::Schema<CNameRow>&) {}

    std::string szShown;

private:
    // Spins until the thread has used the given processor time. Sleeping would use none, so a
    // budget measured in processor time would not notice it, and wall time would make the counts
    // depend on what else the machine runs. A length of zero returns at once.
    static void Busy(std::chrono::nanoseconds length) {
        const auto now = [] {
            timespec at{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
            return std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
        };
        for (const auto start = now(); now() - start < length;) {
        }
    }

    void OnRefresh(const engine::Any& data) override {
        szShown = data.Get<sItemData>()->szName;
        // Kept in the row because OnDestroyed receives no record. A reused row takes the value of
        // its latest record.
        slowToGo = data.Get<sItemData>()->slowToGo;
        Busy(data.Get<sItemData>()->slow);
        SetNodeText("Lb_Name", szShown);
    }

    void OnDestroyed() override { Busy(slowToGo); }

    std::chrono::milliseconds slowToGo{};
};

// Makes nCount records that start at index nFirst. Identity is the index plus one: Names(2, 0, 7)
// gives "row 7" with identity 8 and "row 8" with identity 9.
ScrollListData Names(int nCount, int nClassID = 0, int nFirst = 0) {
    ScrollListData listNode;
    for (int i = nFirst; i < nFirst + nCount; ++i) {
        auto pData = std::make_shared<CNameRow::sItemData>();
        pData->nClassID = nClassID;
        pData->nIdentity = static_cast<std::uint64_t>(i) + 1;
        pData->szName = fmt::format("row {}", i);
        listNode.push_back(pData);
    }
    return listNode;
}

// CLASS and FILL are placeholders that Build replaces before spawning, so this text can't be
// spawned as it stands.
constexpr std::string_view kList = R"(
from: ui/window
children:
  List:
    from: ui/scroll_frame
    CLASS: {viewport: Viewport, content: Items, thumb: Thumb, Template: Row, needFill: true, FillTemplate: Filler,
            fillNum: FILL}
    children:
      Viewport/Items:
        children:
          Row: {from: ui/list_row, CNameRow: {}, children: {Lb_Name: {from: ui/name_text}}}
          Filler: {from: ui/list_row}
  Tip: {CScrollViewTip: {m_pScrollRect: ../List, m_pTipObj: ../Marker}}
  Marker: {from: ui/icon}
)";

class ScrollList : public GameTest {
protected:
    // The YAML names CNameRow, so the type must be registered before a window is spawned.
    // ToggleList spawns in its own constructor, which runs after this one.
    ScrollList() { engine::Registry::Shared().Add<CNameRow>(); }

    template <class List = CScrollList>
    List& Build(int nFillNum = 6) {
        std::string szYaml(kList);
        // Replaces the first match only, so each placeholder may occur once. The search for FILL
        // is case-sensitive and passes over needFill, FillTemplate and Filler.
        szYaml.replace(szYaml.find("CLASS"), 5, engine::ClassOf<List>().name);
        szYaml.replace(szYaml.find("FILL"), 4, std::to_string(nFillNum));
        pWindow = &Spawn(szYaml);
        game.Step();
        return *pWindow->Find<List>("List");
    }

    // Lists the names in the order of the content's children. Only active rows are found, so the
    // hidden template does not appear.
    std::vector<std::string> Shown(const CScrollList& list) const {
        std::vector<std::string> listName;
        for (const auto* pRow : list.content->GetAllInChildren<CNameRow>()) listName.push_back(pRow->szShown);
        return listName;
    }

    engine::Node* pWindow = nullptr;
};

TEST_F(ScrollList, ReusesItsItemsAndFillsUpTheRest) {
    CScrollList& list = Build();
    list.Refresh(Names(3));
    const CScrollListItem* pFirst = list.GetItemByIdentity(1);
    // Fillers make up the difference to fillNum: 3 rows of 6 leave 3, 12 rows leave none, and an
    // empty list gets all 6.
    EXPECT_EQ(list.FillCount(), 3);

    list.Refresh(Names(12));
    EXPECT_EQ(list.ItemCount(), 12);
    EXPECT_EQ(list.FillCount(), 0);
    EXPECT_EQ(list.GetItemByIdentity(1), pFirst);

    list.Refresh(Names(2, 0, 7));
    EXPECT_THAT(Shown(list), testing::ElementsAre("row 7", "row 8"));
    EXPECT_EQ(list.GetItemByIdentity(8), pFirst) << "a record moved to the first place is shown by the first item";

    list.Refresh({});
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.FillCount(), 6);
    EXPECT_FALSE(list.Template->IsActiveSelf()) << "the template is never shown";
}

TEST_F(ScrollList, AStagedRefreshHandlesFiveItemsAFrameAndOneFillerAFrame) {
    CScrollList& list = Build(14);
    list.Refresh(Names(12), true);
    std::vector<int> listCount{list.ItemCount()};
    for (int i = 0; i < 4; ++i) {
        game.Step();
        // Packs both counts into one number, rows times 100 plus fillers: 1201 is 12 rows and 1
        // filler. The opening 5 is the bare row count after the call itself, before any frame. The
        // fillers stop at 2, as 12 + 2 reaches the 14 asked for.
        listCount.push_back(list.ItemCount() * 100 + list.FillCount());
    }
    EXPECT_THAT(listCount, testing::ElementsAre(5, 1000, 1201, 1202, 1202));
}

// A frame whose rows have taken four milliseconds of the game's processor time takes no more of them.
TEST_F(ScrollList, AStagedRefreshTakesFewerItemsInAFrameWhoseItemsTookLong) {
    CScrollList& list = Build(0);
    ScrollListData listNode = Names(12);
    // At 3 ms a row, the first leaves the frame under its 4 ms and the second takes it to 6, so
    // two rows fit. One is accepted too, since other work counts towards the budget.
    for (const auto& pData : listNode) std::static_pointer_cast<CNameRow::sItemData>(pData)->slow = 3ms;
    list.Refresh(listNode, true);
    std::vector<int> listCount{list.ItemCount()};
    // Even at one row a frame, 12 rows take far fewer than 20 frames. The bound keeps a refresh
    // that never ends from hanging the test.
    while (list.IsRefreshing() && listCount.size() < 20) {
        game.Step();
        listCount.push_back(list.ItemCount());
    }
    EXPECT_THAT(listCount, testing::Each(testing::Le(12)));
    EXPECT_GE(listCount.front(), 1);
    EXPECT_LE(listCount.front(), 2) << "a frame ends its rows once they have taken four milliseconds";
    EXPECT_FALSE(list.IsRefreshing());
    EXPECT_EQ(Shown(list).back(), "row 11");
}

TEST_F(ScrollList, AStagedRefreshDropsTheRowsLeftOverAHundredAFrameAndLaysOutWhatItKeeps) {
    CScrollList& list = Build(0);
    list.Refresh(Names(250));
    // Of 250 rows 247 are left over. The first hundred go within this call, so the counts run 150,
    // 50, 3.
    list.Refresh(Names(3, 0, 40), true);
    std::vector<int> listCount{list.ItemCount()};
    while (list.IsRefreshing() && listCount.size() < 10) {
        game.Step();
        listCount.push_back(list.ItemCount());
    }
    ASSERT_GE(listCount.size(), 3u);
#ifdef SHELTER_SANITIZED
    // Under the sanitizers a light row takes many times as long to go, and the frame's budget may end its drops first.
    EXPECT_GE(listCount.front(), 150) << "no more than a hundred a frame";
    EXPECT_LT(listCount.front(), 250) << "at least one a frame";
#else
    EXPECT_EQ(listCount.front(), 150) << "light rows go a hundred a frame";
#endif
    EXPECT_EQ(listCount.back(), 3);
    for (std::size_t i = 1; i < listCount.size(); ++i) EXPECT_LE(listCount[i - 1] - listCount[i], 100);
    EXPECT_THAT(Shown(list), testing::ElementsAre("row 40", "row 41", "row 42"));
    // Gives the layout a frame to place the kept rows. Y grows upwards, so the third row's top has
    // to lie under the first row's bottom.
    game.Step();
    const auto listRow = list.content->GetAllInChildren<CNameRow>();
    ASSERT_EQ(listRow.size(), 3u);
    EXPECT_LT(listRow[2]->GetNode().GetRect().WorldRect().max.y, listRow[0]->GetNode().GetRect().WorldRect().min.y)
        << "the kept rows are laid out one below the other";
}

// Rows that are slow to go leave in fewer a frame, each frame taking at least one.
TEST_F(ScrollList, AStagedRefreshDropsFewerRowsInAFrameWhoseDropsTookLong) {
    CScrollList& list = Build(0);
    ScrollListData listNode = Names(12);
    for (const auto& pData : listNode) std::static_pointer_cast<CNameRow::sItemData>(pData)->slowToGo = 1ms;
    list.Refresh(listNode);
    // The two rows that stay are refreshed with records that cost nothing to drop, while the ten
    // left over keep their 1 ms each. Two or three of those use up the 2 ms of a frame, hence a
    // first count of about 9 or 10.
    list.Refresh(Names(2), true);
    std::vector<int> listCount{list.ItemCount()};
    while (list.IsRefreshing() && listCount.size() < 20) {
        game.Step();
        listCount.push_back(list.ItemCount());
    }
    EXPECT_FALSE(list.IsRefreshing());
    EXPECT_EQ(listCount.back(), 2);
    EXPECT_GE(listCount.front(), 9) << "a frame ends its drops once they have taken two milliseconds";
    EXPECT_LE(listCount.front(), 11);
    for (std::size_t i = 1; i < listCount.size(); ++i) EXPECT_GE(listCount[i - 1] - listCount[i], 1);
}

TEST_F(ScrollList, HidingTheListStopsAStagedRefreshWhereItStands) {
    CScrollList& list = Build(0);
    list.Refresh(Names(12), true);
    // The first five rows came with the call. Going inactive ends the refresh for good: neither
    // showing the list again nor three more frames add a row, but a new Refresh works as usual.
    list.GetNode().SetActive(false);
    list.GetNode().SetActive(true);
    game.Step(3);
    EXPECT_EQ(list.ItemCount(), 5);
    list.Refresh(Names(12, 0, 20));
    EXPECT_THAT(Shown(list), testing::Contains("row 31"));
}

TEST_F(ScrollList, ASingleSlotIsFilledOnlyAtOnce) {
    CScrollList& list = Build(1);
    // With fillNum at 1 the staged path adds no filler, however many frames pass, whereas the
    // plain refresh below adds it at once.
    list.Refresh({}, true);
    game.Step(3);
    EXPECT_EQ(list.FillCount(), 0);
    list.Refresh({});
    EXPECT_EQ(list.FillCount(), 1);
}

TEST_F(ScrollList, AStagedRefreshOfAHiddenListIsDoneAtOnceAndLogged) {
    CScrollList& list = Build();
    pWindow->SetActive(false);
    // Announced before the call that logs it. The refresh is then complete without a single step,
    // although it was asked to be staged.
    ExpectErrorLine("分帧刷新");
    list.Refresh(Names(12), true);
    EXPECT_EQ(list.ItemCount(), 12);
}

TEST_F(ScrollList, CentresAKnownItemAndIgnoresAnUnknownOne) {
    CScrollList& list = Build();
    list.Refresh(Names(20));
    game.Step();
    const engine::Vec3 vTop = list.content->Position();
    // The identities run from 1 to 20, so 999 matches nothing and must leave the content where it
    // is.
    list.SetItemToCenter(999);
    game.Step();
    EXPECT_EQ(list.content->Position(), vTop);

    list.SetItemToCenter(10);
    game.Step();
    const float fItem = list.GetItemByIdentity(10)->GetNode().GetRect().WorldRect().Center().y;
    EXPECT_NEAR(fItem, list.viewport->GetRect().WorldRect().Center().y, 1);
    // Position 1 is the top and 0 the bottom. A value strictly between them shows that row 10
    // could be centred without the list being stopped at either end.
    EXPECT_GT(list.VerticalPosition(), 0);
    EXPECT_LT(list.VerticalPosition(), 1);
}

TEST_F(ScrollList, StartsAtTheTopAfterItWasHidden) {
    CScrollList& list = Build();
    list.Refresh(Names(20));
    game.Step();
    // Moves to the very bottom, so the position of 1 at the end can only come from hiding the list
    // and refreshing it.
    list.SetVerticalPosition(0);
    game.Step();
    list.GetNode().SetActive(false);
    list.GetNode().SetActive(true);
    list.Refresh(Names(20));
    game.Step();
    EXPECT_FLOAT_EQ(list.VerticalPosition(), 1);
}

TEST_F(ScrollList, MarksMoreBelowWhileItCanScrollDown) {
    CScrollList& list = Build(0);
    list.Refresh(Names(2));
    game.Step(2);
    EXPECT_FALSE(pWindow->FindChild("Marker")->IsActiveSelf()) << "everything is in view";
    list.Refresh(Names(20));
    game.Step(2);
    EXPECT_TRUE(pWindow->FindChild("Marker")->IsActiveSelf());
    list.SetVerticalPosition(0);
    game.Step(2);
    EXPECT_FALSE(pWindow->FindChild("Marker")->IsActiveSelf()) << "at the bottom";
}

constexpr std::string_view kGrid = R"(
from: ui/window
children:
  List:
    from: ui/grid_frame
    CScrollList: {viewport: Viewport, content: Items, Template: Cell}
    children:
      Viewport/Items/Cell: {Image: {sprite: ui_row.png}, CNameRow: {}, children: {Lb_Name: {from: ui/name_text}}}
)";

// Each of the 400 records gets an item, but only those near the view stay active. Sleeping items
// are still refreshed and laid out, so scrolling only has to wake them.
TEST_F(ScrollList, AGridKeepsOnlyTheItemsNearItsViewAwakeAndWakesOthersAsTheyComeIntoIt) {
    pWindow = &Spawn(kGrid);
    game.Step();
    auto& list = *pWindow->Find<CScrollList>("List");
    list.Refresh(Names(400));
    game.Step();
    const auto awake = [&list] {
        std::vector<std::string> listName;
        for (const auto* pRow : list.content->GetAllInChildren<CNameRow>()) listName.push_back(pRow->szShown);
        return listName;
    };
    // Turns a zero-based index into an identity: item(399) looks up 400, which shows "row 399".
    const auto item = [&list](int nIndex) -> engine::Node& { return list.GetItemByIdentity(nIndex + 1)->GetNode(); };
    EXPECT_THAT(awake(), testing::Contains("row 0"));
    EXPECT_LT(awake().size(), 100u);
    EXPECT_EQ(list.ItemCount(), 400);
    EXPECT_EQ(static_cast<CNameRow&>(*list.GetItemByIdentity(400)).szShown, "row 399") << "refreshed while asleep";
    EXPECT_LT(item(399).GetRect().WorldRect().max.y, item(0).GetRect().WorldRect().min.y) << "and laid out";

    list.SetVerticalPosition(0);
    game.Step();
    game.Screenshot("widgets/grid_at_its_foot");
    EXPECT_TRUE(item(399).IsActiveInHierarchy());
    EXPECT_THAT(awake(), testing::Not(testing::Contains("row 0")));
    EXPECT_EQ(item(399).FindChild("Lb_Name")->Get<engine::Text>()->GetText(), "row 399");

    // Activating a parent must not wake the whole grid again: the list is still at its foot, so
    // the first item has to stay asleep.
    pWindow->SetActive(false);
    pWindow->SetActive(true);
    game.Step();
    EXPECT_FALSE(item(0).IsActiveInHierarchy()) << "showing the window again leaves the items out of view asleep";
    EXPECT_TRUE(item(399).IsActiveInHierarchy());
}

// The nClassID of a tab is matched with that of the records, and the order in listToggle decides
// which category counts as first.
constexpr std::string_view kToggleList = R"(
from: ui/window
children:
  List:
    from: ui/scroll_frame
    CScrollListWithToggle: {viewport: Viewport, content: Items, Template: Row, listToggle: [Food, Tools, Seeds]}
    children:
      Viewport/Items/Row: {from: ui/list_row, CNameRow: {}, children: {Lb_Name: {from: ui/name_text}}}
  Tabs:
    at: [0, 300]
    RowLayout: {spacing: 12}
    SizeFitter: {width: true}
    children:
      Food: {from: ui/widgets/list_toggle, CScrollListToggle: {nClassID: 1}, children: {Label: {Text: {text: 食物}}}}
      Tools: {from: ui/widgets/list_toggle, CScrollListToggle: {nClassID: 2}, children: {Label: {Text: {text: 工具}}}}
      Seeds: {from: ui/widgets/list_toggle, CScrollListToggle: {nClassID: 3}, children: {Label: {Text: {text: 种子}}}}
)";

class ToggleList : public ScrollList {
protected:
    ToggleList() {
        pWindow = &Spawn(kToggleList);
        game.Step();
        pList = pWindow->Find<CScrollListWithToggle>("List");
        // Set after the window's first frame, so the list holds only refreshes that a test causes.
        pList->onRefresh = [this](int nClassID) { listRefreshed.push_back(nClassID); };
    }

    CScrollListToggle& Toggle(std::string_view szName) const { return *pWindow->Find<CScrollListToggle>(szName); }
    // Gives the number on a tab, or "hidden" when its number panel is switched off, so one
    // comparison covers both.
    std::string Badge(std::string_view szName) const {
        const engine::Node* pBadge = Toggle(szName).pPanel_Num.Get();
        return pBadge->IsActiveSelf() ? pBadge->GetInChildren<engine::Text>()->GetText() : "hidden";
    }

    CScrollListWithToggle* pList = nullptr;
    std::vector<int> listRefreshed;
};

// Takes listA by value to append to it. The records themselves are shared, not copied, and callers
// choose ranges whose identities do not overlap.
ScrollListData Join(ScrollListData listA, const ScrollListData& listB) {
    listA.insert(listA.end(), listB.begin(), listB.end());
    return listA;
}

TEST_F(ToggleList, ShowsTheFirstCategoryWithRecordsAndCountsEach) {
    // Class 1 has no records, so the Food tab disappears and the list opens on Tools, the next in
    // order.
    pList->Refresh(Join(Names(3, 2), Names(20, 3, 10)));
    game.Step();
    game.Screenshot("widgets/toggle_list");
    EXPECT_FALSE(Toggle("Food").activeSelf());
    EXPECT_EQ(pList->CurrentToggle(), &Toggle("Tools"));
    EXPECT_THAT(Shown(*pList), testing::ElementsAre("row 0", "row 1", "row 2"));
    EXPECT_EQ(Badge("Seeds"), "20");
    EXPECT_THAT(listRefreshed, testing::ElementsAre(2));

    game.Click(Toggle("Seeds").GetNode());
    EXPECT_EQ(pList->ItemCount(), 20);
    EXPECT_THAT(listRefreshed, testing::ElementsAre(2, 3));
}

TEST_F(ToggleList, EachCategoryKeepsItsScrollPositionUntilItIsHidden) {
    pList->Refresh(Join(Names(20, 1), Names(20, 2, 20)));
    game.Step();
    pList->SetVerticalPosition(0.5f);
    game.Step();
    pList->SetActiveToggle(2);
    EXPECT_FLOAT_EQ(pList->VerticalPosition(), 1) << "a category is first seen from the top";
    pList->SetActiveToggle(1);
    game.Step();
    EXPECT_NEAR(pList->VerticalPosition(), 0.5f, 0.01f);

    // Class 1 loses its records and with them its saved position of 0.5. When they come back, the
    // category starts from the top again.
    pList->Refresh(Names(20, 2, 20));
    EXPECT_EQ(pList->CurrentToggle(), &Toggle("Tools")) << "the current category has emptied";
    pList->Refresh(Join(Names(20, 1), Names(20, 2, 20)));
    pList->SetActiveToggle(1);
    game.Step();
    EXPECT_FLOAT_EQ(pList->VerticalPosition(), 1);
}

}  // namespace
