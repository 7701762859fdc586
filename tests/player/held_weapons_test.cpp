#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "combat/combat_test.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "player/framework/character_animation_part.h"
#include "support/game/tutorials.h"
#include "ui/layouts.h"
#include "world/game_scene_mgr.h"

namespace {

using E = eCharacterAnimationEnum;
using ePart = sEquipmentConfig::eEquipPart;

/// The attack behaviours of the equipment table: a sector strike, one shot, a fan of five or three, and rapid fire.
constexpr int kAttackBehaviors[] = {3, 4, 9, 14, 15};
constexpr int kFirstHeroID = 5001;
constexpr int kColumns = 5;
// Room for each figure, its weapon and its name, in world units: five columns fill the screen at play scale.
constexpr float kSpacingX = 2.8f;
constexpr float kSpacingY = 2.0f;

/// Every item of the tables that is fought with from the hand and names a model for it, in table order.
std::vector<ConfigPtr<sEquipmentConfig>> HandWeapons() {
    std::vector<ConfigPtr<sEquipmentConfig>> listWeapon;
    for (const auto& pConfig : Table<CEquipmentConfigLoader>().GetAllConfig()) {
        if (pConfig->ePart != ePart::Shortcut || pConfig->szPrefabName.empty()) continue;
        if (std::ranges::count(kAttackBehaviors, pConfig->nBindBehaviorID) == 0) continue;
        listWeapon.push_back(pConfig);
    }
    return listWeapon;
}

/// The pictures drawn by a node and its children, whether shown or not.
std::multiset<std::string> PicturesOf(const engine::Node& node) {
    std::multiset<std::string> setKey;
    for (const auto* pSprite : node.GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
        if (pSprite->GetSprite()) setKey.insert(pSprite->GetSprite()->key);
    }
    return setKey;
}

/// Ahe, as the game builds him, on a meadow: one figure of him for each weapon, each with a custom id of its own so
/// that each wears its own.
class HeldWeapons : public CombatTest {
protected:
    HeldWeapons() : listWeapon(HandWeapons()) {
        const auto nRows = static_cast<int>(listWeapon.size() + kColumns - 1) / kColumns;
        std::string szChildren = fmt::format(
            "Meadow: {{from: ground/meadow, SpriteRenderer: {{size: [{0}, {1}]}}, ScatterRenderer: {{size: [{0}, "
            "{1}]}}}}\nCamera: {{at: [0, 0, -10], Camera: {{size: {2}}}}}\n",
            kColumns * kSpacingX + 2, nRows * kSpacingY + 2, nRows * kSpacingY / 2);
        for (std::size_t i = 0; i < listWeapon.size(); ++i) {
            const float fX = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kSpacingX - 0.5f;
            const float fY = (static_cast<float>(nRows - 1) / 2 - static_cast<float>(i / kColumns)) * kSpacingY + 0.3f;
            szChildren += fmt::format(
                "Hero{0}: {{from: characters/player, at: [{1}, {2}], CEntity: {{nCustomID: {3}}}, children: {{Upright: "
                "{{active: false}}}}}}\n",
                i, fX, fY, kFirstHeroID + i);
            szChildren += fmt::format(
                "Name{0}: {{at: [{1}, {2}], WorldText: {{text: \"{3}\", size: 0.22, color: \"#2b2118\", sortingLayer: "
                "UI, order: 40}}}}\n",
                i, fX + 0.5f, fY - 0.75f, listWeapon[i]->szStringName);
        }
        // A first weapon in the hand would bring up the guide, which pauses the game.
        SkipTutorials();
        game.ResizeScreen(1920, 1080);
        LoadArena(szChildren);
        game.Step(2);
    }

    static engine::Node& Hero(std::size_t i) { return Named(fmt::format("Hero{}", i)); }
    static CCharacterAnimationPart& BodyOf(std::size_t i) {
        return *Hero(i).Find("Body")->Get<CCharacterAnimationPart>();
    }
    /// Puts the item into the hand of that figure.
    static void Arm(std::size_t i, int nItemID) {
        const int nHeroID = kFirstHeroID + static_cast<int>(i);
        Systems().containerSystem->AddMaterialToContainer(nHeroID, eContainerTypeEnum::Bag, nItemID, 1, true);
        const CMaterial* pItem =
            Systems().containerSystem->GetMaterielByConfigID(nHeroID, eContainerTypeEnum::Bag, nItemID).front();
        Systems().equipmentSystem->EquipEquipment(pItem->UID(), nHeroID, nHeroID);
    }
    /// The sheet shows the figures alone, without the HUD that the first of them opens.
    void Shoot(const std::string& szName) {
        if (CLayoutMgr* pLayouts = CLayoutMgr::Existing()) pLayouts->GetCanvasRoot().SetActive(false);
        game.Screenshot(szName);
    }
    void ArmEveryone() {
        for (std::size_t i = 0; i < listWeapon.size(); ++i) Arm(i, listWeapon[i]->nID);
        game.Step();
    }
    /// The model in the right hand of that figure, when it holds exactly one.
    static const engine::Node* InHand(std::size_t i) {
        const engine::Node* pBone = Hero(i).Find("Bone_Weapon");
        if (!pBone) return nullptr;
        std::vector<const engine::Node*> listHeld;
        for (const engine::Node* pChild : pBone->Children()) {
            if (!pChild->IsDoomed()) listHeld.push_back(pChild);
        }
        return listHeld.size() == 1 ? listHeld.front() : nullptr;
    }

