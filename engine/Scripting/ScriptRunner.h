#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Platform/PlatformEvents.h"
#include "engine/Scene/SceneManager.h"

namespace Engine::Scripting {

// One line of a scripted run.
struct ScriptStep {
    enum class Kind { Tap, Drag, Press, MoveTo, Release, Note, WaitSeconds, WaitFrames, Shot, ExpectActive, ExpectInactive, WaitFor, WaitForText, Network, Quit };
    struct Target {
        std::string Path;  // a node path, or empty for a point
        Scene::Vec2 Point; // output pixels, top-left origin
    };
    Kind What = Kind::Quit;
    Target From;
    Target To;
    double Seconds = 0.0;  // a wait, or the limit of a waitfor
    int Frames = 0;
    bool Active = true;    // waitfor: the wanted state; network: online
    bool Shown = false;    // waitfor ... shown|hidden: also by alpha, not only activity
    std::string Text;      // waitfor ... text: the wanted text
    // tap ... if NODE active|inactive: tapped only while the condition holds (else skipped, as
    // is a missing target).
    std::string Condition;
    bool ConditionActive = true;
    std::string Argument;  // file or node path
    int Line = 0;
};

struct Script {
    std::string Source;  // file name for messages
    std::vector<ScriptStep> Steps;
    std::vector<std::string> Errors;  // "file:line: why"
    bool Ok() const { return Errors.empty(); }
};

// One step a line; '#' starts a comment; a node path with spaces goes in "quotes"; a path's
// segment NAME#K is the K-th (from 0) of the siblings named NAME:
//   tap NODE-PATH | tap X Y | tap TARGET if NODE-PATH active|inactive | drag FROM TO (each a node path or X Y) |
//   press TARGET | moveto TARGET | release (a drag in parts, so the steps between see the pointer held) |
//   wait 2s | wait 500ms | wait 30f | shot FILE |
//   expect NODE-PATH active | expect NODE-PATH inactive |
//   waitfor NODE-PATH active|inactive [LIMIT, default 60s] (fails past the limit) |
//   waitfor NODE-PATH shown|hidden [LIMIT] (shown: active and at least half opaque, its canvas
//   groups' alphas included) |
//   waitfor NODE-PATH text TEXT [LIMIT] (the node's Text shows TEXT, no spaces) |
//   network on | network off (the simulated network the embedded back end runs on) |
//   note FILE NODE-PATH (adds the line "NODE-PATH=its text" to FILE, so runs can be compared) | quit
Script ParseScript(std::string_view text, const std::string& source);
// An unreadable file is an error in the result.
Script LoadScript(const std::filesystem::path& file);

// Plays a script through injected pointer samples, one step at a time: a
// step starts only when the previous one is over and the game is idle (no
// worker jobs and the idle probe agrees). A failed expect, a missing node or
// a failed screenshot ends the run with exit code 1; quit or the last step
// ends it with 0.
class ScriptRunner {
public:
    using Screenshot = std::function<bool(const std::filesystem::path& file)>;
    using IdleProbe = std::function<bool()>;

    ScriptRunner(Loop::FrameLoop& loop, Scene::SceneManager& scenes, Script script, Screenshot screenshot,
                 IdleProbe idle = {});

    // Once a frame, before the input system reads the frame's events: adds
    // the samples of this frame's step.
    void Update(Platform::PlatformEvents& frame);

    bool Finished() const { return _finished; }
    int ExitCode() const { return _exitCode; }
    const std::string& Failure() const { return _failure; }
    std::size_t CurrentStep() const { return _index; }
    // Frames of a drag between press and release.
    int DragFrames = 10;

private:
    bool Idle() const;
    void Start(const ScriptStep& step, Platform::PlatformEvents& frame);
    void Continue(const ScriptStep& step, Platform::PlatformEvents& frame);
    bool Resolve(const ScriptStep::Target& target, Scene::Vec2& out);
    void Fail(const ScriptStep& step, const std::string& why);
    void Finish(int code);
    void Push(Platform::PlatformEvents& frame, Platform::PointerSample::Kind kind, Scene::Vec2 p) const;

    Loop::FrameLoop* _loop;
    Scene::SceneManager* _scenes;
    Script _script;
    Screenshot _screenshot;
    IdleProbe _idle;
    std::size_t _index = 0;
    bool _running = false;  // the current step is under way
    int _stepFrame = 0;
    double _stepStart = 0.0;
    Scene::Vec2 _from;
    Scene::Vec2 _to;
    bool _held = false;  // press ... release
    Scene::Vec2 _heldAt;
    bool _finished = false;
    int _exitCode = 0;
    std::string _failure;
};

}  // namespace Engine::Scripting
