/*
 * Reaches the system's clipboard, address opener and text input through SDL. Each call asks
 * Device::FindWindow() first: without a window on screen nothing goes to the system, but the
 * global DesktopState still keeps the clipboard text and the addresses asked for.
 */
#include "engine/platform/desktop.h"

#include <SDL.h>

#include <cctype>

#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"

namespace engine {
namespace {

struct DesktopState {
    std::string clipboard;
    std::vector<std::string> opened;
};

/// SDL hands the address to the desktop's opener as one argument, without a shell.
bool Open(std::string address) {
    const bool opened = !Device::FindWindow() || SDL_OpenURL(address.c_str()) == 0;
    if (!opened) LogWarning("\"{}\" cannot be opened: {}", address, SDL_GetError());
    // Recorded even when opening failed, and only after the warning, which still needs the string
    // that is moved away here.
    Global<DesktopState>().opened.push_back(std::move(address));
    return opened;
}

std::string FileAddress(const std::filesystem::path& path) {
    std::string address = "file://";
    // Bytes are read as unsigned because std::isalnum must not be given a negative value. A space
    // becomes "%20".
    for (const unsigned char byte : path.string()) {
        const bool isPlain =
            byte < 0x80 && (std::isalnum(byte) || std::string_view("/-._~").find(byte) != address.npos);
        address += isPlain ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return address;
}

}  // namespace

std::string Desktop::Clipboard() {
    if (!Device::FindWindow()) return Global<DesktopState>().clipboard;
    // SDL allocates this text, so SDL_free must release it once it has been copied into the
    // result.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Desktop::SetClipboard(std::string_view text) {
    // The stored copy also supplies the terminating zero that SDL needs and a string_view may
    // lack.
    const std::string& kept = Global<DesktopState>().clipboard = text;
    if (Device::FindWindow()) SDL_SetClipboardText(kept.c_str());
}

bool Desktop::OpenAddress(std::string_view address) {
    if (address.starts_with("https://") || address.starts_with("http://")) return Open(std::string(address));
    LogWarning("\"{}\" is no web address", address);
    return false;
}

bool Desktop::OpenFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code, a failed lookup counts as no folder instead of throwing.
    if (std::filesystem::is_directory(folder, error)) return Open(FileAddress(std::filesystem::absolute(folder)));
    LogWarning("\"{}\" is no folder", folder.string());
    return false;
}

const std::vector<std::string>& Desktop::Opened() {
    return Global<DesktopState>().opened;
}

void Desktop::StartTextInput(const Rect& field) {
    SDL_Window* window = Device::FindWindow();
    if (!window) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Vec2 scale = Vec2(width, height) / Screen::Size();
    // The screen's y runs upwards and SDL's downwards, so the field's top edge is taken from the
    // height: in a window 600 high at scale 2, a max.y of 100 gives 400.
    const SDL_Rect place{RoundToInt(field.min.x * scale.x), height - RoundToInt(field.max.y * scale.y),
                         RoundToInt(field.Size().x * scale.x), RoundToInt(field.Size().y * scale.y)};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

void Desktop::StopTextInput() {
    if (Device::FindWindow()) SDL_StopTextInput();
}

}  // namespace engine
