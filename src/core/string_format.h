#pragma once

#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"

/// The rich-text openings of the game's text colours. They are made for light panels, with variants for dark ones.
struct DTextColor {
    static constexpr std::string_view szFormatBlue = "<color=#06457B>";
    static constexpr std::string_view szFormatRed = "<color=#A50000>";
    static constexpr std::string_view szFormatGreen = "<color=#20675A>";
    static constexpr std::string_view szFormatYellow = "<color=#DF3F00>";
    static constexpr std::string_view szFormatGray = "<color=#9795a2>";
    static constexpr std::string_view szFormatBlue_BlackPanel = "<color=#87D3FF>";
    static constexpr std::string_view szFormatRed_BlackPanel = "<color=#FF7FA0>";
    static constexpr std::string_view szFormatGreen_BlackPanel = "<color=#BAFE8C>";
    static constexpr std::string_view szFormatYellow_BlackPanel = "<color=#FFF764>";
};

/// The markup of the game's texts, and the small text forms that windows share. It keeps no state.
class CStringFormat {
public:
    static constexpr std::string_view szParam = "<P>";
    static constexpr std::string_view szLine = "<R>";
    static constexpr std::string_view szBlue = "<CB>";
    static constexpr std::string_view szRed = "<CR>";
    static constexpr std::string_view szGreen = "<CG>";
    static constexpr std::string_view szYellow = "<CY>";
    static constexpr std::string_view szGray = "<CGY>";
    static constexpr std::string_view szColorEnd = "<CEND>";

    /// Turns parameters into "{0}", "{1}"..., line tokens into line feeds and colour tokens into rich-text tags.
    static std::string GetStringAfterReplace(std::string_view szReplace);
    static std::string GetStringChangeColorOnBlackPanel(std::string_view szReplace);
    /// Makes every space a no-break space.
    static std::string RemoveSpaceN(std::string_view szReplace);

    /// "01:02:05"; the hours are not capped.
    static std::string GetTimeWithMath_HMS(int nSecond);
    /// "62:05"; the minutes are not capped.
    static std::string GetTimeWithMath_MS(int nSecond);

    /// Reads "1=5+2=7", up to the first pair that makes no sense.
    static engine::OrderedMap<int, int> ConvertDoudleKeyPair2IntDic(std::string_view szDoubleKeyPair, char c1 = '+',
                                                                    char c2 = '=');
    static std::string ConvertIntDic2DoudleKeyPair(const engine::OrderedMap<int, int>& dicSource, char c1 = '+',
                                                   char c2 = '=');
};
