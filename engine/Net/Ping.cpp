/*
 * Measures the round trip to an IPv4 address, either with a real ICMP echo on a thread of its own
 * or with frame loop timers when the simulated network is in use. Start picks the way, and both
 * report through a shared State that IsDone and Time read without blocking. A real ping also has a
 * wake-up descriptor, through which Stop ends the worker's wait before joining it. A failure or
 * time-out is reported as -1.
 */
#include "engine/Net/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Net/SimulatedNetwork.h"

namespace Engine::Net {

struct Ping::State {
    std::atomic<bool> done{false};
    std::atomic<int> timeMs{-1};

    void Finish(int ms) {
        // The time is stored first, so a reader that sees done also sees the final time.
        timeMs = ms;
        done = true;
    }
};

namespace {

constexpr std::size_t PAYLOAD_BYTES = 16;

// Said once per process: the refusal is a property of the machine, not of one ping.
void LogOnce(std::atomic<bool>& flag, const std::string& line) {
    // The exchange hands the old value to one caller at a time, so racing workers still log a
    // single line.
    if (!flag.exchange(true)) Log::Error(line);
}
std::atomic<bool> g_refusedLogged{false};
std::atomic<bool> g_socketErrorLogged{false};
std::atomic<bool> g_noLoopLogged{false};
std::atomic<std::uint16_t> g_sequence{0};

// Internet checksum: adds big-endian 16-bit words, folds the carries back in and inverts. For the
// echo below with sequence 1 the words add up to 0x34B49, which folds to 0x4B4C and inverts to
// 0xB4B3.
std::uint16_t Checksum(const unsigned char* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2 != 0) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while ((sum >> 16) != 0) sum = (sum & 0xFFFF) + (sum >> 16);
    return htons(static_cast<std::uint16_t>(~sum & 0xFFFF));
}

int ElapsedMs(std::chrono::steady_clock::time_point since) {
    const auto elapsed = std::chrono::steady_clock::now() - since;
    // Rounds down, so a reply within the first millisecond gives 0, a valid time unlike -1.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Worker: owns the socket; ends on a reply, the time-out or a wake-up from the owner.
void RunEcho(const std::shared_ptr<Ping::State>& state, in_addr target, int wakeFd, std::uint16_t sequence) {
    // Non-blocking, so recv cannot hang if the readiness poll reported turns out to be false.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM) {
            LogOnce(g_refusedLogged,
                    "[Ping] The system refuses unprivileged ICMP sockets (see net.ipv4.ping_group_range); "
                    "pings report no answer.");
        } else {
            LogOnce(g_socketErrorLogged, std::string("[Ping] Could not open an ICMP socket: ") + std::strerror(err));
        }
        state->Finish(-1);
        return;
    }

    unsigned char packet[sizeof(icmphdr) + PAYLOAD_BYTES] = {};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.code = 0;
    header.un.echo.id = 0;  // the kernel puts the socket's own id in
    header.un.echo.sequence = htons(sequence);
    std::memcpy(packet, &header, sizeof(header));
    for (std::size_t i = 0; i < PAYLOAD_BYTES; ++i) packet[sizeof(header) + i] = static_cast<unsigned char>('a' + i);
    // Summed while the checksum field is still zero, so the header has to be copied in a second
    // time.
    header.checksum = Checksum(packet, sizeof(packet));
    std::memcpy(packet, &header, sizeof(header));

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = target;
    const auto start = std::chrono::steady_clock::now();
    if (::sendto(fd, packet, sizeof(packet), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) < 0) {
        // Unreachable networks fail here every time; that is a status, not news.
        state->Finish(-1);
        ::close(fd);
        return;
    }

    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    while (true) {
        // Worked out afresh on each turn, so signals and stray packets do not extend the time-out.
        const int remaining = Ping::TIMEOUT_MS - ElapsedMs(start);
        if (remaining <= 0) break;
        const int ready = ::poll(fds, 2, remaining);
        if (ready < 0 && errno == EINTR) continue;
        // Zero means the time ran out. The wake-up is checked before the socket, so a stop wins
        // even over a reply that has already arrived.
        if (ready <= 0 || (fds[1].revents & POLLIN) != 0) break;
        if ((fds[0].revents & POLLIN) == 0) {
            if ((fds[0].revents & (POLLERR | POLLHUP)) != 0) break;
            continue;
        }
        unsigned char reply[512];
        const ssize_t got = ::recv(fd, reply, sizeof(reply), 0);
        // The cast keeps the comparison signed; otherwise a failed recv's -1 would turn into a
        // huge size and pass.
        if (got < static_cast<ssize_t>(sizeof(icmphdr))) continue;
        icmphdr answer{};
        std::memcpy(&answer, reply, sizeof(answer));
        if (answer.type == ICMP_ECHOREPLY && ntohs(answer.un.echo.sequence) == sequence) {
            state->Finish(ElapsedMs(start));
            ::close(fd);
            return;
        }
    }
    state->Finish(-1);
    ::close(fd);
}

}  // namespace

