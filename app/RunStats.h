#pragma once

#include <optional>

namespace Engine::Render {
class SdlRenderer;
}

namespace Ramfold::App {

// Figures a run reports when RAMFOLD_STATS is set (to stderr, "[stats] ..." lines):
// the time to the first frame and the resident memory at frame 1000 and at the end.
bool StatsRequested();

// This process's resident memory (VmRSS) in KiB; empty where /proc cannot tell.
std::optional<long> ResidentKilobytes();

// Milliseconds since the kernel started this process (before the dynamic loader ran),
// in the kernel's 10 ms steps; empty where /proc cannot tell.
std::optional<double> MillisecondsSinceExec();

// "[stats] render caches" line: what the renderer's caches hold now, in KiB (pictures, text
// lines, stretched copies, scratch) with their entry counts.
void PrintRenderCaches(const char* when, const Engine::Render::SdlRenderer& renderer);

// Milliseconds since this program's static start-up (after the libraries were loaded).
double MillisecondsSinceLoad();

}  // namespace Ramfold::App
