/*
 * Keeps the pretend network's settings in three independent atomics, so threads can read and set
 * them without a lock, though a reader may see one change before another. Negative latencies are
 * raised to 0 before they are stored.
 */
#include "engine/Net/SimulatedNetwork.h"

#include <atomic>
#include <string>

#include "engine/Log/Log.h"

namespace Engine::Net {
namespace {
std::atomic<bool> g_online{true};
std::atomic<int> g_latencyMs{SimulatedNetwork::DEFAULT_LATENCY_MS};
std::atomic<bool> g_simulated{true};
}  // namespace

void SimulatedNetwork::SetOnline(bool online) { g_online = online; }
bool SimulatedNetwork::IsOnline() { return g_online; }

void SimulatedNetwork::SetLatencyMs(int latencyMs) {
    if (latencyMs < 0) {
        Log::Error("[SimulatedNetwork] Latency " + std::to_string(latencyMs) + " ms is negative; using 0 ms.");
        latencyMs = 0;
    }
    g_latencyMs = latencyMs;
}
int SimulatedNetwork::LatencyMs() { return g_latencyMs; }

// Leaves the backend choice alone: g_simulated keeps its value across a reset.
void SimulatedNetwork::Reset() {
    g_online = true;
    g_latencyMs = DEFAULT_LATENCY_MS;
}

void UseSimulatedNetwork(bool simulated) { g_simulated = simulated; }
bool IsUsingSimulatedNetwork() { return g_simulated; }

}  // namespace Engine::Net
