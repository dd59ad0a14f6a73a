/*
 * Counts the read calls a piece of work makes by attaching strace to this very process. The count
 * runs in a fixed order: strace is spawned with this process's pid, the code waits until every
 * thread in /proc/self/task shows a tracer, runs the work once, then stops strace and reaps it.
 * Only after that is strace's output file parsed line by line. A line counts when its descriptor's
 * path is the named file or starts with that file's folder. The two helpers in the unnamed
 * namespace serve the wait and the parse.
 */
#include "read_calls.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string_view>
#include <thread>

#include "largest_catalogue.h"
#include "support/gvfs_share.h"

extern char** environ;

namespace bench {

namespace {

namespace fs = std::filesystem;

// Whether every thread of this process is traced.
bool all_threads_traced() {
    std::error_code ec;
    // If the task folder cannot be opened, ec is set and the loop runs zero times, so the function
    // answers false.
    for (const auto& t : fs::directory_iterator("/proc/self/task", ec)) {
        std::ifstream status(t.path() / "status");
        std::string line;
        bool traced = false;
        while (std::getline(status, line))
            if (line.rfind("TracerPid:", 0) == 0) traced = std::stol(line.substr(10)) != 0;
        if (!traced) return false;
    }
    return !ec;
}

// The path strace -y gives the descriptor of a call ("read(5</path>, ..."),
// or "" when there is none. A path can hold commas (GVfs's folders do).
std::string path_of_the_call(const std::string& line, std::size_t open_paren) {
    // For "read(5</a/b,c>, ...", lt is the '<', the digits "5" between '(' and '<' pass the check,
    // and ">, " ends the path at "/a/b,c". A plain comma would not end it.
    const auto lt = line.find('<', open_paren);
    if (lt == std::string::npos) return {};
    for (std::size_t i = open_paren + 1; i < lt; ++i)
        if (line[i] < '0' || line[i] > '9') return {};
    const auto gt = line.find(">, ", lt);
    return gt == std::string::npos ? std::string() : line.substr(lt + 1, gt - lt - 1);
}

}  // namespace

read_calls count_read_calls(const std::function<void()>& work, const fs::path& file) {
    read_calls r;
    const std::string strace = wvtest::find_program("strace");
    if (strace.empty()) {
        r.why_not = "no strace on this machine";
        return r;
    }
    const fs::path out = temporary_folder("strace") / "reads.txt";
    // -f follows every thread, -y prints each descriptor's path, -qq drops attach and exit
    // notices, and -o sends the trace to the file parsed below.
    std::vector<std::string> args = {strace, "-f",
                                     "-qq",  "-y",
                                     "-e",   "trace=read,readv,pread64,preadv,preadv2",
                                     "-o",   out.string(),
                                     "-p",   std::to_string(::getpid())};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must outlive the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t tracer = -1;
    // posix_spawn does not search PATH, so argv[0] is used as the program's path exactly as
    // find_program gave it.
    if (::posix_spawn(&tracer, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        r.why_not = "strace could not be started";
        return r;
    }
    // Polls every 10 ms for at most 10 s. traced is checked once more after the loop, so an attach
    // that lands at the bound still counts.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!all_threads_traced() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool traced = all_threads_traced();
    // Running the work only once every thread is traced keeps its early calls from going unseen.
    if (traced) work();
    // strace lets the process go on untraced when interrupted.
    ::kill(tracer, SIGINT);
    ::waitpid(tracer, nullptr, 0);
    if (!traced) {
        r.why_not = "strace could not attach to this process (ptrace refused?)";
        return r;
    }
    // The trailing "/" keeps "/a/bc/x" from counting as a file of folder "/a/b".
    const std::string name = file.string(), folder = file.parent_path().string() + "/";
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // "<pid>  read(5</folder/file>, ...": a call that was interrupted
        // shows again as "<... read resumed>", which is not counted twice.
        for (const std::string_view call : {" read(", " readv(", " pread64(", " preadv(", " preadv2("}) {
            const auto at = line.find(call);
            if (at == std::string::npos) continue;
            // at + call.size() - 1 is the position of the call's '('.
            const std::string path = path_of_the_call(line, at + call.size() - 1);
            if (path == name) ++r.of_file;
            if (path.rfind(folder, 0) == 0) ++r.in_folder;
            // Stops at the first call name found, so each line counts at most once. The file
            // itself counts in both totals, because its path starts with its folder.
            break;
        }
    }
    return r;
}

}  // namespace bench
