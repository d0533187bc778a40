// A program started without a shell: its arguments go over as a vector, one string each, so no
// character in them can change what runs.
//
// The owner either waits for the child, or detaches it to a background reaper so that the game goes
// on at once and no zombie stays behind. A child still running when its owner goes is killed and
// reaped. Every descriptor the game opens is close-on-exec, so a child inherits only its standard
// streams.
#pragma once

#include "platform/shared/UniqueFd.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovrik::platform {

class ChildProcess {
public:
    enum class Output { Inherit, Capture };
    // A point in time after which a wait gives up; none waits as long as it takes.
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    // Starts arguments[0] (looked up on PATH when it holds no "/") with the whole vector as its
    // argument vector. IsStarted() tells whether it runs; StartError() the errno value otherwise.
    ChildProcess(const std::vector<std::string>& arguments, Output output);
    // Forks and runs body in the child, which ends with body's result as its exit status (without
    // running the parent's exit handlers). What body writes to the descriptor it is given is this
    // object's captured output. Fork early, while the process has no other threads: the child
    // holds copies of every lock as it was.
    explicit ChildProcess(const std::function<int(int outputFd)>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool IsStarted() const { return m_pid > 0; }
    int StartError() const { return m_nStartError; }

    // Appends the captured standard output up to its end. False when the deadline came first or
    // reading failed; what arrived by then is kept.
    bool ReadOutputToEnd(std::string& strOutput, Deadline deadline);

    // The exit status, 128 + the signal number for a child ended by a signal; none when the
    // deadline came first (the child keeps running).
    std::optional<int> WaitForExit(Deadline deadline);

    // Leaves the child to a background reaper and returns at once.
    void Detach();

private:
    void Start(const std::vector<std::string>& arguments, Output output);
    void Fork(const std::function<int(int outputFd)>& body);
    void KillAndReap();

    pid_t m_pid = -1;
    int m_nStartError = 0;
    UniqueFd m_fdOutput;
};

}  // namespace tovrik::platform
