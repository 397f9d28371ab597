/*
 * Starts the app, or only its machine check, in forked children on prepared folders and
 * environments, and judges each by its exit code and text. The child's text comes back through a
 * pipe and its code through the exit status, so an abort in the child becomes a failed expectation
 * and does not end the test run. A table covers unusable and moved set-ups; two more tests cover a
 * data folder already locked by the parent and what a Prod start prints to stderr.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/MachineCheck.h"
#include "app/RunApp.h"
#include "engine/Log/Log.h"
#include "engine/Storage/DataFolderLock.h"
#include "tests/engine/StorageTempDir.h"

namespace {

namespace fs = std::filesystem;

// The defaults describe a child that never ran. They are also what a failed pipe returns, so a
// caller's check of `exited` fails then too.
struct Outcome {
    bool exited = false;  // false: killed by a signal (an abort)
    int code = -1;
    std::string text;     // the error lines, or the content folder found
};

// Runs `body` in a child process, so its environment, current folder and user stay
// its own; as root the child becomes nobody, whom permissions stop.
Outcome InChild(const std::function<std::string(int& code)>& body, bool unprivileged) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The group goes first, because a process that has given up root may no longer change its
        // group. Code 99 marks a failed drop, since going on as root would make the permission
        // cases meaningless.
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
        int code = 0;
        const std::string text = body(code);
        // The _exit below skips exit handlers and the stdio buffers copied from the parent, so the
        // test runner's pending output is not printed twice.
        if (::write(fds[1], text.data(), text.size()) < 0) code = 98;
        ::_exit(code);
    }
    ::close(fds[1]);
    Outcome outcome;
    char buf[512];
    // Reading ends only when no write end is open, which is why the parent has closed its own
    // copy. It also comes before waitpid: a child with more text than the pipe holds would block
    // in write while the parent waited for it to exit.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) outcome.text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit; a child killed by SIGABRT gives exited =
    // false and code = -1.
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A start of the app in the child; the text is its error lines.
std::string Start(const std::vector<std::string>& args, int& code) {
    // The capture must exist before RunApp, as the returned text is built from the errors it
    // collects.
    Engine::Log::Capture log;
    code = Ramfold::App::RunApp(args);
    std::string text;
    for (const auto& line : log.Errors()) text += line + "\n";
    return text;
}

// Changes the environment of the whole process, so call it only from a body that runs in the
// child.
void NoHome() {
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
}

// Two empty folders are enough for the check to take `dir` as a content folder.
void MakeContent(const fs::path& dir) {
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "settings");
}

// `body` runs in the child and `expect` in the parent; both get the same root, so the paths they
// build agree.
struct Case {
    const char* name;
    std::function<std::string(const fs::path& root, int& code)> body;  // in the child
    bool unprivileged;
    int code;
    std::function<std::string(const fs::path& root)> expect;  // a part of the child's text
};

// Machines the game cannot use end the start at once with one error that says what to
// do or names the path; none aborts, none waits, and no data lands in the current folder.
TEST(MachineCheck, StartsThatCannotGoOnEndAtOnceWithAClearError) {
    const Case cases[] = {
        {"no HOME and no XDG_DATA_HOME",
         [](const fs::path& root, int& code) {
             NoHome();
             // A fresh, empty current folder lets the parent check afterwards that the start left
             // nothing in it.
             fs::create_directory(root / "cwd");
             fs::current_path(root / "cwd");
             return Start({"--headless"}, code);
         },
         false, 1, [](const fs::path&) { return std::string("pass --data-dir DIR"); }},
        {"relative HOME",
         [](const fs::path& root, int& code) {
             NoHome();
             ::setenv("HOME", "home", 1);
             // Here "home" would resolve to root/home, yet the expected error is the same as with
             // no HOME at all: a relative value does not count.
             fs::current_path(root);
             return Start({"--headless"}, code);
         },
         false, 1, [](const fs::path&) { return std::string("pass --data-dir DIR"); }},
        {"deleted current folder",
         [](const fs::path& root, int& code) {
             NoHome();
             fs::create_directory(root / "gone");
             fs::current_path(root / "gone");
             // POSIX systems such as Linux let a process remove its own current folder; after that
             // the folder's path can no longer be looked up.
             fs::remove(root / "gone");
             return Start({"--headless"}, code);
         },
         false, 1, [](const fs::path&) { return std::string("pass --data-dir DIR"); }},
        {"relative --data-dir in a deleted current folder",
         [](const fs::path& root, int& code) {
             fs::create_directory(root / "gone");
             fs::current_path(root / "gone");
             fs::remove(root / "gone");
             // The folder is given this time, but "profile" has no current folder to be resolved
             // against, so the error asks for an absolute path.
             return Start({"--headless", "--data-dir", "profile"}, code);
         },
         false, 1, [](const fs::path&) { return std::string("pass an absolute --data-dir"); }},
        {"read-only data folder",
         [](const fs::path& root, int& code) { return Start({"--headless", "--data-dir", (root / "ro").string()}, code); },
         true, 1, [](const fs::path& root) { return "cannot write in the data folder " + (root / "ro").string(); }},
        {"a file as the data folder",
         [](const fs::path& root, int& code) {
             StorageTesting::WriteRaw(root / "file", "x");
             return Start({"--headless", "--data-dir", (root / "file").string()}, code);
         },
         false, 1, [](const fs::path& root) { return (root / "file").string() + " is a file"; }},
        {"a file where the save folder goes",
         [](const fs::path& root, int& code) {
             fs::create_directories(root / "data");
             // The data folder itself is fine; the obstacle is one level down, where the start
             // needs a folder.
             StorageTesting::WriteRaw(root / "data" / "DeviceData", "x");
             return Start({"--headless", "--data-dir", (root / "data").string()}, code);
         },
         false, 1, [](const fs::path& root) { return (root / "data" / "DeviceData").string() + " is a file"; }},
        {"moved build with its content",
         [](const fs::path& root, int& code) {
             ::unsetenv("RAMFOLD_CONTENT_DIR");
             MakeContent(root / "moved" / "content");
             Ramfold::App::AppOptions options;
             options.dataDir = (root / "data").string();
             // CheckMachine is called directly so that the test can choose the executable's path;
             // no file needs to exist there. Content is expected next to it, and any error is
             // joined to the text so that a mismatch shows its reason.
             const auto check = Ramfold::App::CheckMachine(options, root / "moved" / "ramfold");
             code = check.error.empty() ? 0 : 1;
             return check.contentDir.string() + check.error;
         },
         false, 0, [](const fs::path& root) { return (root / "moved" / "content").string(); }},
        {"build folder inside a moved source tree",
         [](const fs::path& root, int& code) {
             ::unsetenv("RAMFOLD_CONTENT_DIR");
             MakeContent(root / "src" / "content");
             fs::create_directories(root / "src" / "build" / "content");  // not content: no config or settings
             Ramfold::App::AppOptions options;
             options.dataDir = (root / "data").string();
             // The search starts from src/build, passes over the empty src/build/content and must
             // end at src/content, one level up. The expected path is no part of the rejected one,
             // so a wrong pick cannot match.
             const auto check = Ramfold::App::CheckMachine(options, root / "src" / "build" / "ramfold");
             code = check.error.empty() ? 0 : 1;
             return check.contentDir.string() + check.error;
         },
         false, 0, [](const fs::path& root) { return (root / "src" / "content").string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorageTesting::TempDir dir;
        const fs::path root = dir.Path();
        // The child that runs as nobody must be able to pass through this folder to reach the
        // read-only one inside it.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(root / "ro");
        fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const Outcome outcome = InChild([&](int& code) { return c.body(root, code); }, c.unprivileged);
        ASSERT_TRUE(outcome.exited) << "the start aborted";
        EXPECT_EQ(outcome.code, c.code) << outcome.text;
        EXPECT_NE(outcome.text.find(c.expect(root)), std::string::npos) << outcome.text;
        // Only the first case creates this folder; the others skip the check.
        if (fs::exists(root / "cwd")) EXPECT_TRUE(fs::is_empty(root / "cwd")) << "nothing is kept in the current folder";
        // Owner rights come back before the temporary folder goes out of scope, as entries in a
        // read-only folder cannot be deleted by an ordinary user.
        fs::permissions(root / "ro", fs::perms::owner_all);
    }
}

// A second copy on a data folder in use stops before it writes anything there: no log, no
// save folders, nothing but the first copy's lock file.
TEST(MachineCheck, ASecondCopyOnAFolderInUseIsRefused) {
    StorageTesting::TempDir dir;
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    // The parent holds the lock in a named local, so it stays held while the child tries to start.
    const auto first = Engine::Storage::DataFolderLock::Acquire(data);
    ASSERT_TRUE(first.Held()) << first.Error();
    const Outcome outcome = InChild([&](int& code) { return Start({"--headless", "--data-dir", data.string()}, code); }, false);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.code, 1);
    // getpid is called in the parent here, so the message has to name the lock's holder and not
    // the refused child.
    EXPECT_NE(outcome.text.find("the data folder " + data.string() + " is in use by another copy of the game (process " +
                                std::to_string(::getpid()) + ")"),
              std::string::npos)
        << outcome.text;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename().string());
    // Comparing the whole list makes any extra entry a failure; with one expected name the
    // directory's order does not matter.
    EXPECT_EQ(names, std::vector<std::string>{Engine::Storage::DataFolderLock::FILE_NAME});
}

// Prod keeps the console to errors, even for lines that bypass the game's log switch
// (the analytics start); the log file still has them. A new player's normal start has no
// error to print at all.
TEST(MachineCheck, AProdStartPrintsNeitherInformationNorErrorLines) {
    StorageTesting::TempDir dir;
    const fs::path console = dir.Path() / "console.txt";
    const fs::path data = dir.Path() / "data";
    const Outcome outcome = InChild(
        [&](int& code) {
            // File descriptor 2 is redirected in the child only, so the file receives what the
            // start prints to stderr and the parent's own stderr is untouched.
            const int fd = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, 2);
            // Missing lines prove something only while logging to stderr is switched on.
            Engine::Log::SetStderrEnabled(true);
            code = Ramfold::App::RunApp({"--headless", "--env", "Prod", "--data-dir", data.string()});
            return std::string();
        },
        false);
    ASSERT_TRUE(outcome.exited);
    ASSERT_EQ(outcome.code, 0) << StorageTesting::ReadRaw(console);
    const std::string printed = StorageTesting::ReadRaw(console);
    EXPECT_EQ(printed.find("[I]"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("[E]"), std::string::npos) << printed;
    // The line must be in the log file; otherwise a quiet console could just mean that it was
    // never logged.
    EXPECT_NE(StorageTesting::ReadRaw(data / "logs" / "ramfold.log").find("[I] FirebaseSDK => Was INITED"),
              std::string::npos);
}

}  // namespace
