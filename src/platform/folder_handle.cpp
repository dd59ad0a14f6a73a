#include "platform/folder_handle.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_read.h"
#include "platform/text_file.h"

namespace platform {

folder_handle::folder_handle(const std::filesystem::path& folder)
    : path_(folder.empty() ? std::filesystem::path(".") : folder) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    listable_ = fd_ >= 0;
    // A folder that may be written into but not listed still names its files.
    if (fd_ < 0 && (errno == EACCES || errno == EPERM))
        fd_ = ::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
    dev_ = st.st_dev;
    ino_ = st.st_ino;
}

folder_handle::~folder_handle() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<bool> folder_handle::still_at_its_path() const {
    if (fd_ < 0) return false;
    struct stat st {};
    if (hooked(file_op::stat, path_, [&] { return ::stat(path_.c_str(), &st); }) == 0)
        return st.st_dev == dev_ && st.st_ino == ino_;
    // Nothing at the path (the share and its mount point gone, a FUSE
    // client ended): not the folder held.
    if (errno == ENOENT || errno == ENOTDIR || errno == ENOTCONN) return false;
    return std::nullopt;
}

int folder_handle::look(const std::string& name, struct statx& st) const {
    if (fd_ < 0) return EBADF;
    // Forced: a FUSE folder's kernel side may answer from attributes it keeps
    // of a file, even after a link or a rename of it that it reported failed.
    const int r = hooked(file_op::stat, path_ / name, [&] {
        return ::statx(fd_, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &st);
    });
    return r == 0 ? 0 : errno;
}

std::optional<bool> folder_handle::has(const std::string& name) const {
    struct statx st {};
    const int e = look(name, st);
    if (e == 0) return true;
    if (e == ENOENT) return false;
    return std::nullopt;
}

std::optional<std::string> folder_handle::read(const std::string& name) const {
    if (fd_ < 0) return std::nullopt;
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto bytes = read_to_end(fd, path_ / name);
    ::close(fd);
    return bytes;
}

