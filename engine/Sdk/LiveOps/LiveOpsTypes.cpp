/*
 * Makes session event ids from the clock, a random number and a counter, in the form
 * 1700000000000-482913-0.
 */
#include "engine/Sdk/LiveOps/LiveOpsTypes.h"

#include <atomic>
#include <chrono>
#include <random>

namespace Engine::Sdk::LiveOps {

StartSessionEvent StartSessionEvent::Create() {
    // Shared by all threads, so two ids made in the same millisecond still differ within one
    // process.
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 random(std::random_device{}());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return StartSessionEvent{std::to_string(ms) + "-" + std::to_string(random() % 1000000U) + "-" +
                             std::to_string(counter++)};
}

}  // namespace Engine::Sdk::LiveOps
