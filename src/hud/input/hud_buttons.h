#pragma once

#include <span>

#include "core/events.h"
#include "engine/scene/schema.h"

class CUIJoystick;
namespace engine {
class Animator;
class Image;
class Slider;
}  // namespace engine
class CMaterial;
class COperatePoint;

// The small behaviours on the elements of the HUD. Each decides by itself whether its element shows, and what it shows.
// Those that subscribe from creation to destruction go on hearing while their element is hidden, and so can show it
// again.

/// Hops when an item lands in the bag. It wears the task marker while a task in hand asks for something in the bag
/// to be taken in hand, since the bag is where that is done.
class CUIInputBagButton : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputBagButton>& schema);

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    /// Shows the marker exactly while a goal of an accepted task wants an item of the current character's bag in hand.
    void UpdateTaskMark();

    engine::Ref<engine::Animator> m_pAnimator;
    engine::Ref<engine::Node> m_pTaskMark;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// Opens the quick-shortcut picker at the button for that character, unless the character refuses the change now, which
/// a warning says.
void OpenChangeShortcut(int nCustomID, engine::Node& button);
/// The fast-run stick takes presses only while there is energy to run on.
void GateFastRun(CUIJoystick& joystick, bool bHasEnergy);

/// Shown while the character has weapons on the quick shortcut to change to.
class CUIInputChangeShortcut : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputChangeShortcut>& /*schema*/) {}

    /// Shows the button while the current character has anything on the quick shortcut; nothing outside a scene.
    void UpdateView();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnCreated() override;
    void OnEnabled() override { UpdateView(); }
    void OnDestroyed() override;
};

/// The fast-run stick works only while the character has energy; the mount's element shows only out of a fight.
class CUIInputFastRun : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputFastRun>& schema) {
        schema.Field("m_CUIInputMount", &CUIInputFastRun::m_CUIInputMount);
    }

    void OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) override {}

    engine::Ref<engine::Node> m_CUIInputMount;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;
};

/// The button that walks the character home, hidden in scenes that have no way home.
class CUIInputHome : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputHome>& /*schema*/) {}

    /// Fires the click-home event and starts the timed walk home through the HUD's `onBackHomeCallback`, which ends in
    /// `ExHome`; nothing more when nobody listens to it.
    void OnClickHome();
    /// The journey home has ended: the player arrives at the shelter.
    void ExHome(COperatePoint* pPoint, const engine::Any& obj);
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// Shown while a mount is chosen, with its icon and how worn it is.
class CUIInputMount : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputMount>& schema);

    /// Shows the widget with the mount's icon while a mount is chosen, and hides it while none is; nothing before
    /// `IsReady`.
    void UpdateIcon();
    /// The gauge shows the mount's durability left; empty for a mount without durability.
    void UpdateEndurance();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    engine::Ref<engine::Image> m_pImg_Icon;
    engine::Ref<engine::Slider> m_pSlider_Endurance;

protected:
    /// Whose mount is shown: the current character of the scene. The two-player game shows its own player's.
    virtual int OwnerCustomID() const;
    /// Whether the owner's records can be read yet; before that, refreshes do nothing.
    virtual bool IsReady() const;
    /// What the widget hears from its creation to its destruction.
    virtual std::span<const eMSG::EVENT> SubscribedEvents() const;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    /// The owner's mount, when one is chosen and its item exists.
    const CMaterial* OwnerMount() const;
};

/// A group of HUD elements that others can hide: it stays hidden while anyone holds a lock on it.
class CUIInputPanelVisible : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    enum class ePanelEnum { Null = 0, TopLeft = 1, TopRight = 2, DownLeft = 3, DownRight = 4, ChangeShortcut = 5 };

    static void Describe(engine::Schema<CUIInputPanelVisible>& schema) {
        schema.Field("m_ePanel", &CUIInputPanelVisible::m_ePanel);
    }

    /// One more hide lock: the group hides at once.
    void SubHideLock();
    /// Never below 0.
    void UnsubHideLock();
    /// Hidden while any lock is held, shown when none is.
    void UpdateVisible();
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// Which group of the HUD this is, as named in its template.
    ePanelEnum GetPanel() const { return m_ePanel; }
    /// The locks held now.
    int GetHideLock() const { return m_nHideLock; }

    ePanelEnum m_ePanel = ePanelEnum::Null;

private:
    void OnCreated() override;
    void OnDestroyed() override;

    int m_nHideLock = 0;
};

/// Shown while the player has workers, unless the scene hides it.
class CUIInputWorkerButton : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInputWorkerButton>& /*schema*/) {}

    /// Shown while the player has workers, unless the current scene's row hides the button.
    void CheckVisible();
    void OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) override { CheckVisible(); }

private:
    void OnCreated() override;
    void OnEnabled() override { CheckVisible(); }
    void OnDestroyed() override;
};

/// The top-right corner, which slides away while anyone asks it to.
class CUIInput_TR : public engine::Component, public BaseCore::IEventExecuteSink {
public:
    static void Describe(engine::Schema<CUIInput_TR>& /*schema*/) {}

    /// One more ask to slide away; the corner plays its hide animation from the next frame.
    void SubHide() { ++m_nSubCount; }
    /// Never below 0.
    void UnSubHide() { m_nSubCount = std::max(0, m_nSubCount - 1); }
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

    /// The asks held now; the corner shows when none is.
    int GetSubCount() const { return m_nSubCount; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    int m_nSubCount = 0;
};
