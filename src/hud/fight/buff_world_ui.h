#pragma once

#include <string_view>
#include <vector>

#include "core/clock_listeners.h"
#include "core/mono_launch.h"
#include "engine/base/ordered_map.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/schema.h"

class CBuffPart;
namespace engine {
class Image;
}

/// One slot of a buff bar: the buff's icon over a fill that drains with the time left, and the stack as a digit.
class CBuffWorldUIItem : public engine::Component {
public:
    static void Describe(engine::Schema<CBuffWorldUIItem>& schema);

    /// A fill time of 0 keeps the fill where it is put; otherwise it drains to empty in that many game seconds.
    void Refresh(std::string_view szIcon, float fFillAmount, float fFillTime, engine::Color pColorBG,
                 engine::Color pColorFG, int nNum);
    /// Pops the icon in from nothing.
    void PlayAnimation();

    engine::Ref<engine::Image> pImg_Icon;
    engine::Ref<engine::Image> pImg_BG;
    engine::Ref<engine::Image> pImg_FG;
    engine::Ref<engine::Image> pImg_Num;
};

/// The row of buffs over an entity. For its first second it rides inside the entity; then the fight UI service keeps
/// it over the entity on a canvas of its own.
class CBuffWorldUI : public CLaunched<eMonoLaunchPriority::Last>, public IClockChangeHandler {
public:
    static void Describe(engine::Schema<CBuffWorldUI>& schema);

    /// Throws away every slot and makes one for each shown buff of the entity's buff part, then draws them.
    void InitializedView();
    /// The slots of the listed buffs pop their icons in.
    void UpdateView(const std::vector<int>* listPlayAnim = nullptr);
    /// Adds a slot for a shown buff that has none, and pops its icon in; hidden buffs get no slot.
    void OnBuffAddOrReset(int nID);
    /// Destroys that buff's slot; nothing without one.
    void OnBuffRemove(int nID);
    void OnClockChange(int nClockID, int nOldGameTimeSecond, int nNewGameTimeSecond) override;
    /// Hands the bar to the fight UI service, which keeps it over the entity from then on; once only.
    void InvokeAddBuffPanel();

    /// The fill's backing colour of a bad or a good buff.
    static engine::Color GetColorBG(bool bBad);
    /// The fill's colour of a bad or a good buff.
    static engine::Color GetColorFG(bool bBad);

    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override;

    /// The slots shown, by buff id.
    const engine::OrderedMap<int, engine::Ref<CBuffWorldUIItem>>& Items() const { return m_dicItem; }
    /// Whether the bar has gone over to the fight UI service.
    bool IsMovedToPanel() const { return m_bMovetoPanel; }

    engine::Ref<CBuffWorldUIItem> m_pTemplate;
    engine::Ref<CBuffPart> m_pBuffPart;
    /// Its listening to the buff part, from the launch's activation to its shut-down.
    engine::Subscriptions m_subscriptions;

private:
    void OnSubscribed() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void AddItem(int nID);
    /// Tells the fight UI service, once the bar is with it, whether the bar has come to show buffs or has none left.
    void TellWhetherShowing();
    /// Clock changes, and the hand-over a second later unless it has been made.
    void StartShowing();

    bool m_bInitialized = false;
    bool m_bMovetoPanel = false;
    /// What the service was last told: a bar handed over is taken to show buffs.
    bool m_bToldShowing = true;
    engine::OrderedMap<int, engine::Ref<CBuffWorldUIItem>> m_dicItem;
};
