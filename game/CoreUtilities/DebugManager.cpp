/*
 * Puts a header before each message and passes it to the engine log, with separate switches for
 * information and errors.
 */
#include "game/CoreUtilities/DebugManager.h"

#include <string>

#include "engine/Log/Log.h"

namespace QuorvexGames::Ramfold {
namespace {
std::string Format(std::string_view header, std::string_view message) {
    std::string line;
    // The 3 covers two spaces between the parts and one at the end.
    line.reserve(header.size() + message.size() + 3);
    line.append(header).append("  ").append(message).append(" ");
    return line;
}
}  // namespace

void DebugManager::WriteLog(std::string_view message, std::string_view header) {
    // Checked first, so no line is built while logs are off.
    if (!EnableLogs) return;
    Engine::Log::Info(Format(header, message));
}

void DebugManager::WriteError(std::string_view message, std::string_view header) {
    if (!EnableErrorLogs) return;
    Engine::Log::Error(Format(header, message));
}

}  // namespace QuorvexGames::Ramfold
