/*
 * Builds the text in one pass from left to right, so a "{0}" inside the inserted value is not
 * replaced again.
 */
#include "game/CoreUtilities/TextFormat.h"

namespace QuorvexGames::Ramfold::CoreUtilities {

std::string FormatPlaceholder(std::string_view format, std::string_view value) {
    constexpr std::string_view placeholder = "{0}";
    std::string out;
    out.reserve(format.size() + value.size());
    for (std::size_t i = 0; i < format.size();) {
        // compare stops at the end of the format, so a trailing "{0" is copied unchanged.
        if (format.compare(i, placeholder.size(), placeholder) == 0) {
            out.append(value);
            i += placeholder.size();
        } else {
            out.push_back(format[i++]);
        }
    }
    return out;
}

}  // namespace QuorvexGames::Ramfold::CoreUtilities
