#pragma once

#include <string>
#include <vector>

namespace Ramfold::App {

// The whole run of the executable, given its arguments; answers the exit code.
int RunApp(const std::vector<std::string>& args);

}  // namespace Ramfold::App
