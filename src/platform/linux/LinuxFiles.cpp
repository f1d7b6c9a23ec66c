// LinuxFiles.cpp - the settings file's file access on Linux.
#include "platform/linux/LinuxFiles.h"

#include "platform/utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    ::fchmod(fd, existed ? (st.st_mode & 07777) : 0644);
    bool ok = WriteAll(fd, content);
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string LinuxFileSystem::LegacyText(std::string_view bytes) {
    std::string out;
    for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace kes::lnx
