/*
 * Expands the markup tokens of the game's texts into rich-text tags, and writes times and integer
 * maps as short strings, with a reader for the maps. Texts go through plain substring replacement,
 * one token after another, with no check that colours are opened and closed in pairs. Recolouring
 * for dark panels looks for the exact tags that the expansion writes, so it has to come after it.
 */
#include "core/string_format.h"

#include <fmt/core.h>

#include <initializer_list>
#include <utility>

#include "engine/base/strings.h"

namespace {

std::string ReplaceEach(std::string szText,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> listSwap) {
    // Swaps run in list order over the whole text, so a later one also sees what earlier ones put
    // in.
    for (const auto& [szFrom, szTo] : listSwap) szText = engine::ReplaceAll(szText, szFrom, szTo);
    return szText;
}

std::string NumberParameters(std::string szText) {
    constexpr auto szParam = CStringFormat::szParam;
    int nReplaceTime = 0;
    // "<P> of <P>" becomes "{0} of {1}". The search resumes where the last number went in, which
    // cannot loop because "{0}" holds no "<P>".
    for (auto nAt = szText.find(szParam); nAt != std::string::npos; nAt = szText.find(szParam, nAt)) {
        // In the format string the doubled braces print one brace each, and the inner pair takes
        // the number.
        szText.replace(nAt, szParam.size(), fmt::format("{{{}}}", nReplaceTime++));
    }
    return szText;
}

}  // namespace

std::string CStringFormat::GetStringAfterReplace(std::string_view szReplace) {
    return ReplaceEach(NumberParameters(std::string(szReplace)), {{szLine, "\n"},
                                                                  {szBlue, DTextColor::szFormatBlue},
                                                                  {szRed, DTextColor::szFormatRed},
                                                                  {szGreen, DTextColor::szFormatGreen},
                                                                  {szYellow, DTextColor::szFormatYellow},
                                                                  {szGray, DTextColor::szFormatGray},
                                                                  {szColorEnd, "</color>"}});
}

std::string CStringFormat::GetStringChangeColorOnBlackPanel(std::string_view szReplace) {
    // Gray has no dark-panel variant, so its tag passes through unchanged.
    return ReplaceEach(std::string(szReplace), {{DTextColor::szFormatBlue, DTextColor::szFormatBlue_BlackPanel},
                                                {DTextColor::szFormatRed, DTextColor::szFormatRed_BlackPanel},
                                                {DTextColor::szFormatGreen, DTextColor::szFormatGreen_BlackPanel},
                                                {DTextColor::szFormatYellow, DTextColor::szFormatYellow_BlackPanel}});
}

std::string CStringFormat::RemoveSpaceN(std::string_view szReplace) {
    return engine::ReplaceAll(szReplace, " ", "\u00A0");
}

std::string CStringFormat::GetTimeWithMath_HMS(int nSecond) {
    // 3725 seconds give 1, then 62 % 60 = 2, then 5: "01:02:05".
    return fmt::format("{:02}:{:02}:{:02}", nSecond / 3600, nSecond / 60 % 60, nSecond % 60);
}

std::string CStringFormat::GetTimeWithMath_MS(int nSecond) {
    return fmt::format("{:02}:{:02}", nSecond / 60, nSecond % 60);
}

engine::OrderedMap<int, int> CStringFormat::ConvertDoudleKeyPair2IntDic(std::string_view szDoubleKeyPair, char c1,
                                                                        char c2) {
    engine::OrderedMap<int, int> dicResult;
    for (const auto& szPair : engine::Split(szDoubleKeyPair, c1)) {
        const auto listPart = engine::Split(szPair, c2);
        // Stopping keeps the pairs already read: "1=5+x+2=7" gives only 1=5. Parts past the second
        // are ignored, so "1=5=9" also reads as 1=5.
        if (listPart.size() < 2) break;
        const auto nKey = engine::ParseInt(listPart[0]);
        const auto nValue = engine::ParseInt(listPart[1]);
        if (!nKey || !nValue) break;
        dicResult[*nKey] = *nValue;
    }
    return dicResult;
}

std::string CStringFormat::ConvertIntDic2DoudleKeyPair(const engine::OrderedMap<int, int>& dicSource, char c1,
                                                       char c2) {
    std::string szResult;
    for (const auto& [nKey, nValue] : dicSource) {
        // The separator goes before each pair but the first, so none trails at the end and an
        // empty map gives an empty string.
        if (!szResult.empty()) szResult += c1;
        szResult += fmt::format("{}{}{}", nKey, c2, nValue);
    }
    return szResult;
}
