/*
 * Opens a path for reading only when it names a regular file, and reads from that descriptor.
 * OpenFileLength checks the length against a limit, ReadOpenFile reads the whole file, and
 * ReadExactlyAt reads a span at an offset. Interrupted system calls are retried. Each error text
 * is a predicate meant to follow the file's name, e.g. "cannot be opened: ...".
 */
#include "platform/shared/RegularFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrik::platform {
namespace {

// Back to blocking reads: a regular file never blocks, but the flag should not surprise readers.
bool ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    // Fails if either fcntl call fails. The other flags are kept as they were.
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

UniqueFd OpenRegularFile(const std::string& path, std::string& errorText) {
    // O_NONBLOCK keeps the open of a fifo or device from hanging before fstat can refuse it.
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.IsOpen()) {
        errorText = fmt::format("cannot be opened: {}", std::strerror(errno));
        return {};
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        errorText = fmt::format("cannot be examined: {}", std::strerror(errno));
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        errorText = "is not a regular file";
        return {};
    }
    if (!ClearNonBlocking(fd.Get())) {
        errorText = fmt::format("cannot be read: {}", std::strerror(errno));
        return {};
    }
    return fd;
}

std::optional<int64_t> OpenFileLength(const UniqueFd& fd, int64_t maxBytes, std::string& errorText) {
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        errorText = fmt::format("cannot be examined: {}", std::strerror(errno));
        return std::nullopt;
    }
    // Checked against fstat's size at this moment, so the file may still change before it is read.
    if (status.st_size > maxBytes) {
        errorText = fmt::format("is {} bytes long, more than the {} accepted", status.st_size, maxBytes);
        return std::nullopt;
    }
    return status.st_size;
}

std::optional<FileBytes> ReadOpenFile(const UniqueFd& fd, int64_t length, std::string& errorText) {
    const auto size = static_cast<size_t>(length);
    // make_unique_for_overwrite leaves the bytes uninitialised. Only the first nSize of them are
    // meaningful.
    FileBytes bytes{std::make_unique_for_overwrite<uint8_t[]>(size), 0};
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd.Get(), bytes.ptrData.get() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            errorText = fmt::format("cannot be read: {}", std::strerror(errno));
            return std::nullopt;
        }
        if (got == 0) break;  // shrank while we read: take what is there
        done += static_cast<size_t>(got);
    }
    bytes.nSize = done;
    return bytes;
}

bool ReadExactlyAt(const UniqueFd& fd, int64_t offset, std::span<uint8_t> buffer, std::string& errorText) {
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::pread(fd.Get(), buffer.data() + done, buffer.size() - done,
                                    static_cast<off_t>(offset + static_cast<int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        // A 0 means the file ended before the buffer was full, and that is a failure here, unlike
        // ReadOpenFile.
        if (got <= 0) {
            errorText = got < 0 ? fmt::format("cannot be read: {}", std::strerror(errno))
                                : std::string("the file became shorter while it was read");
            return false;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

}  // namespace tovrik::platform
