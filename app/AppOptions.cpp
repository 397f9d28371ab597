/*
 * Turns the command line into an options record or one error text, and holds the help text. The
 * parser walks the arguments from left to right: a plain switch sets a flag, while an option with
 * a value also takes the argument after it and checks it before storing it. The walk ends at the
 * first problem, so a caller has to look at the error before using the options, which may be half
 * filled by then. The clash between two options is judged after the walk, so their order does not
 * matter.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace Ramfold::App {
namespace {
// A frame this big is a typo, and the software backend would try to allocate it.
constexpr int MAX_SIDE = 8192;
}  // namespace

// The first element is read as an option like the others, so the caller leaves the program name
// out. An option given twice keeps the last value: --frames 5 --frames 9 ends with 9.
ParseResult ParseArguments(const std::vector<std::string>& args) {
    ParseResult result;
    auto& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Hands out the argument after the flag and moves `i` onto it, so the loop's own step then
        // goes past it: with --frames 10 --headless, `i` goes from 0 to 1 here and the loop
        // continues at 2. With nothing left it sets the error itself, so the branches below just
        // skip their work on an empty result.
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
            if (auto v = value("--data-dir")) {
                // An empty folder name would quietly mean the default folder.
                if (v->empty()) {
                    result.error = "--data-dir needs a folder name";
                } else {
                    o.dataDir = *v;
                }
            }
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--deliver-notifications") {
            o.deliverNotifications = true;
        } else if (arg == "--screenshot") {
            if (auto v = value("--screenshot")) {
                if (v->empty()) {
                    result.error = "--screenshot needs a file name";
                } else {
                    o.screenshot = *v;
                }
            }
        } else if (arg == "--script") {
            if (auto v = value("--script")) {
                // Tried here so a mistyped path stops the run before anything starts.
                std::error_code ec;
                // Opening alone is not enough, since a folder can be opened as a stream on Linux,
                // so the file type is asked for as well. The overload with `ec` reports trouble as
                // false instead of throwing.
                if (std::ifstream in(*v); v->empty() || !in || !std::filesystem::is_regular_file(*v, ec)) {
                    result.error = "--script " + *v + ": the file cannot be read";
                } else {
                    o.script = *v;
                }
            }
        } else if (arg == "--size") {
            if (auto v = value("--size")) {
                const auto size = Engine::Platform::ParseWindowSize(*v);
                // An unreadable size and one above the limit end in the same message: 8192x8192
                // passes, 8193x100 does not.
                if (size && size->Width <= MAX_SIDE && size->Height <= MAX_SIDE) {
                    o.size = size;
                } else {
                    result.error = "--size is WIDTHxHEIGHT in pixels, both positive (e.g. 540x960) and at most " +
                                   std::to_string(MAX_SIDE) + ", not \"" + *v + "\"";
                }
            }
        } else if (arg == "--safe-area") {
            if (auto v = value("--safe-area")) {
                const auto insets = Engine::Platform::ParseSafeAreaInsets(*v);
                // Written as tests for zero or more, so a NaN would be refused too, while 0,0,0,0
                // is accepted.
                if (insets && insets->Left >= 0.0F && insets->Top >= 0.0F && insets->Right >= 0.0F &&
                    insets->Bottom >= 0.0F) {
                    o.safeArea = insets;
                } else {
                    result.error = "--safe-area is LEFT,TOP,RIGHT,BOTTOM in pixels (e.g. 0,88,0,34), none negative, not \"" + *v + "\"";
                }
            }
        } else if (arg == "--frames") {
            if (auto v = value("--frames")) {
                int n = 0;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                // The whole text must be the number: 12x stops at the x, and an empty text or one
                // too big for an int sets `ec`. A negative count is refused because -1 stands for
                // no --frames given.
                if (ec != std::errc() || ptr != v->data() + v->size() || n < 0) {
                    result.error = "--frames needs a whole number of frames";
                } else {
                    o.frames = n;
                }
            }
        } else if (arg == "--env") {
            if (auto v = value("--env")) {
                // The match is exact, so prod and an empty text are refused; an empty env in the
                // options keeps meaning that none was chosen.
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
    // A script says itself when the run ends.
    if (result.error.empty() && !o.script.empty() && o.frames >= 0) {
        // Zero counts as given, so --script FILE --frames 0 is refused as well.
        result.error = "--frames and --script do not go together: the script's quit (or its last step) ends the run";
    }
    return result;
}

// The defaults in this text are typed by hand: 540x960 has to follow HEADLESS_DEFAULT_SIZE, and a
// new option in ParseArguments needs its line here.
std::string UsageText() {
    return "usage: ramfold [--headless] [--size WxH] [--safe-area L,T,R,B] [--frames N] [--screenshot FILE]\n"
           "               [--script FILE] [--data-dir DIR] [--env Prod|Dev] [--draw-every-frame]\n"
           "       ramfold --deliver-notifications [--data-dir DIR]\n"
           "  --headless           no window: software frames on a manual clock (60 per game second)\n"
           "  --size WxH           window size, or the headless frame (default 540x960)\n"
           "  --safe-area L,T,R,B  simulate a notch: insets from each edge in output pixels\n"
           "  --frames N           frames to run after start-up, then quit (headless default 0;\n"
           "                       a window runs until it is closed)\n"
           "  --screenshot FILE    write the last frame as PNG\n"
           "  --script FILE        play the steps in FILE, one a line: tap PATH | tap X Y |\n"
           "                       tap PATH if PATH active|inactive | drag FROM TO | press PATH | moveto PATH |\n"
           "                       release | wait 2s | wait 500ms | wait 30f |\n"
           "                       waitfor PATH active|inactive|shown|hidden [LIMIT, 60s] |\n"
           "                       waitfor PATH text TEXT [LIMIT] | shot FILE | note FILE PATH |\n"
           "                       expect PATH active|inactive | network on|off | quit\n"
           "                       (PATH: node names joined by /, NAME#2 the third of that name);\n"
           "                       the run exits with the script's result (0 passed, 1 failed;\n"
           "                       2 before anything runs: a faulty line, such as a number out of range)\n"
           "  --data-dir DIR       profile folder (default: $XDG_DATA_HOME/ramfold or ~/.local/share/ramfold);\n"
           "                       one copy of the game at a time: another on it stops with exit code 1\n"
           "  --env Prod|Dev       environment; Dev unlocks the development aids\n"
           "  --draw-every-frame   draw every frame: a window otherwise draws only changed frames,\n"
           "                       a headless run only the frames a shot or --screenshot writes\n"
           "  --deliver-notifications  show the game's reminders that are due, then quit (for a timer\n"
           "                       or cron entry; while the game runs it shows them itself)\n";
}

}  // namespace Ramfold::App
