/*
 * Checks how CUIAvatar stacks the layers of several part prefabs under one root, when it keeps or
 * rebuilds them, and how highlighting changes their colours. The Portrait fixture provides small
 * prefabs; its tests pass lists of part records to UpdateView and then read the nodes by name,
 * order or address. A changed address is the sign of a rebuild. The final test feeds records from
 * the config table to three portrait widgets instead.
 */
#include "ui/widgets/avatar.h"
#include "data/tables/avatar_config.h"
#include "engine/canvas/image.h"
#include "support/game/game_test.h"
#include "ui/palette.h"

namespace {

using enum sAvatarResourceConfig::eAvatarPart;

class Portrait : public GameTest {
protected:
    Portrait() {
        ProvideYaml("test_body.prefab", R"(
children:
  body_1: {size: [300, 200], Image: {color: "#4060a0"}}
  Neck: {at: [0, 120], CHalfBodyPartPoint: {ePart: Tou}}
)");
        ProvideYaml(
            "test_head.prefab",
            "at: [500, 500]\nchildren: {hair_5: {size: [120, 60], Image: {}}, head_2: {size: [100, 100], Image: {}}}");
        ProvideYaml("test_beard.prefab",
                    "children: {beard_3: {size: [60, 30], Image: {color: \"#ffffff80\"}}, shadow: {Image: {}}}");
        ProvideYaml("test_pack.prefab", "children: {pack_9: {Image: {}}}");
        pAvatar = Spawn(R"(
from: ui/window
children:
  Portrait:
    size: [400, 480]
    CUIAvatar: {m_pRoot: Parts}
    children:
      Parts: {anchors: [0, 0, 1, 1]}
)")
                      .Find<CUIAvatar>("Portrait");
    }

    static ConfigPtr<sAvatarResourceConfig> Part(int nId, sAvatarResourceConfig::eAvatarPart ePart, std::string szRes) {
        auto pResource = std::make_shared<sAvatarResourceConfig>();
        pResource->nId = nId;
        pResource->ePart = ePart;
        pResource->szRes_HalfBody = std::move(szRes);
        return pResource;
    }

    // Names come back in sibling order, so the result also shows the stacking. Neck has no Image
    // and is therefore left out.
    std::vector<std::string> Layers() const {
        std::vector<std::string> listName;
        for (const auto* pLayer : pAvatar->m_pRoot->Children()) {
            if (!pLayer->Children().empty() || !pLayer->Get<engine::Image>()) continue;  // the emptied parts
            listName.push_back(pLayer->Name());
        }
        return listName;
    }
    engine::Node* Layer(std::string_view szName) const { return pAvatar->m_pRoot->Find(szName); }

