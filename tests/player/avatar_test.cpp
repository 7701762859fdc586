/*
 * Checks how worn items change the parts a figure is drawn with, from table rows to sprites on
 * nodes. The avatar system starts from the parts of an avatar row and lets equipment replace those
 * of the same kind; a doll asks for the resulting list through a callback and puts the sprites on
 * its child nodes. The fixture adds rows of its own, so its expected ids and sprites can be traced
 * in the tables it writes. A last test dresses the game's own hero without those rows.
 */
#include "player/avatar/avatar_part.h"

#include "core/client_global.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/avatar/avatar_system.h"
#include "player/avatar/half_body_edit.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "support/log_watch.h"
#include "ui/widgets/avatar.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kCharacter = 77;    ///< A character row of the test's own, dressed as avatar 901.
constexpr int kUnit = 78;         ///< A unit of avatar 901 that holds the spear 9921 by default.
constexpr int kHat = 9911;        ///< Puts head 9013 on.
constexpr int kCoat = 9912;       ///< Puts body 9014 on.
constexpr int kApron = 9913;      ///< Puts body 9015 on.
constexpr int kTestSpear = 9921;  ///< Puts body 9016 on, from the hand.

/// The game world with an avatar of a head, a body and a pack, clothes that change them, and a doll to dress.
class Avatars : public GameTest {
protected:
    Avatars() {
        game.ArriveHome();
        // AvatarPart 11 is the head, 12 the body and 13 the pack. The scene columns go to the
        // part's nodes in order, and the gaps matter: body 9012 has columns 1, 2 and 5, while 9015
        // has just 1 and 2.
        AddTableRows(eGameConfigType::AvatarResource, R"(
            Id,AvatarPart,Res_HalfBody,Res_Scene_1,Res_Scene_2,Res_Scene_3,Res_Scene_4,Res_Scene_5
            #
            #
            9011,11,,tree_pine.png
            9012,12,,tree_pine.png,tree_pine.png,,,tree_pine.png
            9010,13,,tree_pine.png,tree_pine.png
            9013,11,,rock_mossy.png
            9014,12,,rock_mossy.png,rock_mossy.png,,,rock_mossy.png
            9015,12,,house_tiled.png,house_tiled.png,,,
            9016,12,,house_tiled.png,,,,house_tiled.png)");
        // The parts come back in the order of these columns, head, body, pack, which the lists
        // expected in the tests follow.
        AddTableRows(eGameConfigType::Avatar, "Id,ScaleIndex,Res_11,Res_12,Res_13\n#\n#\n901,1.25,9011,9012,9010");
        AddTableRows(eGameConfigType::Character, "Id,AvatarID\n#\n#\n77,901");
        AddTableRows(eGameConfigType::Unit, "Id,AvatarID,Class\n#\n#\n78,901,2");
        AddTableRows(eGameConfigType::Materiel, R"(
            Id,Name_Text,Class,Type
            #
            #
            9911,帽子,2,1
            9912,外套,2,1
            9913,围裙,2,1
            9921,长矛,2,1)");
        // Coat and apron share EquipPart 2 and both bring a body. The spear brings a body too, but
        // from the hand's part 5.
        AddTableRows(eGameConfigType::Equipment, R"(
            Id,EquipPart,AvatarResourceID
            #
            #
            9911,1,9013
            9912,2,9014
            9913,2,9015
            9921,5,9016)");
        // Ties the spear to unit 78 by its CustomID, so the unit holds it without having been
        // given one.
        AddTableRows(eGameConfigType::DefaultWeapon, "CustomID,Equipment_5\n#\n#\n78,9921");
    }

    static IAvatarSystem& avatars() { return *Systems().avatarSystem; }

    static CMaterial* Wear(int nConfigID) {
        auto& containers = *Systems().containerSystem;
        containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nConfigID, 1, false);
        // Takes the last match in the bag. The pointer is handed back so that a test can take the
        // item off again by its UID.
        CMaterial* pItem = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nConfigID).back();
        Systems().equipmentSystem->EquipEquipment(pItem->UID(), kPlayer, kPlayer);
        return pItem;
    }

    // Keeps the order of the list, so a comparison checks the order of the parts as well as their
    // ids.
    static std::vector<int> Ids(const IAvatarSystem::ResourceList& list) {
        std::vector<int> listID;
        for (const auto& pResource : list) listID.push_back(pResource->nId);
        return listID;
    }

    /// A doll with every node of the head, the first five of the body and the pack, each showing a stump.
    static engine::Node& Doll() {
        // The stump is a sprite that no row uses, so a node still showing it has not been dressed.
        std::string szYaml = "CAvatarPart: {}\nchildren:\n";
        for (const char* szNode : {"head", "stand_l_body", "stand_r_body", "run_l_shoulder", "run_r_shoulder",
                                   "stand_l_bigarm", "stand_bag", "run_bag"})
            szYaml += fmt::format("  {}: {{SpriteRenderer: {{sprite: tree_stump.png}}}}\n", szNode);
        return Spawn(szYaml);
    }
    static std::string SpriteOn(engine::Node& doll, std::string_view szNode) {
        const auto& pSprite = doll.Find(szNode)->Get<engine::SpriteRenderer>()->GetSprite();
        // A renderer without a sprite gives an empty key instead of a null access.
        return pSprite ? pSprite->key : "";
    }
};

