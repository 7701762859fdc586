/*
 * Draws the sprites of one SVG file as PNGs and stores each one's size, pivot, scale and border
 * beside it. The constructor parses the file and checks its ids and links. Draw then measures each
 * sprite from its attributes, rewrites the XML tree so that the picture fills exactly the measured
 * pixels, and passes the tree to the renderer as text. Since drawing changes the tree, an SvgFile
 * is good for one Draw, and the tree must be complete before Parse.
 */
#include "pack/sprites.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/assets/message_pack.h"
#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "pack/pixels/svg_picture.h"

namespace pack {
namespace {

using engine::ContentError;
using engine::Value;
using Numbers = std::vector<float>;

constexpr float kDefaultUnitsPerWorldUnit = 64;
/// Unless they say otherwise, sprites up to this size are drawn at twice their size, to stay sharp on large screens.
constexpr float kLongestDoubledSprite = 512;

// The width and height are those of the PNG in pixels, while the size in the info is in viewBox
// units.
struct Sprite {
    std::string name;
    engine::SourcePlace place;
    int width = 0, height = 0;
    Value info;
};

Value ToList(const Numbers& numbers) {
    Value list;
    for (const float number : numbers) list.Append(number);
    return list;
}

void SetAttribute(pugi::xml_node element, const char* name, const std::string& text) {
    // append_attribute would otherwise add a second attribute of the same name.
    element.remove_attribute(name);
    element.append_attribute(name) = text.c_str();
}

/// An SVG file: one sprite, or a sheet with a sprite in each top-level symbol.
class SvgFile {
public:
    explicit SvgFile(const SourceFile& file) : file_(file) {
        const auto result = document_.load_buffer(file.text.data(), file.text.size());
        // pugixml gives the fault as an offset into the text, which PlaceAt turns into a line.
        if (!result) throw ContentError(PlaceAt(result.offset), result.description());
        root_ = document_.child("svg");
        if (!root_) throw ContentError(file.Place(), "the root element is not <svg>");
        CheckReferences();
    }

    PackedAssets Draw() { return root_.child("symbol") ? DrawSheet() : DrawWhole(); }

private:
    PackedAssets DrawWhole() {
        const Sprite sprite = Measure(root_, file_.Stem());
        SetAttribute(root_, "width", std::to_string(sprite.width));
        SetAttribute(root_, "height", std::to_string(sprite.height));
        // The rounded size can differ slightly in shape from the viewBox: 10.3 x 20 at scale 2
        // becomes 21 x 40 pixels. Without "none" the drawing would keep its own shape and leave a
        // thin empty margin.
        SetAttribute(root_, "preserveAspectRatio", "none");
        return {Render(Parse(), sprite, "")};
    }

    /// Every symbol is placed at the origin at its size in pixels, and the placements are drawn one at a time.
    PackedAssets DrawSheet() {
        std::vector<Sprite> sprites;
        for (const pugi::xml_node symbol : root_.children("symbol")) {
            sprites.push_back(Measure(symbol, symbol.attribute("id").value()));
            SetAttribute(symbol, "preserveAspectRatio", "none");
        }
        // The placements are sized in pixels, and a viewBox left on the root would scale them once
        // more.
        for (const char* name : {"viewBox", "width", "height"}) root_.remove_attribute(name);
        for (const Sprite& sprite : sprites) {
            const pugi::xml_node use = root_.append_child("use");
            // A symbol is not drawn by itself, only through a use element, so it is the use that
            // needs an id to render.
            SetAttribute(use, "id", "placed-" + sprite.name);
            SetAttribute(use, "href", "#" + sprite.name);
            SetAttribute(use, "width", std::to_string(sprite.width));
            SetAttribute(use, "height", std::to_string(sprite.height));
        }
        // Parsed once for the whole sheet, after the last change to the tree.
        const SvgPicture picture = Parse();
        PackedAssets assets;
        for (const Sprite& sprite : sprites) assets.push_back(Render(picture, sprite, "placed-" + sprite.name));
        return assets;
    }

