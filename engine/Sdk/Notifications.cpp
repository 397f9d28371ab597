/*
 * Keeps local notifications with a due time and hands them to a bus once that time has come. Send
 * stores an entry under its id, a timer on the frame loop calls DeliverDue, and an entry the bus
 * accepts is marked shown rather than removed, which is what GetStatus, Pending and InTray read.
 * Changes to channels, entries and permission go through Save, and Open reads them back, so a
 * separate run can deliver what an earlier one left behind. A channel has to be registered before
 * a notification can name it. One shared device slot serves the game, while the desktop bus
 * reaches the notification service by running gdbus as a child process.
 */
#include "engine/Sdk/Notifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Device/Clock.h"
#include "engine/Log/Log.h"
#include "engine/Storage/Storage.h"

// POSIX leaves this declaration to the program. RunQuietly passes it on so that the child inherits
// the environment, where gdbus finds the session bus address.
extern char** environ;

namespace Engine::Sdk::Notifications {
namespace {

using nlohmann::json;

constexpr std::string_view LOG_HEADER = "[Notifications] ";

// Built on first use and returned by reference, so that Device and InstallDevice read and replace
// the same pointer.
std::shared_ptr<LocalNotifications>& DeviceSlot() {
    static std::shared_ptr<LocalNotifications> device;
    return device;
}

// Empty unless a test has set it; DesktopNotificationBus looks here first.
std::shared_ptr<INotificationBus>& DesktopBusOverride() {
    static std::shared_ptr<INotificationBus> bus;
    return bus;
}

// A GVariant text string: what gdbus parses its arguments as.
std::string GVariantString(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass the
        // test for control characters below; as unsigned values they are copied through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            // An escape takes six characters and the terminating null, so eight bytes hold it.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "'";
}

// Runs a program with these arguments, its output thrown away; true when it exits with 0.
// No shell: the texts are handed over as they are.
bool RunQuietly(const std::vector<std::string>& args) {
    // The pointers lead into the strings of args, which must outlive the spawn and must hold at
    // least the program name. The list ends with a null pointer, as exec requires.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Searches PATH for the program. A missing program gives an error here or an exit code other
    // than 0 from the child, and both end as false.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // Blocks the calling thread until the child ends, and also reaps it so that no zombie stays
    // behind. A signal can interrupt the wait, which is then taken up again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // A child killed by a signal has no exit code, so WIFEXITED has to be asked first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Ends with the option that expects a method name, so callers append the name first and the
// method's arguments after it. The timeout limits the wait for a reply to 3 seconds, during which
// RunQuietly blocks.
const std::vector<std::string> BUS_CALL = {"gdbus", "call", "--session", "--timeout", "3",
                                           "--dest", "org.freedesktop.Notifications",
                                           "--object-path", "/org/freedesktop/Notifications", "--method"};

// These words are stored in the record and must stay the ones ParseAnswer accepts, or a saved
// answer would be replaced by allow at the next load.
std::string_view AnswerName(PermissionAnswer answer) {
    switch (answer) {
        case PermissionAnswer::Allow:
            return "allow";
        case PermissionAnswer::Deny:
            return "deny";
        case PermissionAnswer::NoAnswer:
            return "none";
    }
    return "allow";
}

std::optional<PermissionAnswer> ParseAnswer(std::string_view text) {
    if (text == "allow") return PermissionAnswer::Allow;
    if (text == "deny") return PermissionAnswer::Deny;
    if (text == "none") return PermissionAnswer::NoAnswer;
    return std::nullopt;
}

}  // namespace

bool RecordingBus::Show(const Notification& notification) {
    // With Answering off this acts like an absent desktop: nothing is recorded, and DeliverDue
    // leaves the entry pending.
    if (!Answering) return false;
    Shown.push_back(notification);
    return true;
}

bool DesktopBus::Available() {
    // The optional is empty until the first call. A negative answer is kept as well, so this
    // object starts no further gdbus process and logs the absence once.
    if (_available) return *_available;
    auto args = BUS_CALL;
    args.emplace_back("org.freedesktop.Notifications.GetServerInformation");
    _available = RunQuietly(args);
    if (!*_available) {
        Engine::Log::Info(std::string(LOG_HEADER) +
                          "no desktop notification service answers on the session bus; due notifications are "
                          "kept and not shown");
    }
    return *_available;
}

bool DesktopBus::Show(const Notification& notification) {
    if (!Available()) return false;
    auto args = BUS_CALL;
    // The order is that of the Notify method. The 0 replaces no earlier notification, and -1
    // leaves the display time to the service. The empty list and dictionary carry type annotations
    // because their types cannot be inferred from their contents.
    args.insert(args.end(), {"org.freedesktop.Notifications.Notify", GVariantString("Ramfold"), "uint32 0",
                             GVariantString(""), GVariantString(notification.Title), GVariantString(notification.Text),
                             "@as []", "@a{sv} {}", "int32 -1"});
    const bool shown = RunQuietly(args);
    if (!shown) Engine::Log::Error(std::string(LOG_HEADER) + "the desktop did not take notification " +
                                   std::to_string(notification.Id));
    return shown;
}

std::shared_ptr<LocalNotifications> LocalNotifications::Open(std::filesystem::path folder,
                                                             std::shared_ptr<INotificationBus> bus) {
    // The constructor is private, so make_shared cannot call it. A shared_ptr owner is required,
    // since ScheduleCheck takes a weak pointer to this object.
    std::shared_ptr<LocalNotifications> center(new LocalNotifications(std::move(folder), std::move(bus)));
    center->Load();
    return center;
}

std::shared_ptr<LocalNotifications> LocalNotifications::Device() {
    auto& slot = DeviceSlot();
    // Made again on demand after InstallDevice has emptied the slot, so callers get a device in
    // any case. The empty folder keeps it off the disk.
    if (!slot) slot = Open({}, std::make_shared<RecordingBus>());
    return slot;
}

// Null empties the slot. If the slot held the last reference to the previous device, that device
// is destroyed here and its timer cancelled.
void LocalNotifications::InstallDevice(std::shared_ptr<LocalNotifications> device) { DeviceSlot() = std::move(device); }

LocalNotifications::LocalNotifications(std::filesystem::path folder, std::shared_ptr<INotificationBus> bus)
    : _folder(std::move(folder)), _bus(std::move(bus)) {}

// Touches the loop if checks are still running, so the loop must outlive the device or
// StopDelivering must have been called before it goes.
LocalNotifications::~LocalNotifications() { StopDelivering(); }

std::filesystem::path LocalNotifications::RecordPath() const {
    return _folder.empty() ? std::filesystem::path() : _folder / FILE_NAME;
}

void LocalNotifications::Load() {
    if (_folder.empty()) return;
    const auto path = RecordPath();
    std::error_code ec;
    // A record that is absent, or cannot be looked up, leaves the defaults in place without a
    // message.
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const json j = json::parse(text.str());
        for (const auto& c : j.value("channels", json::array())) {
            Channel channel;
            // A missing id throws and so discards the whole record, whereas the optional fields
            // fall back to their defaults.
            channel.Id = c.at("id").get<std::string>();
            channel.Name = c.value("name", "");
            channel.Description = c.value("description", "");
            // Keeps the cast within the enum: a stored 7 becomes 2, and a stored -1 becomes 0.
            channel.Level = static_cast<Importance>(std::clamp(c.value("importance", 1), 0, 2));
            channel.Group = c.value("group", "");
            _channels.push_back(std::move(channel));
        }
        for (const auto& n : j.value("notifications", json::array())) {
            Entry e;
            e.Value.Id = n.at("id").get<int>();
            e.Value.ChannelId = n.value("channel", "");
            e.Value.Title = n.value("title", "");
            e.Value.Text = n.value("text", "");
            e.Value.SmallIcon = n.value("small_icon", "");
            e.Value.LargeIcon = n.value("large_icon", "");
            e.Value.FireTicks = n.at("fire_ticks").get<std::int64_t>();
            e.Shown = n.value("shown", false);
            // Ids must stay unique, because Find returns the first match. Of two stored entries
            // with one id, the earlier is kept.
            if (Find(e.Value.Id) == nullptr) _entries.push_back(std::move(e));
        }
        _permissionGranted = j.value("permission_granted", false);
        // A missing key counts as allow. An unknown word is logged and leaves the member at its
        // initial value, which is also Allow.
        if (const auto answer = ParseAnswer(j.value("permission_answer", "allow"))) {
            _permissionAnswer = *answer;
        } else {
            Engine::Log::Error(std::string(LOG_HEADER) + path.string() +
                               ": \"permission_answer\" is not allow, deny or none; allow is used");
        }
    } catch (const std::exception& e) {
        // The notifications are only reminders: start afresh rather than stop the game.
        Engine::Log::Error(std::string(LOG_HEADER) + path.string() + " is unreadable (" + e.what() +
                           "); the notifications it held are dropped");
        // The failure may come halfway through, with some channels and entries already added, so
        // everything goes back to its initial value.
        _channels.clear();
        _entries.clear();
        _permissionGranted = false;
        _permissionAnswer = PermissionAnswer::Allow;
    }
}

// Writes the complete state each time. A failed write is logged and the state in memory stays in
// use.
void LocalNotifications::Save() const {
    if (_folder.empty()) return;
    json j;
    j["permission_granted"] = _permissionGranted;
    j["permission_answer"] = AnswerName(_permissionAnswer);
    j["channels"] = json::array();
    for (const auto& c : _channels) {
        j["channels"].push_back({{"id", c.Id},
                                 {"name", c.Name},
                                 {"description", c.Description},
                                 {"importance", static_cast<int>(c.Level)},
                                 {"group", c.Group}});
    }
    j["notifications"] = json::array();
    for (const auto& e : _entries) {
        j["notifications"].push_back({{"id", e.Value.Id},
                                      {"channel", e.Value.ChannelId},
                                      {"title", e.Value.Title},
                                      {"text", e.Value.Text},
                                      {"small_icon", e.Value.SmallIcon},
                                      {"large_icon", e.Value.LargeIcon},
                                      {"fire_ticks", e.Value.FireTicks},
                                      {"shown", e.Shown}});
    }
    std::error_code ec;
    // An error here is not examined, because the write that follows then fails and reports it.
    std::filesystem::create_directories(_folder, ec);
    const auto result = Engine::Storage::WriteFileAtomic(RecordPath(), j.dump(1));
    if (!result.ok) {
        Engine::Log::Error(std::string(LOG_HEADER) + "cannot write " + RecordPath().string() + ": " + result.error);
    }
}

// The pointer leads into the vector and is good only until entries are added or removed.
LocalNotifications::Entry* LocalNotifications::Find(int id) {
    const auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.Value.Id == id; });
    return it == _entries.end() ? nullptr : &*it;
}

