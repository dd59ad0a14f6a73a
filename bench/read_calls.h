// The read calls a piece of work makes on the files of a folder, counted by
// strace attached to this very process (every thread, the network folder's
// worker included) for that work alone. On a network share each call is a
// round trip to the server; their number, unlike the time, does not depend
// on the machine's load.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace bench {

struct read_calls {
    long of_file = 0;     // on the file named
    long in_folder = 0;   // on every file of its folder (the file included)
    std::string why_not;  // not empty when they could not be counted
};

// Runs `work` once under strace and counts its calls of the read family
// (read, readv, pread64, preadv, preadv2) on `file` and on its folder's files.
read_calls count_read_calls(const std::function<void()>& work, const std::filesystem::path& file);

}  // namespace bench
