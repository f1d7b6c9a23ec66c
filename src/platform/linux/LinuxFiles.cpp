// LinuxFiles.cpp - the settings file's file access on Linux.
#include "platform/linux/LinuxFiles.h"

#include "platform/utf8.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace kes::lnx {

namespace {

std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

bool WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return ::fsync(fd) == 0;
}

// How long a save waits for another one to let go of the temporary file.
constexpr std::chrono::milliseconds kLockWait{2000};

void Interrupt(int) {}

// While it lives, a signal to this thread alone once `after` has passed, and again every few
// milliseconds: it ends a blocking flock() at the deadline, also one entered only after the first
// signal came. The signal's previous action is restored at the end.
class LockDeadline {
public:
    explicit LockDeadline(std::chrono::nanoseconds after) {
        struct sigaction sa {};
        sa.sa_handler = Interrupt;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;  // no SA_RESTART: the interrupted call returns EINTR
        if (::sigaction(kSignal, &sa, &previous_) != 0) return;
        installed_ = true;
        sigevent ev {};
        ev.sigev_notify = SIGEV_THREAD_ID;
        ev.sigev_signo = kSignal;
        ev._sigev_un._tid = ::gettid();  // glibc names no field for it
        if (::timer_create(CLOCK_MONOTONIC, &ev, &timer_) != 0) return;
        armed_ = true;
        itimerspec when {};
        when.it_value.tv_sec = after.count() / 1000000000;
        when.it_value.tv_nsec = after.count() % 1000000000;
        when.it_interval.tv_nsec = 10000000;
        if (::timer_settime(timer_, 0, &when, nullptr) != 0) {
            ::timer_delete(timer_);
            armed_ = false;
        }
    }
    ~LockDeadline() {
        if (armed_) ::timer_delete(timer_);
        if (installed_) ::sigaction(kSignal, &previous_, nullptr);
    }
    LockDeadline(const LockDeadline&) = delete;
    LockDeadline& operator=(const LockDeadline&) = delete;
    explicit operator bool() const { return armed_; }

private:
    static inline const int kSignal = SIGRTMAX;
    struct sigaction previous_ {};
    timer_t timer_ {};
    bool installed_ = false, armed_ = false;
};

// Waits until the lock another save holds is ours, or the deadline has passed (false).
bool LockBy(int fd, std::chrono::steady_clock::time_point deadline) {
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= left.zero()) return false;
    LockDeadline timer(left);
    if (!timer) return false;  // no timer: never a wait without an end
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR || std::chrono::steady_clock::now() >= deadline) return false;
    return true;
}

// The temporary file, open and locked by this process alone; -1 when it cannot be had within
// a few seconds. Another process saving the same settings (a refused second instance saves
// at its end too) holds the lock from before it writes until after its rename.
int OpenLockedTemp(const std::string& temp) {
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    for (int tries = 0; tries < 400; ++tries) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0 && errno == ELOOP) {  // a link where the temporary goes: never written through
            ::unlink(temp.c_str());
            continue;
        }
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno != EWOULDBLOCK || !LockBy(fd, deadline))) {
            ::close(fd);
            return -1;
        }
        // The lock may have come after its holder renamed this file over the settings: write
        // only to a plain file that still has the temporary name and no other.
        struct stat mine {}, named {};
        bool same = ::fstat(fd, &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
                    mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
        if (same && S_ISREG(mine.st_mode) && mine.st_nlink == 1) return fd;
        if (same) ::unlink(temp.c_str());  // something else under that name, left by no save of ours
        ::close(fd);
    }
    return -1;
}

void MakeFolders(const std::string& folder) {
    if (folder.empty() || folder == "/" || folder == "." || ::access(folder.c_str(), F_OK) == 0) return;
    MakeFolders(FolderOf(folder));
    ::mkdir(folder.c_str(), 0700);
}

}  // namespace

std::optional<std::string> LinuxFileSystem::ReadFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> result;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (1 << 30)) {
        std::string content;
        char buf[65536];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            content.append(buf, size_t(n));
        }
        if (n == 0) result = std::move(content);
    }
    ::close(fd);
    return result;
}

bool LinuxFileSystem::Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool LinuxFileSystem::ReplaceFile(const std::string& path, const std::string& content) {
    // A file without write permission is read-only to its owner: refuse as Windows does,
    // even for root, whose rename would replace it.
    struct stat st {};
    bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR))) return false;

    MakeFolders(FolderOf(path));  // the settings folder on first save
    // One temporary name, not one per save: a save killed half-way leaves only this file,
    // and the next save takes it over.
    std::string temp = path + ".tmp";
    int fd = OpenLockedTemp(temp);
    if (fd < 0) return false;
    bool ok = ::ftruncate(fd, 0) == 0 && WriteAll(fd, content) &&
              ::fchmod(fd, existed ? (st.st_mode & 07777) : 0644) == 0;
    // Renamed while still locked: a save waiting for the lock then finds the name gone.
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    ok = (::close(fd) == 0) && ok;
    return ok;
}

std::string LinuxFileSystem::LegacyText(std::string_view bytes) {
    std::string out;
    for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace kes::lnx