    Sprite Measure(pugi::xml_node element, std::string name) const {
        const auto place = PlaceAt(element.offset_debug());
        if (name.empty()) throw ContentError(place, "a sprite's symbol needs an id");
        // Asked of the element itself, because Read would fall back on the root's viewBox and give
        // a symbol the wrong size.
        if (!element.attribute("viewBox")) throw ContentError(place, "a sprite needs a viewBox");
        const Numbers box = Read(element, "viewBox", {0, 0, 0, 0});
        const float longest = std::max(box[2], box[3]);
        // A longest side of 300 is doubled to 600, 1000 stays as it is, and 4088 is halved to
        // 2044. An explicit data-scale replaces this and can break the limits, which is why the
        // size is checked below.
        const float usualScale = longest <= kLongestDoubledSprite ? 2 : std::min(1.0f, kLongestSprite / longest);
        const float scale = Read(element, "data-scale", {usualScale})[0];

        Sprite sprite{std::move(name), place, engine::RoundToInt(box[2] * scale), engine::RoundToInt(box[3] * scale)};
        if (std::min(sprite.width, sprite.height) < 1 || std::max(sprite.width, sprite.height) > kLongestSprite) {
            throw ContentError(place, fmt::format("the sprite would be {} x {} pixels; a side has 1 to {}",
                                                  sprite.width, sprite.height, kLongestSprite));
        }
        const Numbers pivot = Read(element, "data-pivot", {0.5f, 0.5f});
        // The generous limit still allows pivots outside the picture, but catches one given in
        // pixels, such as "32 0".
        if (std::max(std::abs(pivot[0]), std::abs(pivot[1])) > 2) {
            throw ContentError(place,
                               "data-pivot is in shares of the size: \"0.5 0\" is the middle of the bottom edge");
        }
        const float unitsPerWorldUnit = Read(element, "data-ppu", {kDefaultUnitsPerWorldUnit})[0];
        if (unitsPerWorldUnit <= 0) throw ContentError(place, "data-ppu must be above 0");

        // Kept in viewBox units, so data-scale changes the number of pixels but not this size.
        sprite.info.Set("size", ToList({box[2], box[3]}));
        sprite.info.Set("pivot", ToList(pivot));
        sprite.info.Set("ppu", unitsPerWorldUnit);
        sprite.info.Set("border", ToList(Read(element, "data-border", {0, 0, 0, 0})));
        sprite.info.place = place;
        return sprite;
    }

    /// An attribute of the element, or else of the root, with as many numbers as the fallback has.
    Numbers Read(pugi::xml_node element, const char* name, Numbers fallback) const {
        // From here on the element is the one that holds the attribute, so a fault below points at
        // the root's line when the value came from there.
        if (!element.attribute(name)) element = root_;
        if (!element.attribute(name)) return fallback;
        Numbers numbers;
        bool allNumbers = true;
        // Commas and spaces separate alike, and the empty words between them are skipped: "4, 4 8
        // 8" gives four numbers.
        for (const auto& word : engine::Split(engine::ReplaceAll(element.attribute(name).value(), ",", " "), ' ')) {
            if (word.empty()) continue;
            const auto number = engine::ParseFloat(word);
            allNumbers &= number.has_value();
            numbers.push_back(number.value_or(0));
        }
        if (allNumbers && numbers.size() == fallback.size()) return numbers;
        throw ContentError(PlaceAt(element.offset_debug()), fmt::format("{} takes {} numbers", name, fallback.size()));
    }

    /// The renderer draws nothing for an unknown id and takes the first of two, both without a word.
    void CheckReferences() const {
        std::set<std::string_view> ids;
        for (const auto& found : document_.select_nodes("//*[@id]")) {
            const std::string_view id = found.node().attribute("id").value();
            if (ids.insert(id).second) continue;
            throw ContentError(PlaceAt(found.node().offset_debug()), fmt::format("the id \"{}\" is used twice", id));
        }
        // Matching part of the name covers both href and xlink:href. The second condition finds
        // values such as fill="url(#glow)".
        for (const auto& found : document_.select_nodes("//@*[contains(name(), 'href') or starts-with(., 'url(#')]")) {
            const std::string_view link = found.attribute().value();
            // For "url(#glow)" the id starts at 5 and runs for 4 characters. In "#glow" there is
            // no bracket, so the huge count is cut off at the end of the text. Without a "#" the
            // start wraps to 0 and the whole link is looked up as an id, so a link to another file
            // normally fails here.
            const std::size_t start = link.find('#') + 1;
            const std::string_view id = link.substr(start, link.find(')') - start);
            if (ids.contains(id)) continue;
            throw ContentError(PlaceAt(found.parent().offset_debug()),
                               fmt::format("nothing in this file has the id \"{}\"", id));
        }
    }

    SvgPicture Parse() const {
        std::ostringstream text;
        // Raw format adds no indentation or line breaks, which could show up inside text elements.
        document_.save(text, "", pugi::format_raw);
        return SvgPicture(text.view());
    }

    static PackedAsset Render(const SvgPicture& picture, const Sprite& sprite, const std::string& id) {
        Image image = picture.Render(sprite.width, sprite.height, id);
        image.BleedColors();
        return {sprite.name + ".png", engine::EncodeValue(sprite.info), image.ToPng(), sprite.place};
    }

    // Counts the line breaks before the offset. When none is left, find gives npos, the largest
    // value, which ends the loop.
    engine::SourcePlace PlaceAt(std::size_t offset) const {
        int line = 1;
        for (auto end = file_.text.find('\n'); end < offset; end = file_.text.find('\n', end + 1)) ++line;
        return file_.Place(line);
    }

    // Only a reference, so the source must outlive this object.
    const SourceFile& file_;
    pugi::xml_document document_;
    // A handle into document_, which owns the nodes.
    pugi::xml_node root_;
};

}  // namespace

PackedAssets DrawSprites(const SourceFile& file) {
    return SvgFile(file).Draw();
}

}  // namespace pack
