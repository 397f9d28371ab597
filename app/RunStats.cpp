/*
 * Measures the process's own start time and memory for the "[stats] ..." lines on stderr. The
 * readers of /proc return an empty optional when a file, field or clock cannot be read, so callers
 * choose their own fallback. Elapsed time has two origins: the kernel's record of the process
 * start, and a steady-clock instant stored during static initialisation.
 */
#include "app/RunStats.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Render/SdlRenderer.h"

namespace Ramfold::App {
namespace {
const auto g_loaded = std::chrono::steady_clock::now();
}  // namespace

bool StatsRequested() {
    const char* value = std::getenv("RAMFOLD_STATS");
    // Unset, empty and exactly "0" mean off; other values, even "false", turn the figures on.
    return value != nullptr && *value != '\0' && std::string(value) != "0";
}

std::optional<long> ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            try {
                // stol skips the padding and stops at the unit: "VmRSS:   5120 kB" gives 5120.
                return std::stol(line.substr(6));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

std::optional<double> MillisecondsSinceExec() {
    std::ifstream file("/proc/self/stat");
    std::string stat;
    std::getline(file, stat);
    // The command name may hold spaces; the fields after it are plain numbers.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // Field 3 (the state) comes first after the name; the start time is field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    // The loop consumed fields 3 to 21, so the next read is field 22.
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return std::nullopt;
    timespec now{};
    // Start ticks count from boot, including suspended time, so the clock must too.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) return std::nullopt;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // At 100 ticks per second, 12345 ticks is 123450 ms; at 123500 ms since boot the result is 50.
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
}

void PrintRenderCaches(const char* when, const Engine::Render::SdlRenderer& renderer) {
    const auto s = renderer.Stats();
    // Rounds up, so 1 byte shows as 1 KiB and the parts can add up to more than the total.
    const auto kib = [](std::size_t bytes) { return static_cast<unsigned long long>((bytes + 1023U) / 1024U); };
    std::fprintf(stderr,
                 "[stats] render caches %s: %llu KiB (pictures %zu, %llu KiB; text lines %zu, %llu KiB; "
                 "stretched copies %zu, %llu KiB; scratch %llu KiB)\n",
                 when, kib(s.TotalBytes()), s.Textures, kib(s.PictureBytes), s.TextLines, kib(s.TextBytes), s.StretchedCopies,
                 kib(s.StretchedBytes), kib(s.ScratchBytes));
}

double MillisecondsSinceLoad() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_loaded).count();
}

}  // namespace Ramfold::App
