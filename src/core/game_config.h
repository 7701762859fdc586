#pragma once

/// The game's tuning constants: `DGameConfig::fPropertyScale`.
struct DGameConfig {
    /// Properties that stand for seconds or fractions are held multiplied by this.
    static constexpr float fPropertyScale = 1000;
    static constexpr int nGameUpdateRate = 60;
    static constexpr int nGameFixUpdateRate = 60;
    /// A cell of the proximity grid, in world units.
    static constexpr float fObserverGridWidth = 15;
    static constexpr float fObserverGridHeight = 15;
    /// The widths in degrees of the sectors, about the facing, in which the feet step sideways or lengthways.
    static constexpr float fCharacterFootAngle_LR = 90;
    static constexpr float fCharacterFootAngle_FB = 90;
    /// Small-map units for each world unit.
    static constexpr float SMALLMAP_UNIT = 7;
    static constexpr float fUISmallMap_MaxScale = 10;
    /// Seconds that going home takes.
    static constexpr float fInputBackhomeTime = 3;
    static constexpr float fCharacterPlaceRadius = 3;
    static constexpr float fCharacterThrowRadius = 8;
    static constexpr char LayerName_Player[] = "Player";
    static constexpr char LayerName_Unit[] = "Unit";
    /// Below this fraction durability is shown in the warning colour.
    static constexpr float fEnduranceLowPercent = 0.2f;

    /// The low buff applies at or below the low value, the middle one below the middle value, the high one at or above
    /// the high value.
    static constexpr int nLifeHungryLowValue = 0;
    static constexpr int nLifeHungryMiddleValue = 50000;
    static constexpr int nLifeHungryHighValue = 160000;
    static constexpr int nLifeHungryLowBuff = 5;
    static constexpr int nLifeHungryMiddleBuff = 1;
    static constexpr int nLifeHungryHighBuff = 2;
    /// The share of the usual hunger loss that a sleeper suffers.
    static constexpr float fLifeHungrySleepIndex = 0.2f;
    static constexpr int nLifeMindLowValue = 0;
    static constexpr int nLifeMindMiddleValue = 50000;
    static constexpr int nLifeMindHighValue = 160000;
    static constexpr int nLifeMindLowBuff = 6;
    static constexpr int nLifeMindMiddleBuff = 3;
    static constexpr int nLifeMindHighBuff = 4;

    /// A new game starts after one day and 14 hours.
    static constexpr int nClockSystemDefaultSecond = 136800;
    /// The hour at which the hunters are back.
    static constexpr int nHunterDailyFinishTime = 8;
};

/// The keys of the preferences.
struct DPlayerPrefs {
    static constexpr char VERSION_CLIENT_BUILD[] = "VERSION_CLIENT_BUILD";
    static constexpr char FIRST_OPEN_LAUNCH_SCENE[] = "FIRST_OPEN_LAUNCH_SCENE2";
    static constexpr char SAVE_AUTO_HOME[] = "SAVE_AUTO_HOME";
    static constexpr char LOGIN_NAME[] = "LOGIN_NAME";
    static constexpr char LOGIN_ACCEPT_AGREEMENT[] = "LOGIN_ACCEPT_AGREEMENT";
    /// The config id of the record on the gramophone; 0 for none.
    static constexpr char PHONOGRAPH_MUSICID[] = "PHONOGRAPH_MUSICID";
    static constexpr char DEAD_COUNT[] = "DEAD_COUNT";
    /// Absent until the player has chosen. At 1 creatures have four fifths of their hit points.
    static constexpr char GAME_DIFFICULTY[] = "GAME_DIFFICULTY";
    static constexpr char UPGRADEID[] = "UPGRADEID";
    static constexpr char UPGRADETITLE[] = "UPGRADETITLE";
    static constexpr char UPGRADECONTENT[] = "UPGRADECONTENT";
};