const LocalNotifications::Entry* LocalNotifications::Find(int id) const {
    return const_cast<LocalNotifications*>(this)->Find(id);
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    const auto it =
        std::find_if(_channels.begin(), _channels.end(), [&](const Channel& c) { return c.Id == channel.Id; });
    // A known id has its channel replaced whole and keeps its place; fields are not merged.
    if (it != _channels.end()) {
        *it = channel;
    } else {
        _channels.push_back(channel);
    }
    Save();
}

const Channel* LocalNotifications::FindChannel(std::string_view id) const {
    const auto it = std::find_if(_channels.begin(), _channels.end(), [&](const Channel& c) { return c.Id == id; });
    return it == _channels.end() ? nullptr : &*it;
}

bool LocalNotifications::Send(const Notification& notification) {
    if (FindChannel(notification.ChannelId) == nullptr) {
        Engine::Log::Error(std::string(LOG_HEADER) + "notification " + std::to_string(notification.Id) +
                           " names the unregistered channel \"" + notification.ChannelId + "\"; it is dropped");
        return false;
    }
    // Replacing also resets Shown, so an id that was already delivered becomes pending again. A
    // due time in the past is accepted and is met at the next check.
    if (auto* existing = Find(notification.Id)) {
        *existing = Entry{notification, false};
    } else {
        _entries.push_back(Entry{notification, false});
    }
    Save();
    return true;
}

