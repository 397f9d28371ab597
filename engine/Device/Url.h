#pragma once

#include <functional>
#include <string>

namespace Engine::Device {

// Hands a web or mail link to the platform's handler (xdg-open on Linux, as
// its one argument). No shell is involved, the call does not wait for the
// handler and leaves no zombie behind. Only http://, https:// and mailto:
// links are taken (a file or another scheme could start any program); one
// with control characters is refused too.
// Returns false when the link was refused or the handler could not start.
bool OpenUrl(const std::string& url);

// Headless runs and tests record links here instead of launching anything;
// an empty function restores the platform handler.
void SetUrlOpener(std::function<void(const std::string&)> opener);

}  // namespace Engine::Device
