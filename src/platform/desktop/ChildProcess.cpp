/*
 * Starts a child process in one of two ways: by posix_spawnp with an argument vector, or by fork
 * running a function. Its standard output can be joined to a close-on-exec pipe whose read end the
 * parent keeps in m_fdOutput. A positive m_pid marks a child this object must still reap;
 * WaitForExit, Detach and KillAndReap set it to -1 once nothing is left to reap, and the
 * destructor kills and reaps whatever remains. Start and Fork record an errno value in
 * m_nStartError instead of throwing.
 */
#include "platform/desktop/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace tovrik::platform {
namespace {

// How often WaitForExit retries its non-blocking waitpid while a deadline is still running.
constexpr auto kExitPollInterval = std::chrono::milliseconds(10);

// posix_spawn's file actions, destroyed with their owner.
class SpawnFileActions {
public:
    SpawnFileActions() { m_nInitError = posix_spawn_file_actions_init(&m_actions); }
    // Frees the actions only when init succeeded; a failed init leaves nothing to destroy.
    ~SpawnFileActions() {
        if (m_nInitError == 0) {
            posix_spawn_file_actions_destroy(&m_actions);
        }
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    int InitError() const { return m_nInitError; }
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions{};
    int m_nInitError = 0;
};

// Folds a wait status into one number: exit(3) gives 3, and a child ended by SIGKILL (signal 9)
// gives 128 + 9 = 137.
int DecodeWaitStatus(int status) {
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

// Milliseconds left for poll(): -1 without a deadline, 0 once it has passed.
int MillisecondsLeft(const ChildProcess::Deadline& deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        *deadline - std::chrono::steady_clock::now());
    // A deadline 2.5 s ahead gives 2500. The count is capped at 2^30 so it fits poll's int
    // timeout.
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1 << 30));
}

void WaitBlocking(pid_t pid) {
    int status = 0;
    // Retries only waits cut short by a signal; any other failure ends the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, Output output) {
    Start(arguments, output);
}

ChildProcess::ChildProcess(const std::function<int(int outputFd)>& body) { Fork(body); }

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        KillAndReap();
    }
}

void ChildProcess::Start(const std::vector<std::string>& arguments, Output output) {
    // An empty vector or empty program name fails with EINVAL before any pipe is made.
    if (arguments.empty() || arguments.front().empty()) {
        m_nStartError = EINVAL;
        return;
    }
    SpawnFileActions actions;
    if (actions.InitError() != 0) {
        m_nStartError = actions.InitError();
        return;
    }
    // The parent's copy of the write end closes when this goes out of scope on return. The child's
    // copy is then the only writer, so the reader sees end of file once the child exits.
    UniqueFd fdWriteEnd;
    if (output == Output::Capture) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            m_nStartError = errno;
            return;
        }
        m_fdOutput.Reset(fds[0]);
        fdWriteEnd.Reset(fds[1]);
        // dup2 in the child clears close-on-exec on its standard output only.
        if (const int error = posix_spawn_file_actions_adddup2(actions.Get(), fds[1], STDOUT_FILENO)) {
            m_nStartError = error;
            m_fdOutput.Reset();
            return;
        }
    }
    // posix_spawnp takes non-const char pointers, so it is given the buffers of these copies,
    // which live until the call returns.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    pid_t pid = -1;
    // The child gets this process's environment. On failure the read end is closed here, and the
    // write end closes with fdWriteEnd.
    const int error = posix_spawnp(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ);
    if (error != 0) {
        m_nStartError = error;
        m_fdOutput.Reset();
        return;
    }
    m_pid = pid;
}

void ChildProcess::Fork(const std::function<int(int outputFd)>& body) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_nStartError = errno;
        return;
    }
    m_fdOutput.Reset(fds[0]);
    UniqueFd fdWriteEnd(fds[1]);
    const pid_t pid = ::fork();
    if (pid < 0) {
        m_nStartError = errno;
        m_fdOutput.Reset();
        return;
    }
    // In the child the read end is closed, so body writes only to fds[1]; the parent alone reads.
    if (pid == 0) {
        ::close(fds[0]);
        ::_exit(body(fds[1]));
    }
    m_pid = pid;
}

bool ChildProcess::ReadOutputToEnd(std::string& strOutput, Deadline deadline) {
    char buffer[4096];
    while (m_fdOutput.IsOpen()) {
        pollfd waitFor{m_fdOutput.Get(), POLLIN, 0};
        // A timeout (poll returns 0) or a poll error returns false with the descriptor still open,
        // so a later call can go on reading.
        const int ready = ::poll(&waitFor, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t count = ::read(m_fdOutput.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        // End of file closes the read end and the loop ends with true. Without a capture pipe the
        // loop never runs, and true comes at once with nothing appended.
        if (count == 0) {
            m_fdOutput.Reset();
            break;
        }
        strOutput.append(buffer, static_cast<size_t>(count));
    }
    return true;
}

std::optional<int> ChildProcess::WaitForExit(Deadline deadline) {
    if (m_pid <= 0) {
        return std::nullopt;
    }
    for (;;) {
        int status = 0;
        // Without a deadline this blocks. With one it uses WNOHANG and sleeps kExitPollInterval
        // between tries until the deadline passes.
        const pid_t done = ::waitpid(m_pid, &status, deadline ? WNOHANG : 0);
        if (done == m_pid) {
            m_pid = -1;
            return DecodeWaitStatus(status);
        }
        if (done < 0 && errno != EINTR) {
            m_pid = -1;  // not our child any more: nothing left to reap
            return std::nullopt;
        }
        if (done == 0) {
            // On timeout m_pid stays set, so the destructor will still kill and reap the child.
            if (MillisecondsLeft(deadline) == 0) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(kExitPollInterval);
        }
    }
}

void ChildProcess::Detach() {
    if (m_pid <= 0) {
        return;
    }
    m_fdOutput.Reset();
    // m_pid is cleared first, so this object's destructor no longer kills the child; the detached
    // thread alone waits for that pid.
    const pid_t pid = std::exchange(m_pid, -1);
    try {
        std::thread([pid] { WaitBlocking(pid); }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child is left to be reaped when the game ends; it still runs.
    }
}

void ChildProcess::KillAndReap() {
    m_fdOutput.Reset();
    ::kill(m_pid, SIGKILL);
    WaitBlocking(m_pid);
    m_pid = -1;
}

}  // namespace tovrik::platform
