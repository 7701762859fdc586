#pragma once

#include <list>
#include <string>
#include <string_view>

#include "core/events.h"
#include "engine/scene/component.h"
#include "ui/ui_base.h"

class CUIInputDropTipsPanel;

/// One line of the drop stack: the material's icon, its name and the count. As it leaves, its icon flies to the bag.
class CUIDropTipsItem : public engine::Component {
public:
    static constexpr float kShowSeconds = 3;
    static constexpr float kLeaveSeconds = 2;

    static void Describe(engine::Schema<CUIDropTipsItem>& /*schema*/) {}

    void SetOwner(CUIInputDropTipsPanel* pOwner) { m_pOwner = pOwner; }
    void SetIcon(std::string_view szIcon);
    void SetText(std::string_view szText);
    void Move2Slot(int nIndex);
    /// Starts to leave; once only.
    void Hide();
    bool IsHiding() const { return m_bHiding; }

private:
    void OnFrame() override;
    void OnDestroyed() override;

    engine::Ref<CUIInputDropTipsPanel> m_pOwner;
    float m_fTimeCount = 0;
    bool m_bHiding = false;
    std::string m_szIcon;
};

/// The stack of the latest pick-ups on the HUD, newest on top.
class CUIInputDropTipsPanel : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static constexpr float kSlotHeight = 55;

    static void Describe(engine::Schema<CUIInputDropTipsPanel>& schema);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void AddTips(std::string_view szIcon, std::string_view szText);
    void RemoveTips(CUIDropTipsItem* pItem);

    /// Newest first, with those that are leaving.
    const std::list<engine::Ref<CUIDropTipsItem>>& Items() const { return m_listItem; }

    int m_nMaxCount = 3;
    std::string m_szPrefabName = "ui_drop_tips.prefab";

private:
    void OnEnabled() override { Events::Sub(this, eMSG::ShowTips_Drop); }
    void OnDisabled() override { Events::UnSub(this, eMSG::ShowTips_Drop); }

    CUIDropTipsItem* CreateItem();

    std::list<engine::Ref<CUIDropTipsItem>> m_listItem;
};

/// One icon on its way to the bag. It is working while it is shown.
class CUIFlyMaterialItem : public engine::Component {
public:
    static void Describe(engine::Schema<CUIFlyMaterialItem>& /*schema*/) {}

    void Play(engine::Vec2 v2StartAnchorPos, engine::Vec3 v3EndWorldPos);
    bool IsWorking() const { return GetNode().IsActiveSelf(); }
    void SetIcon(std::string_view szIcon);

private:
    void Arrive();
};

/// Flies the icons of picked-up materials to the bag button, which then jumps.
class CUI_Game_FlyMaterialToBag : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_FlyMaterialToBag;
    CUI_Game_FlyMaterialToBag() : CUIBase(kID) {}

    /// The start is where a node of a screen canvas is: in pixels.
    void Play(std::string_view szIcon, engine::Vec3 v3StartWorldPos);
    CUIFlyMaterialItem* GetItem();

    const std::vector<engine::Ref<CUIFlyMaterialItem>>& Pool() const { return m_listItem; }

private:
    void OnRelease() override;

    std::vector<engine::Ref<CUIFlyMaterialItem>> m_listItem;
};