TEST_F(Avatars, ClothesCoverTheAvatarAndTheLaterOfTwoOnOnePartWins) {
    EXPECT_THAT(Ids(avatars().GetAvatarRes_Character(kPlayer, kCharacter)), ElementsAre(9011, 9012, 9010));

    const CMaterial* pHat = Wear(kHat);
    Wear(kCoat);
    Wear(kApron);
    // The hat replaces 9011 with 9013. Coat and apron both aim at the body, and the apron's 9015
    // stands because it was put on last. Nothing covers the pack, so 9010 stays.
    EXPECT_THAT(Ids(avatars().GetAvatarRes_Character(kPlayer, kCharacter)), ElementsAre(9013, 9015, 9010));

    Systems().equipmentSystem->UnEquipEquipment(pHat->UID(), kPlayer, kPlayer);
    // Taking the hat off uncovers the avatar's own head, while the apron stays on.
    EXPECT_THAT(Ids(avatars().GetAvatarRes_Character(kPlayer, kCharacter)), ElementsAre(9011, 9015, 9010));
}

TEST_F(Avatars, TheWeaponInTheHandDressesAUnitButNeverTheCharacter) {
    Wear(kTestSpear);
    // The spear is in the character's hand, yet his body is still 9012 and not 9016.
    EXPECT_THAT(Ids(avatars().GetAvatarRes_Character(kPlayer, kCharacter)), ElementsAre(9011, 9012, 9010));
    // The same spear gives the unit body 9016, through its default weapon row and not through what
    // the player wears.
    EXPECT_THAT(Ids(avatars().GetAvatarRes_Unit(kUnit)), ElementsAre(9011, 9016, 9010));
    EXPECT_THAT(avatars().GetAvatarRes_Unit(0), IsEmpty());
    // The base list is the plain avatar row, untouched by the equipment.
    EXPECT_THAT(Ids(avatars().GetAvatarRes_Base(901)), ElementsAre(9011, 9012, 9010));
}

TEST_F(Avatars, MissingRowsGiveNoPartsAndAScaleOfOne) {
    EXPECT_FLOAT_EQ(avatars().GetAvatarScale_Character(kCharacter), 1.25f);
    EXPECT_FLOAT_EQ(avatars().GetAvatarScale_Unit(kUnit), 1.25f);
    EXPECT_FLOAT_EQ(avatars().GetAvatarScale_Base(901), 1.25f);
    // 4242 is in none of the rows added here. A scale of 1 leaves the figure's size as it is, so
    // callers need no special case.
    EXPECT_FLOAT_EQ(avatars().GetAvatarScale_Character(4242), 1);
    EXPECT_FLOAT_EQ(avatars().GetAvatarScale_Base(4242), 1);
    EXPECT_THAT(avatars().GetAvatarRes_Character(kPlayer, 4242), IsEmpty());
    EXPECT_THAT(avatars().GetAvatarRes_Base(4242), IsEmpty());
}

TEST_F(Avatars, TheDollIsDressedAtTheStartAndWhenShownAgainAndKeepsWhatAListLeavesEmpty) {
    engine::Node& doll = Doll();
    auto* pPart = doll.Get<CAvatarPart>();
    int nAsked = 0;
    // The callback is handed over with its owner, and the counter shows when the doll asks for a
    // list.
    pPart->SetMethodGetAvatarResourceList({pPart, [&] {
                                               ++nAsked;
                                               return avatars().GetAvatarRes_Character(kPlayer, kCharacter);
                                           }});
    game.Step(2);
    // Two steps but one question: the doll asks at its start, not in every step.
    EXPECT_EQ(nAsked, 1);
    EXPECT_EQ(SpriteOn(doll, "head"), "tree_pine.png");
    EXPECT_EQ(SpriteOn(doll, "stand_r_body"), "tree_pine.png");
    EXPECT_EQ(SpriteOn(doll, "run_l_shoulder"), "tree_stump.png");  // the body's third column is empty
    EXPECT_EQ(SpriteOn(doll, "stand_l_bigarm"), "tree_pine.png");
    EXPECT_EQ(SpriteOn(doll, "run_bag"), "tree_pine.png");

    Wear(kHat);
    Wear(kApron);
    // Changing clothes does not by itself make this doll ask again; being hidden and shown raises
    // the count from 1 to 2.
    doll.SetActive(false);
    doll.SetActive(true);
    EXPECT_EQ(nAsked, 2);
    EXPECT_EQ(SpriteOn(doll, "head"), "rock_mossy.png");
    EXPECT_EQ(SpriteOn(doll, "stand_l_body"), "house_tiled.png");
    // The apron's fifth column is empty, so the arm keeps the pine of body 9012. It is not
    // cleared, nor set back to the stump.
    EXPECT_EQ(SpriteOn(doll, "stand_l_bigarm"), "tree_pine.png");

    // The scale goes to width and height; depth stays 1.
    pPart->SetScale(1.5f);
    EXPECT_EQ(doll.LocalScale(), engine::Vec3(1.5f, 1.5f, 1));
}

