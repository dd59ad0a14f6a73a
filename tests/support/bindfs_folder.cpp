/*
 * Shows a folder of the test at a second path through a bindfs FUSE daemon that runs as a child
 * process. The constructor checks for root, /dev/fuse and the bindfs program, starts bindfs in the
 * foreground, then waits until the folder sits on a device other than its parent's; each failure
 * leaves its reason in why_not_. stop and go_on freeze and resume the daemon with signals, and the
 * destructor resumes it, detaches the mount and waits for it to end. rename_noreplace_answer tries
 * the rename on two scratch files inside the mount.
 */
#include "support/bindfs_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "support/fixtures.h"
#include "support/gvfs_share.h"

extern char** environ;

namespace wvtest {

namespace fs = std::filesystem;

namespace {
// A path that stat cannot read counts as device 0.
dev_t device_of(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_dev : 0;
}
}  // namespace

bindfs_folder::bindfs_folder(const fs::path& on_server, const fs::path& folder)
    : on_server_(on_server), folder_(folder) {
    if (::geteuid() != 0) {
        why_not_ = "mounting a FUSE folder needs root here; the test runs as a user";
        return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        why_not_ = "no /dev/fuse on this machine";
        return;
    }
    const std::string bindfs = find_program("bindfs");
    if (bindfs.empty()) {
        why_not_ = "no bindfs (Debian package bindfs) on this machine";
        return;
    }
    fs::create_directories(on_server_);
    fs::create_directories(folder_);
    // In the foreground, so that its process is the one that answers, and
    // ends with the test.
    std::vector<std::string> args = {bindfs, "-f", on_server_.string(), folder_.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // On failure the pid is set back to -1, so the destructor, stop and go_on leave it alone: they
    // act only on a positive pid.
    if (::posix_spawn(&daemon_, bindfs.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        daemon_ = -1;
        why_not_ = "bindfs could not be started";
        return;
    }
    // The mount shows itself as the folder leaving its parent's device. The loop ends on that, on
    // the deadline (10 s stretched by time_scale, so 25 s at a scale of 2.5), or once waitpid
    // reports that the daemon has exited.
    const dev_t outside = device_of(folder_.parent_path());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10) * time_scale();
    while (device_of(folder_) == outside && std::chrono::steady_clock::now() < end &&
           ::waitpid(daemon_, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (device_of(folder_) == outside) why_not_ = "bindfs could not mount its FUSE folder here";
}

bindfs_folder::~bindfs_folder() {
    if (daemon_ <= 0) return;
    // A stopped daemon would never take its end.
    ::kill(daemon_, SIGCONT);
    ::umount2(folder_.c_str(), MNT_DETACH);
    ::kill(daemon_, SIGTERM);
    ::waitpid(daemon_, nullptr, 0);
}

bool bindfs_folder::stop() const {
    return daemon_ > 0 && ::kill(daemon_, SIGSTOP) == 0;
}

bool bindfs_folder::go_on() const {
    return daemon_ > 0 && ::kill(daemon_, SIGCONT) == 0;
}

int bindfs_folder::rename_noreplace_answer() const {
    const fs::path a = folder_ / ".bindfs-probe-a", b = folder_ / ".bindfs-probe-b";
    const int fd = ::open(a.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    ::close(fd);
    // errno is taken here, before the unlinks below can change it; both names are removed
    // whichever way the rename went.
    const int answer =
        ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    ::unlink(a.c_str());
    ::unlink(b.c_str());
    return answer;
}

}  // namespace wvtest
