#include "platform/FileReplacement.h"

#include "core/Diagnostics.h"
#include "platform/shared/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tovrik::platform {
namespace {

std::string ErrorText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view content, std::string& why) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            why = ErrorText("write");
            return false;
        }
        content.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Whatever is called temporary goes: a stale file of a killed run, or a link someone planted (the
// link itself is removed, not what it points to). A directory of that name is left and reported.
bool ClearTemporaryName(const std::filesystem::path& temporary, std::string& why) {
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        why = ErrorText("lstat");
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        why = "a directory has the temporary file's name";
        return false;
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        why = ErrorText("unlink");
        return false;
    }
    return true;
}

// A file made by this call and nothing else: O_EXCL refuses any name that exists (a link too, which
// it never follows), and the result is checked to be a plain file with one name. nameTaken tells
// that something had the name.
UniqueFd CreateNewFile(const std::filesystem::path& path, std::string& why, bool& nameTaken) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    nameTaken = !fd.IsOpen() && errno == EEXIST;
    if (!fd.IsOpen()) {
        why = ErrorText("open");
        return fd;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        why = "the temporary file is not a new plain file";
        return UniqueFd();
    }
    return fd;
}

bool SyncDirectory(const std::filesystem::path& directory, std::string& why) {
    const UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.IsOpen() || ::fsync(fd.Get()) != 0) {
        why = ErrorText("fsync of the directory");
        return false;
    }
    return true;
}

bool WriteNewFile(const std::filesystem::path& temporary, std::string_view content, std::string& why) {
    bool nameTaken = false;
    UniqueFd fd = CreateNewFile(temporary, why, nameTaken);
    // Mostly the name is free; else whatever holds it goes and the file is made once more.
    if (nameTaken && ClearTemporaryName(temporary, why)) fd = CreateNewFile(temporary, why, nameTaken);
    if (!fd.IsOpen()) return false;
    if (!WriteAll(fd.Get(), content, why)) return false;
    if (::fsync(fd.Get()) != 0) {
        why = ErrorText("fsync");
        return false;
    }
    return true;
}

}  // namespace

bool ReplaceFileContent(const std::filesystem::path& target, const std::filesystem::path& temporary,
                        std::string_view content, std::string& why) {
    const bool written = WriteNewFile(temporary, content, why);
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (written) why = ErrorText("rename");
        ::unlink(temporary.c_str());
        return false;
    }
    // The new name is only lasting once the directory is on the disk too; the file is in place either way.
    std::string directoryWhy;
    if (!SyncDirectory(target.parent_path().empty() ? "." : target.parent_path(), directoryWhy)) {
        diag::Warn("{}: {}", target.string(), directoryWhy);
    }
    return true;
}

bool RenameToNewName(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        why = ErrorText("rename");
        return false;
    }
    // A file system without that kind of rename: a second name, refused when taken, then the first goes.
    if (::link(from.c_str(), to.c_str()) != 0) {
        why = ErrorText("link");
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

}  // namespace tovrik::platform
