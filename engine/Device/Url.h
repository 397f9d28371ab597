#pragma once

#include <functional>
#include <string>

namespace Engine::Device {

// Hands a web or mail link to the platform's handler (xdg-open on Linux).
// No shell is involved, the call does not wait for the handler and leaves no
// zombie behind. An empty link, one that starts with '-' (it would read as an
// option of the handler) or one with control characters is refused.
// Returns false when the link was refused or the handler could not start.
bool OpenUrl(const std::string& url);

// Tests record links here instead of launching anything; an empty function
// restores the platform handler.
void SetUrlOpenerForTests(std::function<void(const std::string&)> opener);

}  // namespace Engine::Device
