/*
 * Turns script text into steps and plays them as pointer input, waits and checks, one step at a
 * time. ParseScript checks each line fully and stores either a step or an error; a script with
 * errors is not played. Each Update call counts as one frame and adds pointer samples to that
 * frame's events. Start begins a step once the program is idle and completes short ones at once;
 * longer ones set _running, and Continue carries them on. _index moves on when a step is done or
 * skipped, and Finish ends the run with an exit code.
 */
#include "engine/Scripting/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log/Log.h"
#include "engine/Net/SimulatedNetwork.h"
#include "engine/Scene/SpriteRenderer.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/Graphic.h"

namespace Engine::Scripting {
namespace {

// Used when a waitfor line names no limit of its own.
constexpr double DEFAULT_WAITFOR_SECONDS = 60.0;
// Bounds of a step's numbers: far beyond any screen or any run, well inside what the
// runner's float points and int frame counts hold.
constexpr double COORDINATE_LIMIT = 1e6;          // pixels either way from the top-left corner
constexpr double MAX_WAIT_SECONDS = 86'400.0;     // a day of game time
// A day at 60 frames a second is 5,184,000 frames, which an int holds.
constexpr double MAX_WAIT_FRAMES = MAX_WAIT_SECONDS * 60.0;

// None means the word is something else, perhaps a node path; OutOfRange means it is a number that
// must not be used.
enum class Number { None, Ok, OutOfRange };

// The whole word as a finite number in [low, high]. A word that reads as a number beyond
// those (1e39, 3e9 frames, inf, nan) is out of range rather than some other word.
Number ReadNumber(std::string_view text, double low, double high, double& out) {
    if (text.empty()) return Number::None;
    const char* end = text.data() + text.size();
    double value = 0.0;
    const auto r = std::from_chars(text.data(), end, value);
    // Stopping before the end means the word only begins like a number: "30f" is None here, not
    // 30.
    if (r.ec == std::errc::invalid_argument || r.ptr != end) return Number::None;
    // 1e999 fails in from_chars with a range error, while inf and nan parse but are not finite.
    // Nan needs the isfinite test, because both comparisons with it are false. `out` is written
    // only on Ok.
    if (r.ec != std::errc() || !std::isfinite(value) || value < low || value > high) return Number::OutOfRange;
    out = value;
    return Number::Ok;
}

// Every NAME#K of a node path has a whole K that an index holds.
bool IndicesReadable(std::string_view path) {
    // An empty path is one empty segment without a '#', so it passes; ParseScript relies on that
    // for the paths a step does not use.
    for (std::size_t at = 0; at <= path.size();) {
        const auto slash = std::min(path.find('/', at), path.size());
        const std::string_view name = path.substr(at, slash - at);
        // The last '#' counts, so "A#B#3" has index 3. "Row#", "Row#x" and "Row#-1" fail, as does
        // a number too large for size_t.
        if (const auto hash = name.rfind('#'); hash != std::string_view::npos) {
            const auto digits = name.substr(hash + 1);
            std::size_t index = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return false;
        }
        at = slash + 1;
    }
    return true;
}

// Words split at blanks; "a quoted path" is one word (for node names with spaces).
std::vector<std::string_view> Tokens(std::string_view line) {
    // The words are views into the line, so whatever a step keeps has to be copied.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A quote opens a quoted word only where a word starts. The quotes are dropped, an
        // unclosed one takes the rest of the line, and "" gives an empty word, which lets a
        // waitfor look for an empty text.
        if (i < line.size() && line[i] == '"') {
            const std::size_t start = ++i;
            while (i < line.size() && line[i] != '"') ++i;
            out.push_back(line.substr(start, i - start));
            if (i < line.size()) ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A node path, or two numbers; advances `at`. `outOfRange` is set for a number beyond the bounds.
bool ReadPointOrPath(const std::vector<std::string_view>& t, std::size_t& at, ScriptStep::Target& out, bool& outOfRange) {
    if (at >= t.size()) return false;
    double x = 0.0;
    double y = 0.0;
    const Number first = ReadNumber(t[at], -COORDINATE_LIMIT, COORDINATE_LIMIT, x);
    // Looks one word ahead because a point takes two, but the second word matters only when the
    // first is a number. In "drag Menu/Card 300 200" the first call takes the path alone and
    // leaves both numbers to the second call.
    const Number second = at + 1 < t.size() ? ReadNumber(t[at + 1], -COORDINATE_LIMIT, COORDINATE_LIMIT, y) : Number::None;
    if (first == Number::OutOfRange || (first == Number::Ok && second == Number::OutOfRange)) {
        outOfRange = true;
        return false;
    }
    if (first == Number::Ok && second == Number::Ok) {
        out.Point = {static_cast<float>(x), static_cast<float>(y)};
        at += 2;
        return true;
    }
    if (first == Number::Ok) return false;  // a lone number is no node path
    out.Path = std::string(t[at]);
    ++at;
    return true;
}

// NAME#K segments address copies of one template side by side.
const Scene::Node* FindNode(const Scene::SceneManager& scenes, std::string_view path) {
    return scenes.FindIndexedNode(path);
}

// How opaque a node is drawn: its own picture's alpha times what its canvas groups give it.
float Opacity(const Scene::Node& node) {
    float alpha = 1.0F;
    // The sprite is asked only when there is no Graphic; a node with neither counts as 1 before
    // its groups.
    if (const auto* graphic = node.GetComponent<UI::Graphic>()) {
        alpha = graphic->Color.A;
    } else if (const auto* sprite = node.GetComponent<Scene::SpriteRenderer>()) {
        alpha = sprite->Color.A;
    }
    return alpha * UI::GroupsAlpha(node);
}

// The message for a target that is not there: how far its path leads and what is there instead,
// so a script's author can see the names.
std::string Missing(const Scene::SceneManager& scenes, const std::string& verb, const std::string& path) {
    std::string message = verb + ": no active node \"" + path + "\"";
    std::string prefix = path;
    // Cuts off one segment at a time: for "Menu/List/Row" it tries "Menu/List", then "Menu", and
    // lists the children of the first one found. A target that exists but is itself inactive
    // appears in that list with its mark.
    while (!prefix.empty()) {
        const auto slash = prefix.rfind('/');
        if (slash == std::string::npos) return message;
        prefix.resize(slash);
        if (const Scene::Node* node = FindNode(scenes, prefix)) {
            message += " (\"" + prefix + "\" holds:";
            for (const auto& child : node->Children()) {
                message += " " + child->Name() + (child->ActiveSelf() ? "" : " (inactive)");
            }
            return message + ")";
        }
    }
    return message;
}

}  // namespace

// A faulty line adds one error and is skipped while reading goes on, so a single pass reports them
// all.
Script ParseScript(std::string_view text, const std::string& source) {
    Script script;
    script.Source = source;
    int lineNumber = 0;
    std::size_t pos = 0;
    // Together with the jump to size + 1, `<=` reads a last line that no newline ends. A text that
    // does end in a newline gives one more empty line, which is skipped.
    while (pos <= text.size()) {
        const auto end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        // A comment starts at a '#' that begins a word outside quotes (NAME#K is a path).
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line = line.substr(0, i);
                break;
            }
        }
        // The '\r' of a Windows line end would otherwise stick to the last word, and "active\r"
        // would match nothing. Where a comment was cut, it went with the comment.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto t = Tokens(line);
        // Blank and comment lines have been counted by now, so later messages still give the right
        // line.
        if (t.empty()) continue;
        // A number beyond its bounds is what is wrong with the line, whatever else the step expected.
        std::string outOfRange;
        // Looks at outOfRange when it is called, so a number refused for its size replaces the
        // general message of whichever branch reports it.
        auto error = [&](const std::string& why) {
            script.Errors.push_back(source + ":" + std::to_string(lineNumber) + ": " +
                                    (outOfRange.empty() ? why : outOfRange));
        };
        bool pointOutOfRange = false;
        const auto readTarget = [&](std::size_t& at, ScriptStep::Target& out) {
            const bool read = ReadPointOrPath(t, at, out, pointOutOfRange);
            if (pointOutOfRange) {
                outOfRange = "a point is out of range: X and Y lie within " +
                             std::to_string(static_cast<int>(COORDINATE_LIMIT)) + " pixels of the top-left corner";
            }
            return read;
        };
        // A waitfor's limit: seconds such as 30s, above 0 and at most a day.
        const auto readLimit = [&](std::string_view word, double& limit) {
            // Needs at least one character before the s. "30s" gives 30; "0s" reads as Ok, because
            // the lower bound includes 0, and is turned down by the last test.
            if (word.size() < 2 || word.back() != 's') return false;
            const Number read = ReadNumber(word.substr(0, word.size() - 1), 0.0, MAX_WAIT_SECONDS, limit);
            if (read == Number::OutOfRange) {
                outOfRange = "waitfor's limit is out of range: at most " +
                             std::to_string(static_cast<int>(MAX_WAIT_SECONDS)) + "s";
            }
            return read == Number::Ok && limit > 0.0;
        };
        ScriptStep step;
        step.Line = lineNumber;
        const std::string_view verb = t[0];
        if (verb == "tap") {
            std::size_t at = 1;
            step.What = ScriptStep::Kind::Tap;
            if (!readTarget(at, step.From)) {
                error("tap takes a node path or X Y");
                continue;
            }
            // Looks for the ending only when exactly three words are left: "tap A if B active" has
            // five words and `at` is 2. A malformed ending stays unread and fails the next test.
            if (at + 3 == t.size() && t[at] == "if" && (t[at + 2] == "active" || t[at + 2] == "inactive")) {
                step.Condition = std::string(t[at + 1]);
                step.ConditionActive = t[at + 2] == "active";
                at += 3;
            }
            if (at != t.size()) {
                error("tap takes a node path or X Y, and may end with: if NODE-PATH active|inactive");
                continue;
            }
        } else if (verb == "drag") {
            std::size_t at = 1;
            step.What = ScriptStep::Kind::Drag;
            // The reads must run in this order, which || guarantees: the first leaves `at` on the
            // first word of TO.
            if (!readTarget(at, step.From) || !readTarget(at, step.To) || at != t.size()) {
                error("drag takes FROM TO, each a node path or X Y");
                continue;
            }
        } else if (verb == "press" || verb == "moveto") {
            std::size_t at = 1;
            step.What = verb == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::MoveTo;
            if (!readTarget(at, step.From) || at != t.size()) {
                error(std::string(verb) + " takes a node path or X Y");
                continue;
            }
        } else if (verb == "release") {
            if (t.size() != 1) {
                error("release takes nothing");
                continue;
            }
            step.What = ScriptStep::Kind::Release;
        } else if (verb == "waitfor" && t.size() >= 4 && t[2] == "text") {
            step.What = ScriptStep::Kind::WaitForText;
            step.Argument = std::string(t[1]);
            step.Text = std::string(t[3]);
            step.Seconds = DEFAULT_WAITFOR_SECONDS;
            double limit = 0.0;
            // A text with blanks needs quotes: in "waitfor A text Hello World" the last word is
            // taken for a limit and turned down.
            if (t.size() > 5 || (t.size() == 5 && !readLimit(t[4], limit))) {
                error("waitfor NODE-PATH text TEXT takes one word and a limit such as 30s");
                continue;
            }
            if (t.size() == 5) step.Seconds = limit;
        } else if (verb == "waitfor") {
            if ((t.size() != 3 && t.size() != 4) ||
                (t[2] != "active" && t[2] != "inactive" && t[2] != "shown" && t[2] != "hidden")) {
                error("waitfor takes NODE-PATH active|inactive|shown|hidden and a limit such as 30s");
                continue;
            }
            step.What = ScriptStep::Kind::WaitFor;
            step.Argument = std::string(t[1]);
            // Two flags hold the four words: Active is the wanted answer, and Shown says that
            // opacity is asked about too. "hidden" is thus Shown true with Active false.
            step.Active = t[2] == "active" || t[2] == "shown";
            step.Shown = t[2] == "shown" || t[2] == "hidden";
            step.Seconds = DEFAULT_WAITFOR_SECONDS;
            double limit = 0.0;
            if (t.size() == 4) {
                if (!readLimit(t[3], limit)) {
                    error("waitfor's limit is a time in seconds such as 30s");
                    continue;
                }
                step.Seconds = limit;
            }
        } else if (verb == "network") {
            if (t.size() != 2 || (t[1] != "on" && t[1] != "off")) {
                error("network takes on or off");
                continue;
            }
            step.What = ScriptStep::Kind::Network;
            step.Active = t[1] == "on";
        } else if (verb == "wait") {
            const std::string_view arg = t.size() == 2 ? t[1] : std::string_view();
            // Tested before the last letter, because "500ms" also ends in s.
            const bool ms = arg.size() > 2 && arg.substr(arg.size() - 2) == "ms";
            const char unit = ms ? 'm' : (arg.size() > 1 ? arg.back() : '\0');
            const double most = unit == 'm' ? MAX_WAIT_SECONDS * 1000.0 : (unit == 'f' ? MAX_WAIT_FRAMES : MAX_WAIT_SECONDS);
            double amount = 0.0;
            // The range reaches below zero so that "-5s" is read as a number and gets its own
            // message further down.
            const Number read = unit == 'm' || unit == 's' || unit == 'f'
                                    ? ReadNumber(arg.substr(0, arg.size() - (ms ? 2 : 1)), -most, most, amount)
                                    : Number::None;
            if (read == Number::OutOfRange) {
                error("wait is out of range: at most " + std::to_string(static_cast<int>(MAX_WAIT_SECONDS)) + "s, " +
                      std::to_string(static_cast<int>(MAX_WAIT_SECONDS * 1000.0)) + "ms or " +
                      std::to_string(static_cast<int>(MAX_WAIT_FRAMES)) + "f");
                continue;
            }
            // Frames must be whole: 2.5f is refused, while 2.5s is accepted.
            if (read == Number::None || (unit == 'f' && amount != std::floor(amount))) {
                error("wait takes a time such as 2s, 500ms or 30f");
                continue;
            }
            if (amount < 0.0) {
                error("wait cannot go back in time");
                continue;
            }
            if (unit == 'f') {
                step.What = ScriptStep::Kind::WaitFrames;
                step.Frames = static_cast<int>(amount);
            } else {
                step.What = ScriptStep::Kind::WaitSeconds;
                // Both units end up as seconds: 500ms is stored as 0.5.
                step.Seconds = unit == 'm' ? amount / 1000.0 : amount;
            }
        } else if (verb == "shot") {
            if (t.size() != 2) {
                error("shot takes one file name");
                continue;
            }
            step.What = ScriptStep::Kind::Shot;
            step.Argument = std::string(t[1]);
        } else if (verb == "note") {
            if (t.size() != 3) {
                error("note takes a file name and a node path");
                continue;
            }
            step.What = ScriptStep::Kind::Note;
            step.Argument = std::string(t[1]);
            step.Text = std::string(t[2]);
        } else if (verb == "expect") {
            if (t.size() != 3 || (t[2] != "active" && t[2] != "inactive")) {
                error("expect takes NODE-PATH active or NODE-PATH inactive");
                continue;
            }
            step.What = t[2] == "active" ? ScriptStep::Kind::ExpectActive : ScriptStep::Kind::ExpectInactive;
            step.Argument = std::string(t[1]);
        } else if (verb == "quit") {
            if (t.size() != 1) {
                error("quit takes nothing");
                continue;
            }
            step.What = ScriptStep::Kind::Quit;
        } else {
            error("unknown step \"" + std::string(verb) + "\"");
            continue;
        }
        // Node paths are looked up only as the steps play; a NAME#K that no index can be is a faulty line now.
        using K = ScriptStep::Kind;
        // For the other kinds Argument is no path; shot and note keep a file name there, in which
        // a '#' has no special meaning.
        const bool argumentIsPath = step.What == K::ExpectActive || step.What == K::ExpectInactive ||
                                    step.What == K::WaitFor || step.What == K::WaitForText;
        // Entries a step does not use are empty and pass. Text is checked for note alone, since
        // for waitfor it is the text to wait for and may hold a '#' anywhere.
        const std::string_view paths[] = {step.From.Path, step.To.Path, step.Condition,
                                          argumentIsPath ? std::string_view(step.Argument) : std::string_view(),
                                          step.What == K::Note ? std::string_view(step.Text) : std::string_view()};
        if (const auto bad = std::find_if(std::begin(paths), std::end(paths),
                                          [](std::string_view path) { return !IndicesReadable(path); });
            bad != std::end(paths)) {
            error("NAME#K in a node path takes a whole number K: \"" + std::string(*bad) + "\"");
            continue;
        }
        script.Steps.push_back(std::move(step));
    }
    return script;
}

Script LoadScript(const std::filesystem::path& file) {
    // Opened as binary so the bytes reach ParseScript unchanged; it takes off a '\r' itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Script script;
        script.Source = file.string();
        script.Errors.push_back(file.string() + ": cannot be read");
        return script;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Messages about lines carry the bare file name, while the unreadable case above gives the
    // path.
    return ParseScript(text.str(), file.filename().string());
}

// A script with errors is finished before it starts: its errors are logged, the first becomes the
// failure, and Update then returns at once.
ScriptRunner::ScriptRunner(Loop::FrameLoop& loop, Scene::SceneManager& scenes, Script script, Screenshot screenshot,
                           IdleProbe idle)
    : _loop(&loop), _scenes(&scenes), _script(std::move(script)), _screenshot(std::move(screenshot)),
      _idle(std::move(idle)) {
    if (!_script.Ok()) {
        for (const auto& e : _script.Errors) Log::Error("[Script] " + e);
        _failure = _script.Errors.front();
        _finished = true;
        _exitCode = 1;
    }
}

// An absent probe counts as idle. Update asks this only before starting a step, so one already
// under way goes on while jobs are pending.
bool ScriptRunner::Idle() const {
    if (_loop->PendingWorkerJobs() != 0) return false;
    return !_idle || _idle();
}

// Ends the run with code 1 and leaves _index at the step that failed.
void ScriptRunner::Fail(const ScriptStep& step, const std::string& why) {
    _failure = _script.Source + ":" + std::to_string(step.Line) + ": " + why;
    Log::Error("[Script] " + _failure);
    Finish(1);
}

void ScriptRunner::Finish(int code) {
    _finished = true;
    _running = false;
    _exitCode = code;
}

void ScriptRunner::Push(Platform::PlatformEvents& frame, Platform::PointerSample::Kind kind, Scene::Vec2 p) const {
    Platform::PointerSample s;
    s.What = kind;
    s.PointerId = 0;
    s.X = p.X;
    s.Y = p.Y;
    frame.Pointers.push_back(s);
}

// Returns false and leaves `out` alone when the node is missing, inactive or destroyed; a point
// given as numbers succeeds. The position is taken once, so a node that moves during the step is
// not followed.
bool ScriptRunner::Resolve(const ScriptStep::Target& target, Scene::Vec2& out) {
    if (target.Path.empty()) {
        out = target.Point;
        return true;
    }
    const Scene::Node* node = FindNode(*_scenes, target.Path);
    if (node == nullptr || !node->ActiveInHierarchy() || node->IsDestroyed()) return false;
    // The centre of its rectangle (a plain node: its position), in top-left pixels.
    const Scene::Vec2 centre = node->IsRect() ? node->LocalRect().Center() : Scene::Vec2{0.0F, 0.0F};
    const Scene::Vec2 screen = UI::LocalToScreen(*node, centre);
    // Turns Y over: with a screen 1080 high, 1000 becomes 80, so nodes and written points share
    // one origin.
    out = {screen.X, _scenes->ScreenSize().Y - screen.Y};
    return true;
}

void ScriptRunner::Update(Platform::PlatformEvents& frame) {
    if (_finished) return;
    // _running is set only for a valid _index, and Continue clears it as it moves on, so no bounds
    // check is needed here.
    if (_running) {
        Continue(_script.Steps[_index], frame);
        return;
    }
    // Tested before Idle(), so a script with no steps left, or none at all, finishes with 0 even
    // while jobs are pending.
    if (_index >= _script.Steps.size()) {
        Finish(0);
        return;
    }
    if (!Idle()) return;
    Start(_script.Steps[_index], frame);
}

// Cases that break are complete and reach the ++_index at the end. Those that return have failed,
// quit or handed the step to Continue, which moves _index itself; falling through from them would
// skip a step.
void ScriptRunner::Start(const ScriptStep& step, Platform::PlatformEvents& frame) {
    _stepFrame = 0;
    _stepStart = _loop->UnscaledTime();
    using K = ScriptStep::Kind;
    switch (step.What) {
        case K::Tap:
            // A condition makes the tap optional: break skips it when the condition does not hold
            // or the target cannot be found. Without one, a missing target fails the script.
            if (!step.Condition.empty()) {
                const Scene::Node* node = FindNode(*_scenes, step.Condition);
                const bool active = node != nullptr && node->ActiveInHierarchy() && !node->IsDestroyed();
                if (active != step.ConditionActive || !Resolve(step.From, _from)) break;  // skipped
            } else if (!Resolve(step.From, _from)) {
                return Fail(step, Missing(*_scenes, "tap", step.From.Path));
            }
            // Only Down goes out now; Continue sends Up on the next Update, so press and release
            // fall in separate frames.
            Push(frame, Platform::PointerSample::Kind::Down, _from);
            _running = true;
            return;
        case K::Drag:
            // Both ends are found before Down is sent, so a missing one fails the step without
            // leaving a pointer pressed.
            if (!Resolve(step.From, _from)) return Fail(step, Missing(*_scenes, "drag", step.From.Path));
            if (!Resolve(step.To, _to)) return Fail(step, Missing(*_scenes, "drag", step.To.Path));
            Push(frame, Platform::PointerSample::Kind::Down, _from);
            _running = true;
            return;
        case K::Press:
            // _held and _heldAt outlive the step: press sets them, moveto shifts the point and
            // release lets go there. Steps such as shot or expect can run in between, with the
            // pointer still down.
            if (_held) return Fail(step, "press: the pointer is already pressed");
            if (!Resolve(step.From, _heldAt)) return Fail(step, Missing(*_scenes, "press", step.From.Path));
            Push(frame, Platform::PointerSample::Kind::Down, _heldAt);
            _held = true;
            break;
        case K::MoveTo:
            // The path starts where the last press or moveto left the pointer, and the first Move
            // goes out on the next Update.
            if (!_held) return Fail(step, "moveto: nothing is pressed");
            _from = _heldAt;
            if (!Resolve(step.From, _to)) return Fail(step, Missing(*_scenes, "moveto", step.From.Path));
            _running = true;
            return;
        case K::Release:
            if (!_held) return Fail(step, "release: nothing is pressed");
            Push(frame, Platform::PointerSample::Kind::Up, _heldAt);
            _held = false;
            break;
        case K::WaitSeconds:
        case K::WaitFrames:
        case K::WaitFor:
        case K::WaitForText:
            // The first look is taken in this same frame, so a waitfor that is already met, or
            // "wait 0s", ends at once and the next step can start on the next Update.
            _running = true;
            Continue(step, frame);
            return;
        case K::Network:
            Net::SimulatedNetwork::SetOnline(step.Active);
            break;
        case K::Shot:
            // A runner that was given no screenshot function fails here as well.
            if (!_screenshot || !_screenshot(step.Argument)) return Fail(step, "shot: could not write " + step.Argument);
            break;
        case K::Note: {
            const Scene::Node* node = FindNode(*_scenes, step.Text);
            const UI::Text* text = node != nullptr ? node->GetComponent<UI::Text>() : nullptr;
            if (node == nullptr || !node->ActiveInHierarchy() || text == nullptr) {
                return Fail(step, "note: no active text at \"" + step.Text + "\"");
            }
            // Appends, so several notes gather in one file as path=value lines. A file that cannot
            // be opened leaves the stream failed, and the test after the write catches that.
            std::ofstream out(step.Argument, std::ios::app);
            out << step.Text << '=' << text->Value << '\n';
            if (!out) return Fail(step, "note: could not write " + step.Argument);
            break;
        }
        case K::ExpectActive:
        case K::ExpectInactive: {
            // A missing node counts as inactive, so "expect X inactive" passes for a path that
            // leads nowhere.
            const Scene::Node* node = FindNode(*_scenes, step.Argument);
            const bool active = node != nullptr && node->ActiveInHierarchy() && !node->IsDestroyed();
            const bool wanted = step.What == K::ExpectActive;
            if (active != wanted) {
                return Fail(step, "expected \"" + step.Argument + "\" " + (wanted ? "active" : "inactive") + ", it is " +
                                      (node == nullptr ? "missing" : (active ? "active" : "inactive")));
            }
            break;
        }
        case K::Quit:
            // Ends with 0 whatever steps still follow.
            Finish(0);
            return;
    }
    ++_index;
}

void ScriptRunner::Continue(const ScriptStep& step, Platform::PlatformEvents& frame) {
    // Start set this to 0, so the first call for a step sees 1.
    ++_stepFrame;
    using K = ScriptStep::Kind;
    bool done = false;
    switch (step.What) {
        case K::Tap:
            Push(frame, Platform::PointerSample::Kind::Up, _from);
            done = true;
            break;
        case K::Drag: {
            // At least one move, which also keeps the division below from dividing by zero. With 4
            // moves the points lie at 1/4, 1/2, 3/4 and the end, and Up follows on the fifth call.
            const int moves = std::max(1, DragFrames);
            if (_stepFrame <= moves) {
                const float t = static_cast<float>(_stepFrame) / static_cast<float>(moves);
                Push(frame, Platform::PointerSample::Kind::Move, _from + (_to - _from) * t);
            } else {
                Push(frame, Platform::PointerSample::Kind::Up, _to);
                done = true;
            }
            break;
        }
        case K::MoveTo: {
            // Unlike a drag this sends no Up and is done with its last move. _heldAt follows each
            // one, so a later release or moveto begins where the pointer really is.
            const int moves = std::max(1, DragFrames);
            const float t = static_cast<float>(std::min(_stepFrame, moves)) / static_cast<float>(moves);
            _heldAt = _from + (_to - _from) * t;
            Push(frame, Platform::PointerSample::Kind::Move, _heldAt);
            done = _stepFrame >= moves;
            break;
        }
        // The tiny allowance lets a time that rounding leaves just short of the goal count as
        // reached.
        case K::WaitSeconds:
            // The step that starts the wait counts as its first frame.
            done = _loop->UnscaledTime() - _stepStart >= step.Seconds - 1e-9;
            break;
        // The starting call counts as 1, so "wait 30f" ends on the 31st call, 30 frames after it
        // began, and "wait 0f" ends in its own frame.
        case K::WaitFrames:
            done = _stepFrame > step.Frames;
            break;
        case K::WaitFor:
        case K::WaitForText: {
            const Scene::Node* node = FindNode(*_scenes, step.Argument);
            const bool active = node != nullptr && node->ActiveInHierarchy() && !node->IsDestroyed();
            const UI::Text* text = node != nullptr ? node->GetComponent<UI::Text>() : nullptr;
            // active is tested first because Opacity needs a node. "hidden" is therefore reached
            // by a node that is missing, inactive or drawn at less than half opacity.
            const bool seen = step.Shown ? active && Opacity(*node) >= 0.5F : active;
            const bool reached = step.What == K::WaitFor ? seen == step.Active
                                                         : active && text != nullptr && text->Value == step.Text;
            // Success is tested before the limit, so a condition met in the very frame the time
            // runs out still counts.
            if (reached) {
                done = true;
            } else if (_loop->UnscaledTime() - _stepStart > step.Seconds) {
                const std::string wanted = step.What == K::WaitFor
                                               ? (step.Shown ? (step.Active ? "shown" : "hidden")
                                                             : (step.Active ? "active" : "inactive"))
                                                                   : "showing \"" + step.Text + "\"";
                return Fail(step, "waitfor: \"" + step.Argument + "\" was not " + wanted + " within " +
                                      std::to_string(static_cast<int>(step.Seconds)) + " s");
            }
            break;
        }
        // Start leaves none of the other kinds running; ending the step here keeps the script from
        // standing still.
        default:
            done = true;
            break;
    }
    if (done) {
        // With this cleared, the next Update waits for Idle() again before it starts the following
        // step.
        _running = false;
        ++_index;
    }
}

}  // namespace Engine::Scripting
