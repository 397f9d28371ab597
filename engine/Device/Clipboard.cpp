/*
 * Reads and writes the system clipboard through SDL, or a string held in the process while SDL
 * video is not initialised.
 */
#include "engine/Device/Clipboard.h"

#include <SDL2/SDL.h>

#include "engine/Log/Log.h"

namespace Engine::Device {
namespace {

std::string& Memory() {
    static std::string text;
    return text;
}

bool HasDesktopClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

void SetClipboardText(const std::string& text) {
    // Stored in both cases, so the text stays readable if video shuts down later.
    Memory() = text;
    if (!HasDesktopClipboard()) return;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error(std::string("[Device] : could not set the clipboard: ") + SDL_GetError());
    }
}

std::string ClipboardText() {
    if (!HasDesktopClipboard()) return Memory();
    char* text = SDL_GetClipboardText();
    std::string result = text != nullptr ? text : "";
    // SDL hands over ownership of the buffer, so it is freed once copied.
    SDL_free(text);
    return result;
}

}  // namespace Engine::Device
