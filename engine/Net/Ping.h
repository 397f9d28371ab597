#pragma once

#include <netinet/in.h>

#include <memory>
#include <string>
#include <thread>

namespace Engine::Net {

// One ICMP echo to an IPv4 address text, polled by the caller once per frame.
// The backend is chosen at Start(): the simulated network (answers after its
// latency on the current frame loop's unscaled clock) or a real echo sent and
// awaited on a worker thread. Main thread only; safe to destroy in flight.
class Ping {
public:
    // An echo that has not come back by then has failed.
    static constexpr int TIMEOUT_MS = 4000;

    explicit Ping(std::string address, bool startNow = true);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Sends a new echo; an echo still in flight is abandoned.
    void Start();

    // True once the echo was answered or has failed.
    bool IsDone() const;
    // Reply time in whole milliseconds (a reply under 1 ms is 0); negative
    // while unanswered and when the echo failed.
    int Time() const;
    const std::string& Address() const { return _address; }

    struct State;

private:
    void Stop();
    void StartSimulated();
    void StartReal(const in_addr& target);

    std::string _address;
    std::shared_ptr<State> _state;
    std::thread _worker;
    int _wakeFd = -1;
};

}  // namespace Engine::Net
