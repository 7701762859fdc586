/*
 * Turns hexadecimal colour codes into engine::Color values at compile time and keeps them as named
 * constants, one set for texts and one for images. Each colour is made by Rgb or is another name
 * for one that is; only the tag szFormatDefault spells its colour out as text.
 */
#pragma once

#include "core/string_format.h"
#include "engine/base/math.h"

namespace CUIDefine {

// Takes red, green and blue from bits 16-23, 8-15 and 0-7 of nHex and scales each from 0..255 to
// 0..1. So 0x006B9D gives 0, 107 / 255 = 0.42 and 157 / 255 = 0.62. Without nAlpha the colour is
// opaque.
constexpr engine::Color Rgb(unsigned nHex, unsigned nAlpha = 255) {
    // The mask drops the higher channels that the shift leaves in place.
    const auto channel = [](unsigned nByte) { return static_cast<float>(nByte & 0xFF) / 255.0f; };
    return {channel(nHex >> 16), channel(nHex >> 8), channel(nHex), channel(nAlpha)};
}

/// The colours of texts, and the tags that open a coloured run. Those ending in BlackBG are for dark panels.
struct sTextProp : DTextColor {
    static constexpr engine::Color blueColor = Rgb(0x006B9D);
    static constexpr engine::Color yellowColor = Rgb(0xC76700);
    static constexpr engine::Color greenColor = Rgb(0x20675A);
    static constexpr engine::Color redColor = Rgb(0xA50000);
    static constexpr engine::Color defaultColor = Rgb(0x372F5A);
    static constexpr engine::Color blueColor_BlackBG = Rgb(0x87D3FF);
    static constexpr engine::Color yellowColor_BlackBG = Rgb(0xFFF764);
    static constexpr engine::Color greenColor_BlackBG = Rgb(0xBAFE8C);
    static constexpr engine::Color redColor_BlackBG = Rgb(0xFF7FA0);
    static constexpr engine::Color defaultColor_BlackBG = Rgb(0xFFFFFF);
    static constexpr engine::Color buffOutline_Green = Rgb(0x013E33);
    static constexpr engine::Color buffOutline_Red = Rgb(0x590000);
    static constexpr engine::Color fight_Text_Red = Rgb(0xF25437);
    static constexpr engine::Color fight_Outline_Red = Rgb(0x3F0A00);
    static constexpr engine::Color fight_Text_Green = Rgb(0x6ED411);
    static constexpr engine::Color fight_Outline_Green = Rgb(0x20675A);
    // These three follow the text colours when those change, and must stand below the constants
    // they name.
    static constexpr engine::Color tipsNormalColor = defaultColor;
    static constexpr engine::Color tipsWarningColor = yellowColor;
    static constexpr engine::Color tipsErrorColor = redColor;

    // Has to be kept equal to defaultColor by hand: both are 372F5A.
    static constexpr std::string_view szFormatDefault = "<color=#372F5A>";
};

/// The colours that code gives to images.
struct sImgProp {
    static constexpr engine::Color smallmapMask = Rgb(0x9892A7);
    static constexpr engine::Color loadingBG_White = Rgb(0xC4C4CF);
    static constexpr engine::Color loadingBG_Black = Rgb(0x000000);
    /// The portrait of someone who is not speaking.
    static constexpr engine::Color halfbody_Black = Rgb(0x8A83A4);
    static constexpr engine::Color endurance_normal = Rgb(0x77B2FF);
    static constexpr engine::Color endurance_red = Rgb(0xEB222A);
    static constexpr engine::Color buff_good_fg = Rgb(0x00707D);
    // An alpha of 51 / 255 = 0.2, so the image behind shows through.
    static constexpr engine::Color buff_good_bg = Rgb(0x003C33, 51);
    static constexpr engine::Color buff_bad_fg = Rgb(0xC42B17);
    static constexpr engine::Color buff_bad_bg = Rgb(0x5C0000, 51);
};

}  // namespace CUIDefine