    CUIAvatar* pAvatar = nullptr;
    // Member initialisers run before the constructor body, so these records hold just prefab
    // names; the prefabs are provided afterwards, before any UpdateView.
    const CUIAvatar::ResourceList listFace{Part(1, ShenTi, "test_body.prefab"), Part(2, Tou, "test_head.prefab"),
                                           Part(3, BanShen_HuZi, "test_beard.prefab")};
};

TEST_F(Portrait, InterleavesTheLayersOfAllPartsByTheirNumbers) {
    pAvatar->UpdateView(listFace);
    // Layers of all parts are ordered together by the number in their names: head_2 and hair_5
    // share a prefab, yet beard_3 lands between them. The shadow has no number and comes first.
    EXPECT_THAT(Layers(), testing::ElementsAre("shadow", "body_1", "head_2", "beard_3", "hair_5"));
    const engine::Vec3 vNeck = pAvatar->m_pRoot->Find("Neck")->Position();
    // The head prefab puts its root at 500, 500, an offset that must not survive once the head is
    // attached to Neck.
    EXPECT_NEAR(Layer("hair_5")->Position().y, vNeck.y, 0.01f) << "the head sits on its anchor";
}

TEST_F(Portrait, BuildsAgainOnlyWhenThePartsDiffer) {
    pAvatar->UpdateView(listFace);
    const engine::Node* pHair = Layer("hair_5");
    // True while the hair node keeps its address. pHair is compared but not dereferenced, since a
    // rebuild may have destroyed the node.
    const auto same = [&](const CUIAvatar::ResourceList& list) {
        pAvatar->UpdateView(list);
        return Layer("hair_5") == pHair;
    };
    EXPECT_TRUE(same(listFace));
    EXPECT_TRUE(same({listFace[2], listFace[0], listFace[1]})) << "another order";
    EXPECT_TRUE(same({listFace[0], listFace[1], listFace[2], Part(4, BeiBao, "test_pack.prefab")})) << "a backpack";
    EXPECT_TRUE(same({})) << "an empty list hides it";
    EXPECT_FALSE(pAvatar->m_pRoot->IsActiveSelf());
    EXPECT_TRUE(same(listFace));
    EXPECT_TRUE(pAvatar->m_pRoot->IsActiveSelf());
    // Comes last because this list forces a rebuild, after which pHair no longer stands for the
    // current hair.
    EXPECT_FALSE(same({listFace[0], listFace[1]})) << "one part less";
}

TEST_F(Portrait, AMissingPartIsTriedAgainAtTheNextCall) {
    pAvatar->UpdateView({Part(1, ShenTi, "test_body.prefab"), Part(5, Tou, "no_such_head.prefab")});
    const engine::Node* pBody = Layer("body_1");
    pAvatar->UpdateView({Part(1, ShenTi, "test_body.prefab"), Part(5, Tou, "no_such_head.prefab")});
    // Both calls name ids 1 and 5, so equal lists alone do not prevent a rebuild: the head that
    // failed to load makes the body be built again too.
    EXPECT_NE(Layer("body_1"), pBody);
}

TEST_F(Portrait, DimsTheSilentSpeakerAndKeepsEachAlpha) {
    pAvatar->UpdateView(listFace);
    pAvatar->SetHighlight(false);
    EXPECT_EQ(Layer("body_1")->Get<engine::Image>()->GetColor(), CUIDefine::sImgProp::halfbody_Black);
    pAvatar->SetHighlight(true);
    // Full highlight gives white, not the #4060a0 of the prefab; from the prefab colour just the
    // alpha is kept, as the beard shows with 0x80, or 128 / 255, about 0.502.
    EXPECT_EQ(Layer("body_1")->Get<engine::Image>()->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_NEAR(Layer("beard_3")->Get<engine::Image>()->GetColor().a, 0x80 / 255.0f, 1e-4);
}

class PortraitParts : public GameTest {};

TEST_F(PortraitParts, DrawThreePeopleFromTheTable) {
    engine::Node& window = Spawn(R"(
from: ui/window
children:
  Row:
    RowLayout: {spacing: 40}
    SizeFitter: {width: true}
    children:
      Farmer: {from: ui/widgets/portrait}
      Elder: {from: ui/widgets/portrait}
      Guard: {from: ui/widgets/portrait}
)");
    const auto show = [&](std::string_view szWho, std::initializer_list<int> listID) {
        CUIAvatar::ResourceList listPart;
        for (const int nID : listID) listPart.push_back(FindConfig<sAvatarResourceConfig>(nID));
        // A failed ASSERT returns from this lambda alone, so UpdateView is skipped for that person
        // while the test goes on with the next.
        ASSERT_THAT(listPart, testing::Each(testing::NotNull()));
        window.Find<CUIAvatar>(szWho)->UpdateView(listPart);
    };
    show("Farmer", {102, 112, 121, 131, 141, 154, 162});
    show("Elder", {101, 111, 122, 131, 142, 152});
    show("Guard", {103, 113, 122, 132, 143, 155, 161});
    window.Find<CUIAvatar>("Elder")->SetHighlight(false);
    game.Step();
    game.Screenshot("widgets/portraits");
    std::vector<std::string> listLayer;
    for (const auto* pLayer : window.Find("Guard")->Find("Parts")->Children()) {
        if (pLayer->Get<engine::Image>()) listLayer.push_back(pLayer->Name());
    }
    EXPECT_THAT(listLayer,
                testing::ElementsAre("weapon_1", "body_3", "face_4", "eyes_5", "features_6", "beard_7", "hair_8"));
}

}  // namespace
