#include "app/AppOptions.h"

#include <charconv>

namespace Ramfold::App {

ParseResult ParseArguments(const std::vector<std::string>& args) {
    ParseResult result;
    auto& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                result.error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir") {
            if (auto v = value("--data-dir")) o.dataDir = *v;
        } else if (arg == "--screenshot") {
            if (auto v = value("--screenshot")) o.screenshot = *v;
        } else if (arg == "--frames") {
            if (auto v = value("--frames")) {
                int n = 0;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                if (ec != std::errc() || ptr != v->data() + v->size() || n < 0) {
                    result.error = "--frames needs a whole number of frames";
                } else {
                    o.frames = n;
                }
            }
        } else if (arg == "--env") {
            if (auto v = value("--env")) {
                if (*v != "Prod" && *v != "Dev") {
                    result.error = "--env is Prod or Dev";
                } else {
                    o.env = *v;
                }
            }
        } else {
            result.error = "unknown argument: " + arg;
        }
        if (!result.error.empty()) break;
    }
    return result;
}

std::string UsageText() {
    return "usage: ramfold [--data-dir DIR] [--env Prod|Dev] [--headless [--frames N] [--screenshot FILE]]\n"
           "  --data-dir DIR   profile folder (default: $XDG_DATA_HOME/ramfold or ~/.local/share/ramfold)\n"
           "  --env Prod|Dev   environment; Dev unlocks the development aids\n"
           "  --headless       no window: run scripted frames on a manual clock\n"
           "  --frames N       headless: frames to run after start-up\n"
           "  --screenshot F   headless: write the last frame as PNG\n";
}

}  // namespace Ramfold::App