bool folder_handle::same_file(const std::string& a, const std::string& b) const {
    struct stat sa {
    }, sb{};
    return fd_ >= 0 && ::fstatat(fd_, a.c_str(), &sa, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(fd_, b.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::optional<std::string> folder_handle::write_temporary(const std::string& final_name,
                                                          const std::string& bytes) {
    if (fd_ < 0) return std::nullopt;
    std::string name;
    int fd = -1;
    // A random part repeats only by a very rare chance; one more try then.
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        name = temporary_name(final_name);
        fd = hooked(file_op::create, path_ / name, [&] {
            return ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        });
        if (fd < 0 && errno != EEXIST) return std::nullopt;
    }
    if (fd < 0) return std::nullopt;
    const std::filesystem::path p = path_ / name;
    bool ok = write_all(fd, bytes, p) && hooked(file_op::sync, p, [&] { return ::fsync(fd); }) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        // The caller learns why from the write, not from this removal.
        remove(name);
        errno = error;
        return std::nullopt;
    }
    return name;
}

folder_handle::rename_result folder_handle::rename_no_replace(const std::string& from,
                                                              const std::string& to) {
    if (fd_ < 0) {
        errno = EBADF;
        return rename_result::unknown;
    }
    const auto plain_rename = [&] {
        return hooked(file_op::rename, path_ / to,
                      [&] { return ::renameat(fd_, from.c_str(), fd_, to.c_str()); });
    };
    if (hooked(file_op::rename, path_ / to,
               [&] { return ::renameat2(fd_, from.c_str(), fd_, to.c_str(), RENAME_NOREPLACE); }) == 0)
        return rename_result::done;
    if (errno == EEXIST) return rename_result::taken;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return judge_rename(from, errno);
    // No rename without replace here: a link, which fails when the name is
    // taken, so that an existing file is never replaced.
    struct statx before {};
    if (const int e = look(from, before); e != 0) {
        errno = e;
        return e == ENOENT ? rename_result::not_made : rename_result::unknown;
    }
    if (hooked(file_op::link, path_ / to, [&] { return ::linkat(fd_, from.c_str(), fd_, to.c_str(), 0); }) ==
        0) {
        remove(from);
        return rename_result::done;
    }
    if (errno == EEXIST) return rename_result::taken;
    const rename_result r = judge_link(from, to, before, errno);
    if (r != rename_result::not_made) return r;
    // The folder shows that no link was made: it has none (some network
    // shares), and `to` was free a moment ago. A checked rename is the
    // closest there is.
    if (plain_rename() == 0) return rename_result::done;
    return judge_rename(from, errno);
}

folder_handle::rename_result folder_handle::judge_rename(const std::string& from, int error) {
    // Nothing but this rename moves a temporary name: gone, it was renamed.
    const auto there = has(from);
    errno = error;
    if (!there) return rename_result::unknown;
    return *there ? rename_result::not_made : rename_result::done;
}

folder_handle::rename_result folder_handle::judge_link(const std::string& from, const std::string& to,
                                                       const struct statx& before, int error) {
    // A FUSE client looks the new name up after its link: a router that took
    // the copy at once makes the link reported failed though it was made.
    struct statx now {};
    const int at_to = look(to, now);
    if (at_to == 0) {
        errno = error;
        if (now.stx_ino != before.stx_ino || now.stx_dev_major != before.stx_dev_major ||
            now.stx_dev_minor != before.stx_dev_minor)
            return rename_result::taken;
        remove(from);
        return rename_result::done;
    }
    if (at_to != ENOENT) {
        errno = error;
        return rename_result::unknown;
    }
    const int at_from = look(from, now);
    errno = error;
    if (at_from == ENOENT) return rename_result::done;
    if (at_from != 0) return rename_result::unknown;
    // The temporary file still there and its new name free: the link was not
    // made, or made and its name taken at once by the router. Only the FUSE
    // client's own look-up of the new name answers ENOENT for a link it made;
    // a link refused (rights, a full disk, a failing server) answers anything
    // else, and is not made. Its trace on the file is a change of its links,
    // and so of its change time, which a file system that keeps it in
    // nanoseconds tells from the write before; a change of what no link
    // changes (rights, owner, size, modification time) tells another hand
    // than the link's, and then the folder cannot show whether it was made.
    // Its access time is no sign: the router reads the copy it takes. Where
    // the folder cannot show it, the copy is put under its name a second
    // time: a duplicate, never a loss.
    if (error != ENOENT || !only_a_link_between(before, now)) return rename_result::not_made;
    remove(from);
    errno = error;
    return rename_result::done;
}

bool folder_handle::only_a_link_between(const struct statx& before, const struct statx& now) {
    const auto same_time = [](const struct statx_timestamp& a, const struct statx_timestamp& b) {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    const bool moved = now.stx_nlink != before.stx_nlink || !same_time(now.stx_ctime, before.stx_ctime);
    return moved && now.stx_ino == before.stx_ino && now.stx_mode == before.stx_mode &&
           now.stx_uid == before.stx_uid && now.stx_gid == before.stx_gid &&
           now.stx_size == before.stx_size && same_time(now.stx_mtime, before.stx_mtime);
}

bool folder_handle::rename_over(const std::string& from, const std::string& to) {
    if (fd_ < 0) return false;
    return hooked(file_op::rename, path_ / to,
                  [&] { return ::renameat(fd_, from.c_str(), fd_, to.c_str()); }) == 0;
}

bool folder_handle::remove(const std::string& name) {
    if (fd_ < 0) return false;
    return hooked(file_op::remove, path_ / name, [&] { return ::unlinkat(fd_, name.c_str(), 0); }) == 0 ||
           errno == ENOENT;
}

bool folder_handle::write_in_place(const std::string& name, const std::string& bytes) {
    if (fd_ < 0) return false;
    const std::filesystem::path p = path_ / name;
    const int fd = hooked(file_op::create, p, [&] {
        return ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    });
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes, p) && hooked(file_op::sync, p, [&] { return ::fsync(fd); }) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

folder_handle::flush_result folder_handle::flush_answer(int error) {
    if (error == 0) return flush_result::done;
    // File systems that keep no pending entries of a folder, or cannot flush
    // them (some network shares, whose server keeps them itself).
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == EROFS
               ? flush_result::unsupported
               : flush_result::failed;
}

folder_handle::flush_result folder_handle::flush() {
    if (fd_ < 0) return flush_result::failed;
    const int r = hooked(file_op::sync_folder, path_, [&] {
        if (listable_) return ::fsync(fd_);
        // Held without the right to list it: no flush can be asked.
        errno = ENOTSUP;
        return -1;
    });
    return flush_answer(r == 0 ? 0 : errno);
}

}  // namespace platform
