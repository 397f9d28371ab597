#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Ramfold::App {

struct AppOptions {
    std::string dataDir;      // empty: the platform's default data folder
    bool headless = false;
    int frames = -1;          // headless: frames to run; -1 runs until start-up has finished
    std::string screenshot;   // headless: PNG of the last frame
    std::string env;          // "Prod" or "Dev"; empty: the build's default
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // non-empty when the command line is unusable
};

ParseResult ParseArguments(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace Ramfold::App
