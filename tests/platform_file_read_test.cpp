// Whole files read in as few calls as the file system allows, without
// trusting the size the file had when it was opened; their lines walked
// without a copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/each_line.h"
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
            EXPECT_EQ(platform::read_to_end(fd, told, work / "f"), bytes);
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
    EXPECT_EQ(platform::read_to_end(p[0], "pipe"), bytes);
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

// A start leaves a local copy that holds the network folder's bytes as it
// is: any other byte, anywhere, and it is written again.
TEST_F(file_read, a_file_holds_the_bytes_only_when_every_byte_is_the_same) {
    const std::size_t piece = platform::read_piece;
    const std::string bytes = bytes_of(2 * piece + 10);
    const auto changed_at = [&](std::size_t at) {
        std::string b = bytes;
        b[at] = static_cast<char>(b[at] ^ 1);
        return b;
    };
    struct cas {
        const char* what;
        std::string on_disk;
        bool holds;
    };
    for (const cas& c : std::vector<cas>{{"the same", bytes, true},
                                         {"first byte", changed_at(0), false},
                                         {"last byte of a piece", changed_at(piece - 1), false},
                                         {"first byte of a piece", changed_at(piece), false},
                                         {"last byte", changed_at(bytes.size() - 1), false},
                                         {"one byte short", bytes.substr(0, bytes.size() - 1), false},
                                         {"one byte more", bytes + "x", false},
                                         {"empty", "", false}}) {
        SCOPED_TRACE(c.what);
        wvtest::write_bytes(work / "f", c.on_disk);
        EXPECT_EQ(platform::file_holds(work / "f", bytes), c.holds);
    }
    wvtest::write_bytes(work / "f", "");
    EXPECT_TRUE(platform::file_holds(work / "f", ""));
    EXPECT_FALSE(platform::file_holds(work / "absent", ""));
    std::filesystem::create_directory(work / "dossier");
    EXPECT_FALSE(platform::file_holds(work / "dossier", ""));
}

// The catalogue is parsed from views of its lines: the very lines the
// other readers get from split_lines, at every edge of a line's end.
TEST(each_line, gives_the_lines_split_lines_gives) {
    for (const std::string& text : std::vector<std::string>{
             "", "\n", "\r\n", "a", "a\n", "a\r\n", "a\r", "\r", "a\r\r\n", "a\n\nb", "a\r\nb\r\n\r\n",
             "a\rb\n", "\n\n\n", "x\r\ny", std::string("a\0b\nc", 5)}) {
        std::vector<std::string> walked;
        platform::each_line(text, [&](std::string_view line) { walked.emplace_back(line); });
        EXPECT_EQ(walked, platform::split_lines(text)) << testing::PrintToString(text);
    }
}

}  // namespace
