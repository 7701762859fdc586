/*
 * Drives a set of enum-keyed pages through a host's whole sequence: create, load, switch, hide,
 * release. The page class appends its name and step to a list owned by the fixture, so the tests
 * read the order of calls straight from that list.
 */
#include "ui/widgets/operate.h"
#include "support/game/game_test.h"

namespace {

enum class ePage { Diamonds, Packages };

/// Writes down what its host asks of it.
class CPage : public CUIOperate {
public:
    CPage(std::vector<std::string>& listHeard, std::string szName, bool bCreates = true)
        : m_listHeard(listHeard), m_szName(std::move(szName)), m_bCreates(bCreates) {}

private:
    void OnAttach(CUIBase*) override { Note("attach"); }
    bool OnCreate(const engine::Any&) override { return m_bCreates; }
    void OnRelease() override { Note("release"); }
    // The payload goes into the entry, so a test can tell which Switch call reached the page. A
    // payload that holds no int is noted as 0.
    void OnShow(const engine::Any& obj) override { Note("show " + std::to_string(obj.GetOr(0))); }
    void OnHide(const engine::Any&) override { Note("hide"); }
    bool OnLoadWidget(const engine::Any&) override { return true; }
    void Note(const std::string& szStep) { m_listHeard.push_back(m_szName + " " + szStep); }

    std::vector<std::string>& m_listHeard;
    std::string m_szName;
    bool m_bCreates;
};

class Operate : public GameTest {
protected:
    engine::Owned<CUIBase> pHost = engine::MakeOwned<CUIBase>(eUIWnd::UI_Game_Pay);
    CUIOperateSet<ePage> pages;
    std::vector<std::string> listHeard;
};

TEST_F(Operate, TheHostShowsOnePageAtATimeAndReleasesThemAll) {
    ASSERT_TRUE(pages.Create(ePage::Diamonds, engine::MakeOwned<CPage>(listHeard, "diamonds")));
    ASSERT_TRUE(pages.Create(ePage::Packages, engine::MakeOwned<CPage>(listHeard, "packages")));
    pages.LoadWidget(pHost.Get());
    CUIOperate* pDiamonds = pages.Find(ePage::Diamonds);
    EXPECT_EQ(pDiamonds->GetOwner(), pHost.Get());

    pages.Switch(ePage::Diamonds, 5);
    // Diamonds is already the current page, so this call must leave no entry: the expected list
    // holds "show 5" and no 6.
    pages.Switch(ePage::Diamonds, 6);
    pages.Switch(ePage::Packages, 7);
    pages.HideCurrent();
    pages.Release();
    EXPECT_THAT(listHeard,
                testing::ElementsAre("diamonds attach", "packages attach", "diamonds show 5", "diamonds hide",
                                     "packages show 7", "packages hide", "diamonds release", "packages release"));
    // The page is still reachable after Release, which clears its owner and does not destroy it.
    EXPECT_EQ(pDiamonds->GetOwner(), nullptr);
}

TEST_F(Operate, APageThatRefusesToBeCreatedFailsTheHost) {
    EXPECT_FALSE(pages.Create(ePage::Packages, engine::MakeOwned<CPage>(listHeard, "packages", false)));
}

}  // namespace
