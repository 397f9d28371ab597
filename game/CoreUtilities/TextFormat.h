#pragma once

#include <string>
#include <string_view>

namespace QuorvexGames::Ramfold::CoreUtilities {

// A template text with every "{0}" replaced by value (the texts keep their format in the view
// template, so translators and artists see the whole line).
std::string FormatPlaceholder(std::string_view format, std::string_view value);

}  // namespace QuorvexGames::Ramfold::CoreUtilities