    std::vector<ConfigPtr<sEquipmentConfig>> listWeapon;
};

TEST_F(HeldWeapons, EachWeaponOfTheTablesHangsInTheRightHandAsItsOwnModel) {
    ASSERT_GE(listWeapon.size(), 15u);
    ArmEveryone();

    std::set<std::multiset<std::string>> setLooks;
    for (std::size_t i = 0; i < listWeapon.size(); ++i) {
        const std::string& szPrefab = listWeapon[i]->szPrefabName;
        const engine::Node* pModel = InHand(i);
        ASSERT_TRUE(pModel) << szPrefab << " is not in the hand";
        const engine::Node* pTemplate = engine::LoadTemplate(szPrefab);
        ASSERT_TRUE(pTemplate) << szPrefab;
        const auto setPicture = PicturesOf(*pModel);
        EXPECT_FALSE(setPicture.empty()) << szPrefab << " draws nothing";
        EXPECT_EQ(setPicture, PicturesOf(*pTemplate)) << szPrefab << " is not the model in the hand";
        EXPECT_TRUE(pModel->IsActiveInHierarchy()) << szPrefab;
        setLooks.insert(setPicture);
    }
    // Two rows name the same cudgel; every other weapon looks like no other.
    std::set<std::string> setPrefab;
    for (const auto& pWeapon : listWeapon) setPrefab.insert(pWeapon->szPrefabName);
    EXPECT_EQ(setLooks.size(), setPrefab.size());
}

TEST_F(HeldWeapons, TheModelLeavesTheHandWhileTheHandsWorkAndOnceTheWeaponIsPutAway) {
    Arm(0, listWeapon.front()->nID);
    game.Step();
    ASSERT_TRUE(InHand(0));

    BodyOf(0).PlayAnimation(E::caozuo_0, 1);
    EXPECT_FALSE(BodyOf(0).GetWeapon());
    BodyOf(0).PlayAnimation(E::zhanli, 1);
    EXPECT_TRUE(InHand(0));

    // Bare hands name no model: the next animation lets go of the old one.
    const CEquipment* pWorn = Systems().equipmentSystem->GetEquipmentByType(ePart::Shortcut, kFirstHeroID);
    Systems().equipmentSystem->UnEquipEquipment(pWorn->UID(), kFirstHeroID, kFirstHeroID);
    BodyOf(0).PlayAnimation(E::paobu, 1);
    EXPECT_FALSE(InHand(0));
}

// A run plays its animation in every frame; while it goes on, a weapon put away or taken up shows at once.
TEST_F(HeldWeapons, ARunThatGoesOnShowsTheWeaponPutAwayOrTakenUp) {
    Arm(0, listWeapon.front()->nID);
    game.Step();
    for (int i = 0; i < 3; ++i) BodyOf(0).PlayAnimation(E::paobu, 1);
    ASSERT_TRUE(InHand(0));

    const CEquipment* pWorn = Systems().equipmentSystem->GetEquipmentByType(ePart::Shortcut, kFirstHeroID);
    Systems().equipmentSystem->UnEquipEquipment(pWorn->UID(), kFirstHeroID, kFirstHeroID);
    BodyOf(0).PlayAnimation(E::paobu, 1);
    EXPECT_FALSE(InHand(0));

    Arm(0, listWeapon.back()->nID);
    game.Step();
    BodyOf(0).PlayAnimation(E::paobu, 1);
    EXPECT_TRUE(InHand(0));
}

// Every figure stands with its weapon, then winds up and strikes; the sheet is taken at rest and in the blow, for a
// look at how each weapon sits in the hand, which way it points and how large it is beside him.
TEST_F(HeldWeapons, ShowOnASheetAtRestAndInTheBlow) {
    ArmEveryone();
    game.Pass(0.5f);
    Shoot("player/weapons_at_rest");

    for (std::size_t i = 0; i < listWeapon.size(); ++i) BodyOf(i).PlayAnimation(E::gongji_pre, 1);
    game.Pass(1.05f);
    Shoot("player/weapons_wound_up");
    for (std::size_t i = 0; i < listWeapon.size(); ++i) BodyOf(i).PlayAnimation(E::gongji_do, 1);
    game.Pass(0.42f);
    for (std::size_t i = 0; i < listWeapon.size(); ++i) BodyOf(i).PlayAnimation(E::gongji_do, 0);
    game.Step(2);
    Shoot("player/weapons_in_the_blow");
    for (std::size_t i = 0; i < listWeapon.size(); ++i) EXPECT_TRUE(InHand(i)) << listWeapon[i]->szPrefabName;
}

}  // namespace