NotificationStatus LocalNotifications::GetStatus(int id) const {
    const auto* e = Find(id);
    if (e == nullptr) return NotificationStatus::NotFound;
    return e->Shown ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void LocalNotifications::Cancel(int id) {
    const auto before = _entries.size();
    std::erase_if(_entries, [id](const Entry& e) { return e.Value.Id == id; });
    // An unknown id changes nothing, so the file is not rewritten.
    if (_entries.size() != before) Save();
}

void LocalNotifications::Dismiss(int id) {
    const auto* e = Find(id);
    // A pending notification is not in the tray yet and is left alone; Cancel would remove it too.
    if (e != nullptr && e->Shown) Cancel(id);
}

int LocalNotifications::DeliverDue(std::int64_t nowTicks) {
    int shown = 0;
    for (auto& e : _entries) {
        // At nowTicks 100, entries due at 90 and 100 are shown and one due at 110 waits. They go
        // out in the order they are stored, not by due time. Without a bus, all of them stay
        // pending.
        if (e.Shown || e.Value.FireTicks > nowTicks || !_bus) continue;
        if (!_bus->Show(e.Value)) break;  // the desktop is away; the rest wait with this one
        e.Shown = true;
        ++shown;
    }
    // One write covers the whole round, and a round that showed nothing writes nothing.
    if (shown > 0) Save();
    return shown;
}

void LocalNotifications::StartDelivering(Loop::FrameLoop& loop, double intervalSeconds) {
    // Ends an earlier run of checks first, so that two timers never work on one device.
    StopDelivering();
    _loop = &loop;
    // Zero, negative and NaN intervals become one second, which keeps the timer from firing
    // without pause. The first check comes after one interval, not at once.
    _checkInterval = intervalSeconds > 0.0 ? intervalSeconds : 1.0;
    ScheduleCheck();
}

void LocalNotifications::StopDelivering() {
    // A timer id of 0 means that none is waiting, so repeated calls do no harm.
    if (_loop != nullptr && _checkTimer != 0) _loop->CancelTimer(_checkTimer);
    _loop = nullptr;
    _checkTimer = 0;
}

void LocalNotifications::ScheduleCheck() {
    if (_loop == nullptr) return;
    // The timer holds a weak pointer, so a waiting check does not keep the device alive.
    std::weak_ptr<LocalNotifications> weak = weak_from_this();
    _checkTimer = _loop->ScheduleAfter(_checkInterval, Loop::TimeBase::Unscaled, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        // This timer has fired, so its id is cleared before delivery; a StopDelivering during
        // delivery then has nothing to cancel, and the null loop keeps ScheduleCheck from arming
        // another.
        self->_checkTimer = 0;
        self->DeliverDue(Device::Clock::Now());
        self->ScheduleCheck();
    });
}

