/*
 * Parses an SVG text once with librsvg and draws it, or one element of it, into an `Image`. Cairo
 * paints into a plain buffer of words, which `Image::FromPremultiplied` then turns into straight
 * alpha. Copies of a picture share one parsed document, which is released with the last of them.
 */
#include "pack/pixels/svg_picture.h"

#include <librsvg/rsvg.h>

#include <stdexcept>

namespace pack {
namespace {

[[noreturn]] void Throw(GError* error) {
    // Frees the error once its message has been copied into the exception; a null error is fine
    // and gets the general text.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, &g_error_free);
    throw std::runtime_error(error ? error->message : "the picture cannot be drawn");
}

}  // namespace

SvgPicture::SvgPicture(std::string_view text) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (!handle) Throw(error);
    handle_.reset(handle, &g_object_unref);
}

Image SvgPicture::Render(int width, int height, const std::string& id) const {
    std::vector<std::uint32_t> words(std::size_t(width) * height);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(words.data()), CAIRO_FORMAT_ARGB32, width, height, width * sizeof words[0]);
    cairo_t* canvas = cairo_create(surface);

    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const std::string element = "#" + id;
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_layer(static_cast<RsvgHandle*>(handle_.get()), canvas,
                                                id.empty() ? nullptr : element.c_str(), &viewport, &error);
    // Cairo's objects go before the check, so a failed drawing leaks nothing, and finishing the
    // surface completes the writes to `words` before they are read.
    cairo_destroy(canvas);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    if (!drawn) Throw(error);
    return Image::FromPremultiplied(width, height, words.data());
}

}  // namespace pack
