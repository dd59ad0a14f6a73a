// A real FUSE folder on this machine: bindfs, with no option, shows a folder
// of the test (the server's disk) at another path (the folder the tablet
// writes into). Its kernel side has no rename without replace
// (renameat2(RENAME_NOREPLACE) answers EINVAL), so the hand-over falls back
// to a link there; and like other FUSE clients it may report a link failed
// that it made, when the name is gone by the time it looks it up again.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace wvtest {

class bindfs_folder {
  public:
    // Shows `on_server` at `folder` (both created); ready() or why_not()
    // tells how it went.
    bindfs_folder(const std::filesystem::path& on_server, const std::filesystem::path& folder);
    // Unmounted, its daemon ended.
    ~bindfs_folder();
    bindfs_folder(const bindfs_folder&) = delete;
    bindfs_folder& operator=(const bindfs_folder&) = delete;

    bool ready() const { return why_not_.empty(); }
    // Why the machine cannot give the folder (not root, no /dev/fuse, no bindfs...).
    const std::string& why_not() const { return why_not_; }
    // The folder as the tablet sees it, through FUSE.
    const std::filesystem::path& folder() const { return folder_; }
    // The same folder on the server's own disk.
    const std::filesystem::path& on_server() const { return on_server_; }
    // The daemon stopped (SIGSTOP), as a server that no longer answers:
    // every call on the folder waits in the kernel until it goes on.
    bool stop() const;
    bool go_on() const;

    // What renameat2(RENAME_NOREPLACE) answers in the folder: 0 when it
    // works, else its errno (EINVAL: the link fallback is what runs there).
    int rename_noreplace_answer() const;

  private:
    std::string why_not_;
    std::filesystem::path on_server_, folder_;
    pid_t daemon_ = -1;
};

}  // namespace wvtest