void LocalNotifications::RequestPermission(std::function<void(bool granted)> answered) {
    // The callback is dropped without being called. A permission granted earlier still gets its
    // answer, whatever the setting is now.
    if (_permissionAnswer == PermissionAnswer::NoAnswer && !_permissionGranted) return;
    // Only the first grant changes anything. Deny neither withdraws an earlier grant nor writes
    // the file, so after a grant the outcome stays true.
    if (!_permissionGranted && _permissionAnswer == PermissionAnswer::Allow) {
        _permissionGranted = true;
        Save();
    }
    if (!answered) return;
    const bool granted = _permissionGranted;
    // The system's dialog answers later, never inside the request.
    if (auto* loop = Loop::FrameLoop::Current()) {
        // The outcome is captured by value and the device is not captured, so the answer still
        // arrives if the device is gone by then.
        loop->ScheduleNextFrame([answered = std::move(answered), granted] { answered(granted); });
    } else {
        answered(granted);
    }
}

void LocalNotifications::SetPermissionAnswer(PermissionAnswer answer) {
    // Affects later requests; a permission already granted stays granted.
    _permissionAnswer = answer;
    Save();
}

std::vector<Notification> LocalNotifications::Pending() const {
    std::vector<Notification> out;
    for (const auto& e : _entries) {
        if (!e.Shown) out.push_back(e.Value);
    }
    return out;
}

std::vector<Notification> LocalNotifications::InTray() const {
    std::vector<Notification> out;
    for (const auto& e : _entries) {
        if (e.Shown) out.push_back(e.Value);
    }
    return out;
}

int DeliverDueNotifications(const std::filesystem::path& folder, std::shared_ptr<INotificationBus> bus,
                            std::int64_t nowTicks) {
    // Loads the record, makes one pass and lets the device go. No timer is started, so no frame
    // loop is needed.
    const auto center = LocalNotifications::Open(folder, std::move(bus));
    return center->DeliverDue(nowTicks);
}

std::shared_ptr<INotificationBus> DesktopNotificationBus() {
    if (auto bus = DesktopBusOverride()) return bus;
    // Each call makes a new bus, so whether the service answers is asked afresh for each one.
    return std::make_shared<DesktopBus>();
}

void SetDesktopNotificationBusForTests(std::shared_ptr<INotificationBus> bus) { DesktopBusOverride() = std::move(bus); }

}  // namespace Engine::Sdk::Notifications
