#pragma once

#include <string>

namespace Engine::Device {

// The system clipboard. With a window open (SDL's video running) the text goes
// to the desktop's clipboard; headless runs and tests keep it in memory, where
// ClipboardText reads it back. Main thread only.
void SetClipboardText(const std::string& text);
// The text last set by the game (headless), or the desktop's current text.
std::string ClipboardText();

}  // namespace Engine::Device
