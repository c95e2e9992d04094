#include "runtime/storage/sealed_file.h"

#include "runtime/storage/sqlite.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sqlite3.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace karvento::storage {

namespace {

using Clock = std::chrono::steady_clock;

// Opens a regular file for reading; -1 with `error` set otherwise. A directory or a device in a table
// file's place is no table file, and must neither be read nor block the open.
int openRegular(const std::string& path, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool readAll(int fd, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::uint8_t chunk[65536];
    for (off_t at = 0;;) {
        ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.insert(bytes.end(), chunk, chunk + n);
        at += n;
    }
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool sameFile(int fd, const std::string& path) {
    struct stat held, named;
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

std::atomic<unsigned> temporaries{0};

// Each writer's temporary beside the file: the file's name, ".tmp", the writer's process and its count.
std::string temporaryOf(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(temporaries.fetch_add(1));
}

bool isTemporaryOf(std::string_view name, std::string_view file) {
    const auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!name.starts_with(file) || !name.substr(file.size()).starts_with(".tmp")) return false;
    const std::string_view rest = name.substr(file.size() + 4);
    const std::size_t dash = rest.find('-');
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

} // namespace

void SealedFile::setPath(const std::string& path) {
    unlock();
    path_ = path;
}

bool SealedFile::fail(int error) {
    error_ = std::strerror(error);
    return false;
}

bool SealedFile::read(std::vector<std::uint8_t>& bytes) {
    int error = 0;
    int fd = openRegular(path_, error);
    if (fd < 0) return fail(error);
    const bool ok = readAll(fd, bytes);
    error = errno;
    ::close(fd);
    return ok || fail(error);
}

bool SealedFile::lock(std::vector<std::uint8_t>& current) {
    busy_ = false;
    if (locked()) return readAll(lockFd_, current) || fail(errno);
    const Clock::time_point deadline = Clock::now() + busyTimeout; // as a transaction waits to begin
    for (;;) {
        int error = 0;
        int fd = openRegular(path_, error);
        if (fd < 0) return fail(error);
        int rc;
        while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (rc == 0 && sameFile(fd, path_)) {
            lockFd_ = fd;
            if (readAll(fd, current)) return true;
            error = errno;
            unlock();
            return fail(error);
        }
        // Either still held, or the writer before put a new file in this one's place: its lock counts.
        error = rc != 0 ? errno : 0;
        ::close(fd);
        if (error != 0 && error != EWOULDBLOCK) return fail(error);
        if (Clock::now() >= deadline) {
            busy_ = true;
            error_ = sqlite3_errstr(SQLITE_BUSY);
            return false;
        }
    }
}

void SealedFile::unlock() {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

bool SealedFile::replace(const std::vector<std::uint8_t>& bytes) {
    return place(bytes, false);
}

bool SealedFile::create(const std::vector<std::uint8_t>& bytes) {
    return place(bytes, true);
}

bool SealedFile::place(const std::vector<std::uint8_t>& bytes, bool onlyIfMissing) {
    // Each writer its own temporary name: a file being created is not locked yet.
    const std::string temp = temporaryOf(path_);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return fail(errno);
    struct stat kept;
    if (!onlyIfMissing && ::stat(path_.c_str(), &kept) == 0) ::fchmod(fd, kept.st_mode & 07777);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) ok = false, error = errno;
    if (ok && onlyIfMissing && ::link(temp.c_str(), path_.c_str()) != 0 && errno != EEXIST)
        ok = false, error = errno;
    if (ok && !onlyIfMissing && ::rename(temp.c_str(), path_.c_str()) != 0) ok = false, error = errno;
    if (onlyIfMissing || !ok) ::unlink(temp.c_str());
    return ok || fail(error);
}

// A writer's temporary is in use only while it holds the lock: under the lock, every other one is left
// from a writer that was killed.
int SealedFile::removeLeftovers() {
    const bool held = locked();
    std::vector<std::uint8_t> current;
    if (!held && !lock(current)) return 0; // missing, or busy: the next start
    const std::filesystem::path file(path_);
    const std::string name = file.filename().string();
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (isTemporaryOf(entry.path().filename().string(), name) && ::unlink(entry.path().c_str()) == 0)
            ++removed;
    if (!held) unlock();
    return removed;
}

} // namespace karvento::storage
