#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/text_file.h"

namespace platform {

std::optional<std::string> read_to_end(int fd, const std::filesystem::path& path) {
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    return read_to_end(fd, sized ? static_cast<std::size_t>(st.st_size) : 0, path);
}

std::optional<std::string> read_to_end(int fd, std::size_t size, const std::filesystem::path& path) {
    std::string bytes;
    // One byte more than the size, so that a file that has not changed is
    // read whole by the first call and answers its end to the second.
    bytes.resize(size > 0 ? size + 1 : read_piece);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(got + std::max(read_piece, got / 2));
        const ssize_t n =
            hooked(file_op::read, path, [&] { return ::read(fd, bytes.data() + got, bytes.size() - got); });
        if (n < 0 && errno == EINTR) continue;
        // The bytes read so far are a part of the file, which no reader may
        // take for the whole (a catalogue cut short).
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool file_holds(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A regular file of another size holds other bytes; the pieces read say
    // the rest, whatever a size says.
    bool same = ::fstat(fd, &st) == 0 &&
                (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) == bytes.size());
    const auto piece = std::make_unique<char[]>(read_piece);
    std::size_t at = 0;
    while (same) {
        const ssize_t n = ::read(fd, piece.get(), read_piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && at == bytes.size();
            break;
        }
        const auto got = static_cast<std::size_t>(n);
        same = got <= bytes.size() - at && std::memcmp(piece.get(), bytes.data() + at, got) == 0;
        at += got;
    }
    ::close(fd);
    return same;
}

}  // namespace platform
