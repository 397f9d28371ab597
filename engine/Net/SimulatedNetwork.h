#pragma once

namespace Engine::Net {

// The network the embedded back end pretends to run on. Process-wide; online
// with a small latency unless a test or a development cheat says otherwise.
class SimulatedNetwork {
public:
    static constexpr int DEFAULT_LATENCY_MS = 12;

    SimulatedNetwork() = delete;

    static void SetOnline(bool online);
    static bool IsOnline();
    // Reply time of every simulated ping; negative values are logged and taken as 0.
    static void SetLatencyMs(int latencyMs);
    static int LatencyMs();
    // Back to online with the default latency.
    static void Reset();
};

// Which backend new pings use: the simulated network (default, the game runs
// against its embedded back end) or real ICMP echo requests.
void UseSimulatedNetwork(bool simulated);
bool IsUsingSimulatedNetwork();

}  // namespace Engine::Net
