#pragma once

#include <string_view>

namespace QuorvexGames::Ramfold {

// Logging front of the game. Format: "{header}  {message} ".
class DebugManager {
public:
    static inline bool EnableLogs = false;
    static inline bool EnableErrorLogs = true;

    static void WriteLog(std::string_view message, std::string_view header = "");
    static void WriteError(std::string_view message, std::string_view header = "");
};

}  // namespace QuorvexGames::Ramfold