TEST_F(Avatars, TheEditorShowsTheFirstAvatarOnTheDollAndOnThePortrait) {
    // Has to be announced before the spawn, because this editor has no portrait and logs the error
    // while it starts.
    ExpectErrorLine("未找到UI节点");
    engine::Node& bare = Spawn("CHalfBodyEdit: {szEnum: '3,7,x,9'}\nchildren: {Doll: {CAvatarPart: {}}}");
    const auto* pBare = bare.Get<CHalfBodyEdit>();
    // Reading stops at the first entry that is no number: 3 and 7 are kept, and the 9 after the x
    // is lost as well.
    EXPECT_THAT(pBare->listEnum(), ElementsAre(3, 7));
    // The first row is taken from the loaded table instead of being written down, so the check
    // holds when the table changes.
    const int nFirst = Table<CAvatarConfigLoader>().GetAllConfig().front()->nId;
    EXPECT_EQ(pBare->nConfigID, nFirst);

    engine::Node& edit = Spawn(R"(
        CHalfBodyEdit: {}
        children:
          Portrait: {from: ui/widgets/portrait}
          Doll: {CAvatarPart: {}, children: {head: {SpriteRenderer: {sprite: tree_stump.png}}}})");
    auto* pEdit = edit.Get<CHalfBodyEdit>();
    // Setting the id alone changes nothing on the doll; the load call applies it.
    pEdit->nConfigID = 901;
    pEdit->LoadAvatarByConfigID();
    EXPECT_THAT(Ids(pEdit->GetResMethod()), ElementsAre(9011, 9012, 9010));
    // 1.25 is the ScaleIndex of row 901, so loading sets the size along with the sprites.
    EXPECT_EQ(edit.Find("Doll")->LocalScale().x, 1.25f);
    EXPECT_EQ(edit.Find("head")->Get<engine::SpriteRenderer>()->GetSprite()->key, "tree_pine.png");
}

}  // namespace

namespace {

// Works on the shipped tables and the real player node, so a change to the rows or sprites of
// these three items shows up here.
TEST(AheDressed, ClothesChangeHisFigureAndTakingThemOffGivesHimBackHisOwn) {
    Game game;
    game.ArriveHome();
    engine::Node& hero = *engine::Scenes::FindNode("Player");
    const auto sprite = [&](std::string_view szNode) {
        return hero.Find(szNode)->Get<engine::SpriteRenderer>()->GetSprite()->key;
    };
    EXPECT_EQ(sprite("head"), "player_head.png");
    auto& containers = *Systems().containerSystem;
    std::vector<CMaterial*> listWorn;
    // The three items cover different parts, so none pushes another off and all stay worn
    // together.
    for (const int nItem : {2001, 2102, 2401}) {
        containers.AddMaterialToContainer(1, eContainerTypeEnum::Bag, nItem, 1, false);
        listWorn.push_back(containers.GetMaterielByConfigID(1, eContainerTypeEnum::Bag, nItem).back());
        Systems().equipmentSystem->EquipEquipment(listWorn.back()->UID(), 1, 1);
    }
    // No step and no hiding comes in between: unlike the doll above, the hero is dressed anew by
    // the change of equipment itself.
    EXPECT_EQ(sprite("head"), "doll_hat_straw.png");
    EXPECT_EQ(sprite("stand_r_body"), "doll_leather_half.png");
    EXPECT_EQ(sprite("stand_r_smallarm"), "doll_leather_lower.png");
    EXPECT_EQ(sprite("stand_bag"), "doll_backpack.png");
    // The sprites are already set; the steps come before the picture is taken.
    game.Step(2);
    game.Screenshot("player/dressed");

    for (const CMaterial* pItem : listWorn) Systems().equipmentSystem->UnEquipEquipment(pItem->UID(), 1, 1);
    // Each part falls back to the hero's own sprite, not to an empty one.
    EXPECT_EQ(sprite("head"), "player_head.png");
    EXPECT_EQ(sprite("stand_l_body"), "player_body_half.png");
    EXPECT_EQ(sprite("stand_bag"), "player_bag.png");
}

}  // namespace
