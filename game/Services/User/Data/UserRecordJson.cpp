/*
 * Logs saved values that cannot be read, quoting the offending JSON in shortened form; neither
 * function throws on bad content or changes the value, so reading carries on.
 */
#include "game/Services/User/Data/UserRecordJson.h"

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::User::Data::RecordJson {

namespace {
constexpr const char* HEADER = "UserData";
constexpr std::size_t SHOWN_CHARS = 200;

std::string Shown(const Json& value) {
    // The replace handler matters: by default dump throws on invalid UTF-8, and a damaged string
    // would then abort the logging.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > SHOWN_CHARS) text = text.substr(0, SHOWN_CHARS) + "...";
    return text;
}
}  // namespace

void LogWrongType(const char* owner, const char* member, const Json& value) {
    DebugManager::WriteError(std::string(owner) + ".\"" + member + "\" has the wrong type and keeps its default: " +
                                 Shown(value),
                             HEADER);
}

void LogNotObject(const char* owner, const Json& value) {
    DebugManager::WriteError(std::string(owner) + " is not a JSON object and keeps its defaults: " + Shown(value),
                             HEADER);
}

}  // namespace QuorvexGames::Ramfold::Services::User::Data::RecordJson
