/*
 * Checks the marks that a scene carries for others to find: tagged objects, kept in a static list,
 * and spawn points, looked up by id through the scene manager. Both follow the active state of
 * their nodes, so hiding a node takes its mark away at once. Each scene is loaded with its own
 * manager, because the lookup goes through the manager's instance.
 */
#include "world/scenes/scene_marks.h"

#include "core/client_global.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

using engine::Node;

namespace {

class SceneMarks : public GameTest {
protected:
    void Load(std::string_view szChildren) {
        ProvideYaml("marked.scene",
                    fmt::format("children: {{Manager: {{CGameSceneMgr: {{nSceneID: 7}}}}, {}}}", szChildren));
        ASSERT_TRUE(engine::Scenes::Load("marked"));
    }
    static Node& Named(std::string_view szName) { return *engine::Scenes::FindNode(szName); }
    static Node* SpawnPoint(int nID) { return CGameSceneMgr::Instance()->GetSceneSpawnPoint(nID); }
};

TEST_F(SceneMarks, TheKindsOfATagAreBitsOfItsMask) {
    using enum eSceneTagObjEnum;
    EXPECT_TRUE(CSceneTagObject::IsEnum(Dog, 1));
    EXPECT_TRUE(CSceneTagObject::IsEnum(Test, 2));
    EXPECT_FALSE(CSceneTagObject::IsEnum(Dog, 2));
    // Mask 3 holds bits 1 and 2, so it accepts either kind.
    EXPECT_TRUE(CSceneTagObject::IsEnum(Test, 3));
    // A kind too large for the mask wraps round instead of failing: 33 answers to mask 1, as Dog
    // does.
    EXPECT_TRUE(CSceneTagObject::IsEnum(static_cast<eSceneTagObjEnum>(33), 1));
}

TEST_F(SceneMarks, ASpawnPointIsFoundWhileItIsShownAndTheLastOfAnIdWins) {
    Load(
        "gate: {active: false, CSceneSpawnPoint: {m_nID: 1}}, a: {CSceneSpawnPoint: {m_nID: 2}}, "
        "b: {CSceneSpawnPoint: {m_nID: 2}}, bone: {CSceneTagObject: {Tag_eSceneObj: 1}}, "
        "ball: {CSceneTagObject: {Tag_eSceneObj: 2}}");
    EXPECT_EQ(SpawnPoint(1), nullptr);
    // A node that was never shown has its components made now, and launched in the manager's next frame.
    Named("gate").SetActive(true);
    game.Step();
    EXPECT_EQ(SpawnPoint(1), &Named("gate"));

    // Two nodes share id 2, and the test does not assume which was registered last. Hiding the
    // other one must not take the id away from the winner.
    Node* pFound = SpawnPoint(2);
    ASSERT_TRUE(pFound);
    Node& other = pFound == &Named("a") ? Named("b") : Named("a");
    other.SetActive(false);
    EXPECT_EQ(SpawnPoint(2), pFound);

    EXPECT_EQ(CSceneTagObject::GetAll().size(), 2U);
    Named("bone").SetActive(false);
    ASSERT_EQ(CSceneTagObject::GetAll().size(), 1U);
    EXPECT_EQ(&CSceneTagObject::GetAll()[0]->GetNode(), &Named("ball"));
}

}  // namespace