Ping::Ping(std::string address, bool startNow) : _address(std::move(address)), _state(std::make_shared<State>()) {
    if (startNow) Start();
}

Ping::~Ping() { Stop(); }

void Ping::Stop() {
    if (_worker.joinable()) {
        // The worker wakes at once, so the join does not hold the frame.
        const std::uint64_t one = 1;
        // The eventfd stays readable once written, so the wake-up is not lost if the worker has
        // yet to reach poll.
        [[maybe_unused]] const auto written = ::write(_wakeFd, &one, sizeof(one));
        _worker.join();
    }
    // Closed only after the join: the worker polls this descriptor, and its number could be
    // reused.
    if (_wakeFd >= 0) {
        ::close(_wakeFd);
        _wakeFd = -1;
    }
}

void Ping::Start() {
    Stop();
    // A fresh state: answers meant for an abandoned echo land in the old one.
    _state = std::make_shared<State>();
    in_addr target{};
    if (::inet_pton(AF_INET, _address.c_str(), &target) != 1) {
        Log::Error("[Ping] '" + _address + "' is not an IPv4 address; the ping reports no answer.");
        _state->Finish(-1);
        return;
    }
    if (IsUsingSimulatedNetwork()) {
        StartSimulated();
    } else {
        StartReal(target);
    }
}

void Ping::StartSimulated() {
    auto* loop = Loop::FrameLoop::Current();
    if (loop == nullptr) {
        LogOnce(g_noLoopLogged, "[Ping] No frame loop is current; simulated pings report no answer.");
        _state->Finish(-1);
        return;
    }
    const int latency = SimulatedNetwork::LatencyMs();
    // Weak, so timers left over from a destroyed or restarted ping find no state and do nothing.
    std::weak_ptr<State> weak = _state;
    // Unscaled time keeps the latency independent of the game's time scale. Whether the network is
    // online is asked when the answer is due, not when the ping starts. The done checks let the
    // first timer to finish the ping decide its result.
    loop->ScheduleAfter(latency / 1000.0, Loop::TimeBase::Unscaled, [weak, latency] {
        auto state = weak.lock();
        if (state && !state->done && SimulatedNetwork::IsOnline()) state->Finish(latency);
    });
    // An echo lost while offline fails when a real one would have timed out.
    loop->ScheduleAfter(TIMEOUT_MS / 1000.0, Loop::TimeBase::Unscaled, [weak] {
        auto state = weak.lock();
        if (state && !state->done) state->Finish(-1);
    });
}

void Ping::StartReal(const in_addr& target) {
    _wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (_wakeFd < 0) {
        LogOnce(g_socketErrorLogged, std::string("[Ping] Could not create a wake-up descriptor: ") + std::strerror(errno));
        _state->Finish(-1);
        return;
    }
    // Starts at 1 and wraps from 65535 to 0.
    const std::uint16_t sequence = ++g_sequence;
    // Everything is captured by value, so the worker never touches the Ping itself.
    _worker = std::thread([state = _state, target, wake = _wakeFd, sequence] { RunEcho(state, target, wake, sequence); });
}

bool Ping::IsDone() const { return _state->done; }

// -1 stands for both a pending and a failed ping; IsDone tells them apart.
int Ping::Time() const { return _state->done ? _state->timeMs.load() : -1; }

}  // namespace Engine::Net
