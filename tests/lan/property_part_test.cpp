/*
 * Checks how an entity's property values are read, combined and written back to the player's saved
 * set. Each test spawns an entity from inline YAML whose custom id decides whether it is tied to
 * that set: kPlayer is, 0 is not. The saved set has to be in the property system before an entity
 * syncs from it, and it is read back from there afterwards to see which writes got through.
 */
#include "lan/entities/property_part.h"
#include "combat/properties/property_system.h"
#include "core/client_global.h"
#include "core/game_system.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/log_watch.h"

namespace {

using enum ePropValueType;
using LAN::CLanPropertyPart;

/// A networked entity that no network has taken up: it is nobody's other copy, so it writes into the property
/// system like the local player's own.
class LanProperties : public GameTest {
protected:
    LanProperties() { CClientGlobal::Instance().EnterGameWorld(); }

    static CLanPropertyPart& Entity(int nCustomID, std::string_view szValues = "[]") {
        // Doubled braces are fmt's escape for literal ones; the two single pairs take the id and
        // the list.
        engine::Node& node = Spawn(fmt::format(
            "{{NetIdentity: {{}}, CLanEntity: {{nCustomID: {}}}, CLanPropertyPart: {{m_listEditorValue: {}}}}}",
            nCustomID, szValues));
        return *node.Get<CLanPropertyPart>();
    }
    /// The player's saved set, holding these keys.
    static sPropertySystemData& Saved(std::initializer_list<std::pair<int, int>> listKeyValue) {
        sPropertySystemData data{.nCustomID = kPlayer};
        for (const auto& [nKey, nValue] : listKeyValue) {
            data.dicNode[nKey] = {nKey};
            data.dicNode[nKey].nPropertyValue.SetValue(Original, nValue);
        }
        Systems().propertySystem->ChangeData(data);
        // Looked up again because the local data ends with this function.
        return *Systems().propertySystem->GetDataByCustomID(kPlayer);
    }
    // The key must already be in the saved set, as at() throws for a missing one.
    static int SavedValue(int nKey, ePropValueType eType = Original) {
        return Systems().propertySystem->GetDataByCustomID(kPlayer)->dicNode.at(nKey).nPropertyValue.GetValue(eType);
    }
};

TEST_F(LanProperties, StartFromTheTemplateAndGiveTheDefaultForAMissingKeyButNeverAMaximumBelowOne) {
    CLanPropertyPart& part = Entity(0,
                                    "[{nKey: 101, nEditorValue: 5000}, {nKey: 1, nEditorValue: 80},"
                                    " {nKey: 101, nEditorValue: 6000}]");
    EXPECT_EQ(part.GetValue(Original, 101, -1), 6000) << "a later entry of a key wins";
    EXPECT_EQ(part.GetValue(AfterCul, 1, 0), 80);
    EXPECT_EQ(part.GetValue(Original, 2, 7), 7);
    // Key 2 may end at 0, while key 1 without an entry ends at 1 below.
    EXPECT_EQ(part.GetValue(AfterCul, 2, 0), 0);
    EXPECT_EQ(part.GetValue(AfterCul, 1, 0), 80);

    CLanPropertyPart& bare = Entity(0);
    EXPECT_EQ(bare.GetValue(AfterCul, 1, 0), 1);
    EXPECT_EQ(bare.GetValue(Original, 1, 0), 0) << "only the final maximum is floored";

    // Changes add up and a set replaces: a gain of 4 + 3 = 7, raised by 50 percent, is 10.5, read
    // as the whole number 10.
    bare.ChangeValue(Gain, 301, 4);
    bare.ChangeValue(Gain, 301, 3);
    bare.SetValue(Percent, 301, 50, false);
    EXPECT_EQ(bare.GetValue(AfterCul, 301, 0), 10);

    ExpectErrorLine("AfterCul");
    // The final value is worked out from the others, so setting it is refused with an error and
    // the 10 stays.
    bare.SetValue(AfterCul, 301, 99, true);
    EXPECT_EQ(bare.GetValue(AfterCul, 301, 0), 10);
}

TEST_F(LanProperties, WriteIntoThePlayersSavedNodesOnlyWhereTheyExistAndWhenAskedTo) {
    Saved({{2, 40}, {411, 300}});
    CLanPropertyPart& part = Entity(kPlayer);

    part.SyncBySystem();
    EXPECT_EQ(part.GetValue(Original, 2, 0), 40);
    EXPECT_EQ(part.GetValue(Original, 411, 0), 300);
    EXPECT_EQ(SavedValue(2), 40) << "taking the values leaves them as they were";

    // A change writes through, 40 - 15 = 25, while a set does so only when its last argument is
    // true, so key 411 keeps its original 300. Key 999 has no saved node and gets none.
    part.ChangeValue(Original, 2, -15);
    part.SetValue(Gain, 411, 20, true);
    part.SetValue(Original, 411, 1, false);
    part.ChangeValue(Original, 999, 5);
    EXPECT_EQ(SavedValue(2), 25);
    EXPECT_EQ(SavedValue(411, Gain), 20);
    EXPECT_EQ(SavedValue(411), 300);
    EXPECT_FALSE(Systems().propertySystem->GetDataByCustomID(kPlayer)->dicNode.contains(999));

    CLanPropertyPart& transient = Entity(0);
    // Had this reached the player's set, key 2 would read 15.
    transient.ChangeValue(Original, 2, -10);
    EXPECT_EQ(SavedValue(2), 25) << "custom id 0 keeps nothing";
}

}  // namespace
