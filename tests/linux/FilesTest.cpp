// FilesTest.cpp - the Linux backend's settings-file writes where two saves meet, with a shim
// around flock() (linked with --wrap=flock) that lets another save run at the moment of a lock,
// and a save waiting for another that holds the lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "platform/linux/LinuxFiles.h"

extern "C" int __real_flock(int fd, int operation);

namespace {
// Runs once, just before the next lock is asked for.
std::function<void()> g_beforeLock;
}  // namespace

extern "C" int __wrap_flock(int fd, int operation) {
    if (auto fn = std::exchange(g_beforeLock, nullptr)) fn();
    return __real_flock(fd, operation);
}

namespace {

struct Folder {
    std::string path;
    Folder() {
        char name[] = "/tmp/kes-files-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

std::string Contents(int fd) {
    char buf[256];
    ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    return n < 0 ? std::string() : std::string(buf, size_t(n));
}

// A save that waited for the lock gets it on the file the first one has just renamed over the
// settings: it must start again on a temporary of its own, never write into the live file.
TEST(LinuxFiles, ASaveThatWaitedForTheLockNeverWritesIntoTheFileTheFirstRenamed) {
    Folder dir;
    const std::string file = dir.path + "/kestrune.ini", temp = file + ".tmp";
    kes::lnx::LinuxFileSystem fs;
    ASSERT_TRUE(fs.ReplaceFile(file, "old\n"));
    int first = -1;
    g_beforeLock = [&] {
        // The first save, on the temporary the second has open: locked, written, renamed, unlocked.
        first = ::open(temp.c_str(), O_RDWR);
        ASSERT_GE(first, 0);
        ASSERT_EQ(__real_flock(first, LOCK_EX), 0);
        ASSERT_EQ(::write(first, "first\n", 6), 6);
        ASSERT_EQ(::rename(temp.c_str(), file.c_str()), 0);
        __real_flock(first, LOCK_UN);
    };
    EXPECT_TRUE(fs.ReplaceFile(file, "second\n"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(Contents(first), "first\n");  // what a reader of the first save's file saw stays whole
    EXPECT_EQ(fs.ReadFile(file), std::string("second\n"));
    EXPECT_FALSE(fs.Exists(temp));
    ::close(first);
}

// Another save holding the temporary's lock: one that lets go in time is waited for, one that never
// does fails the save within a few seconds and leaves the settings as they were.
TEST(LinuxFiles, ASaveWaitsForAnotherHoldingTheLockButNotForever) {
    using namespace std::chrono;
    const struct {
        milliseconds hold;  // how long the other save keeps the lock; zero: past the end of the save
        bool saved;
    } cases[] = {{milliseconds(300), true}, {milliseconds(0), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hold.count());
        Folder dir;
        const std::string file = dir.path + "/kestrune.ini", temp = file + ".tmp";
        kes::lnx::LinuxFileSystem fs;
        ASSERT_TRUE(fs.ReplaceFile(file, "old\n"));
        int other = ::open(temp.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(other, 0);
        ASSERT_EQ(__real_flock(other, LOCK_EX), 0);
        std::thread release;
        if (c.hold.count()) release = std::thread([&] {
            std::this_thread::sleep_for(c.hold);
            __real_flock(other, LOCK_UN);
        });
        auto start = steady_clock::now();
        EXPECT_EQ(fs.ReplaceFile(file, "new\n"), c.saved);
        auto took = steady_clock::now() - start;
        if (release.joinable()) release.join();
        EXPECT_EQ(fs.ReadFile(file), std::string(c.saved ? "new\n" : "old\n"));
        EXPECT_GE(took, c.saved ? c.hold : milliseconds(1000));
        EXPECT_LT(took, seconds(10));
        ::close(other);
    }
}

}  // namespace
