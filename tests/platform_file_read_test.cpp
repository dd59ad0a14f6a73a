// Whole files read in as few calls as the file system allows, without
// trusting the size the file had when it was opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/file_read.h"
#include "platform/folder_handle.h"
#include "platform/text_file.h"
#include "support/fixtures.h"

namespace {

class file_read : public wvtest::folder_test {};

std::string bytes_of(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return s;
}

// The size given stands for what the file held when it was opened: smaller
// when it grew since, larger when it shrank, 0 when it tells none.
TEST_F(file_read, every_byte_whatever_size_the_file_had_when_opened) {
    const std::size_t piece = platform::read_piece;
    for (const std::size_t n :
         {std::size_t{0}, std::size_t{1}, std::size_t{4095}, piece - 1, piece, piece + 1, 3 * piece + 17}) {
        const std::string bytes = bytes_of(n);
        wvtest::write_bytes(work / "f", bytes);
        for (const std::size_t told : {n, std::size_t{0}, n / 2, std::size_t{1}, n + 100, n + 3 * piece}) {
            SCOPED_TRACE(std::to_string(n) + " bytes, told " + std::to_string(told));
            const int fd = ::open((work / "f").c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(platform::read_to_end(fd, told), bytes);
            ::close(fd);
        }
        EXPECT_EQ(platform::read_file(work / "f"), bytes);
        EXPECT_EQ(platform::folder_handle(work).read("f"), bytes);
    }
}

TEST_F(file_read, a_pipe_is_read_to_its_end_past_one_piece) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    const std::string bytes = bytes_of(2 * platform::read_piece + 5);
    std::thread writer([&] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n =
                ::write(p[1], bytes.data() + at, std::min<std::size_t>(bytes.size() - at, 1000));
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        ::close(p[1]);
    });
    EXPECT_EQ(platform::read_to_end(p[0]), bytes);
    writer.join();
    ::close(p[0]);
}

// A read that fails gives nothing, never the bytes read before it: a copy
// of the catalogue made of them would be a cut catalogue.
TEST_F(file_read, a_read_that_fails_gives_nothing) {
    std::filesystem::create_directory(work / "dossier");
    EXPECT_EQ(platform::read_file(work / "dossier"), std::nullopt);
    EXPECT_EQ(platform::folder_handle(work).read("dossier"), std::nullopt);
    EXPECT_EQ(platform::read_file(work / "absent"), std::nullopt);
    EXPECT_EQ(platform::folder_handle(work).read("absent"), std::nullopt);
}

}  // namespace
