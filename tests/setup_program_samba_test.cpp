// The set-up program against a real SMB server on the loopback: Samba's smbd
// on 127.0.0.1 (a free port, a private configuration, its own lock, state and
// pid folders) sharing "quarnel" to guests, with "velmorin/velmorin.wdo" in
// it. The share is mounted as the user's GVfs does (a private session bus,
// gvfsd and its FUSE folder), or by the kernel's CIFS client when the test
// runs as root on a kernel that has one. Skipped, with the reason, where the
// machine cannot run it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "configuration/tools_actions.h"
#include "main_screen/form1.h"
#include "main_screen/order_queue.h"
#include "platform/folder_list.h"
#include "platform/folder_worker.h"
#include "platform/gvfs_share.h"
#include "platform/network.h"
#include "platform/network_discovery.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "setup_program/form1.h"
#include "shared/catalogue.h"
#include "shared/globals.h"
#include "shared/icc.h"
#include "support/fixtures.h"
#include "support/gvfs_share.h"
#include "support/router.h"

namespace {

namespace fs = std::filesystem;
using Ostrevane::Form1;

using wvtest::find_program;
using wvtest::free_port;

// How long a test waits for a state before it calls it never reached: long
// enough for a machine under heavy load; a state reached returns at once.
constexpr int hang_guard_ms = 120000;

bool port_answers(int port) {
    return wvtest::port_answers(port, hang_guard_ms);
}

// The system call a thread of this process is waiting in ("running" or -1
// when it is in none).
long system_call_of(pid_t thread) {
    std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
    std::string first;
    in >> first;
    return first.empty() || first == "running" ? -1 : std::atol(first.c_str());
}

// Whether a system call is one that gives a file a new name: the rename,
// or the link that stands for it where the folder has no rename without
// replace.
bool renames(long call) {
    for (const long c : {long{SYS_renameat2}, long{SYS_renameat}, long{SYS_linkat}})
        if (call == c) return true;
#ifdef SYS_rename
    if (call == SYS_rename || call == SYS_link) return true;
#endif
    return false;
}

// The end of the program is seen in a fork of this process, which the
// server and its session make too costly to start again. Qt's pool keeps
// idle threads that the fork would not have, and a job given to one there
// would never run: they are ended first.
void end_the_pool_threads_before_a_fork() {
    QThreadPool::globalInstance()->waitForDone();
}

class samba_server : public wvtest::folder_test {
  protected:
    void SetUp() override {
        folder_test::SetUp();
        // A server stopped is what its cases hold the screen's bound to,
        // as the program has it.
        bound_stretch = 1;
        platform::folder_worker::stretch_bounds(bound_stretch);
        if (::geteuid() != 0) GTEST_SKIP() << "smbd needs root to serve guests here; the test runs as a user";
        smbd = find_program("smbd");
        if (smbd.empty()) GTEST_SKIP() << "no smbd (Debian package samba) on this machine";
        port = free_port();
        ASSERT_GT(port, 0);
        // smbd serves guests as "nobody", which must reach the share.
        fs::permissions(work, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        const fs::path s = work / "samba";
        for (const char* d : {"lock", "state", "cache", "pid", "private", "ncalrpc", "log"})
            fs::create_directories(s / d);
        fs::create_directories(s / "quarnel" / "velmorin");
        wvtest::write_bytes(s / "quarnel" / "velmorin" / "velmorin.wdo", "catalogue");
        for (const auto& p : {s, s / "quarnel"})
            fs::permissions(p, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        // The exchange folder takes the tablets' orders and probe.
        fs::permissions(s / "quarnel" / "velmorin", fs::perms::all);
        fs::permissions(s / "quarnel" / "velmorin" / "velmorin.wdo", fs::perms::others_read,
                        fs::perm_options::add);
        std::ofstream conf(s / "smb.conf");
        conf << "[global]\n"
                "  netbios name = SERVEURTEST\n"
                "  workgroup = RESTAU\n"
                "  interfaces = 127.0.0.1\n"
                "  bind interfaces only = yes\n"
                "  smb ports = "
             << port << "\n"
             << "  lock directory = " << (s / "lock").string() << "\n"
             << "  state directory = " << (s / "state").string() << "\n"
             << "  cache directory = " << (s / "cache").string() << "\n"
             << "  pid directory = " << (s / "pid").string() << "\n"
             << "  private dir = " << (s / "private").string() << "\n"
             << "  ncalrpc dir = " << (s / "ncalrpc").string() << "\n"
             << "  log file = " << (s / "log" / "log.%m").string() << "\n"
             << "  map to guest = Bad User\n"
                "  server role = standalone server\n"
                "  load printers = no\n"
                "  printcap name = /dev/null\n"
                "  disable spoolss = yes\n"
                "  disable netbios = yes\n"
                "  multicast dns register = no\n"
                "[quarnel]\n"
                "  path = "
             << (s / "quarnel").string() << "\n"
             << "  guest ok = yes\n"
                "  read only = no\n";
        conf.close();
        start_smbd();
        if (!port_answers(port)) GTEST_SKIP() << "smbd did not answer on 127.0.0.1:" << port;
        platform::set_smb_port(port);
        platform::set_mounts_file(work / "no-mounts");
        platform::set_autofs_master(work / "no-master");
        Form1::dossier_programme = work / "prog";
        fs::create_directories(work / "prog");
    }
    void TearDown() override {
        if (Form1::instance().loaded()) Form1::instance().unload();
        platform::cancel_discovery();
        platform::set_discovery_programs(nullptr);
        if (bus.state() != QProcess::NotRunning) {
            // The share is let go, then the bus: gvfsd and its FUSE folder end with it.
            platform::run_program(
                "gio", {"mount", "-u", "smb://127.0.0.1:" + std::to_string(port) + "/quarnel"}, 3000);
            platform::run_program("fusermount3", {"-u", "-z", (runtime / "gvfs").string()}, 3000);
            bus.terminate();
            bus.waitForFinished(3000);
        }
        router.reset();
        if (!kernel_mount.empty()) platform::run_program("umount", {"-l", kernel_mount.string()}, 3000);
        stop_smbd();
        // Last set first: the first value saved is the one before the test.
        for (auto it = saved_env.rbegin(); it != saved_env.rend(); ++it) {
            if (it->second)
                qputenv(it->first.c_str(), *it->second);
            else
                qunsetenv(it->first.c_str());
        }
        saved_env.clear();
        platform::set_smb_port(0);
        platform::set_mounts_file("");
        platform::set_autofs_master("");
        platform::set_gvfs_folder("");
        platform::set_share_mounting({});
        Form1::dossier_programme.clear();
        platform::set_mouse_pointer(platform::pointer::normal);
        folder_test::TearDown();
    }
    void start_smbd() {
        const fs::path s = work / "samba";
        server.setProgram(QString::fromStdString(smbd));
        // In a process group of its own: smbd ends its whole group when it ends.
        server.setArguments(
            {"--foreground", "--debug-stdout", "-s", QString::fromStdString((s / "smb.conf").string())});
        server.setStandardOutputFile(QString::fromStdString((s / "log" / "smbd.out").string()),
                                     QIODevice::Append);
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start();
        ASSERT_TRUE(server.waitForStarted(3000));
    }
    // Ostrevane open on a fresh session bus, the server announced and the
    // network scanned. Skipped, with its reason, where the machine has no GVfs.
    void open_on_fresh_session() {
        start_session_bus();
        if (IsSkipped() || HasFatalFailure()) return;
        announce();
        platform::set_share_mounting({true, false, work / "kernel"});
        Form1::instance().show();
        scan();
    }
    void stop_smbd() {
        if (server.state() == QProcess::NotRunning) return;
        // Its connections' processes with it.
        ::kill(-static_cast<pid_t>(server.processId()), SIGTERM);
        server.terminate();
        if (!server.waitForFinished(3000)) server.kill();
        server.waitForFinished(3000);
    }
    void set_env(const char* name, const std::string& value) {
        saved_env.emplace_back(name,
                               qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, QByteArray::fromStdString(value));
    }
    // A session bus of the test's own, on which gvfsd is started on demand,
    // with its runtime folder (where gvfsd-fuse puts the mounts' folders).
    void start_session_bus(const char* runtime_name = "xdg") {
        for (const char* p : {"gio", "dbus-daemon"})
            if (find_program(p).empty()) GTEST_SKIP() << "no " << p << " on this machine";
        if (find_program("gvfsd-fuse").empty() && !fs::exists("/usr/libexec/gvfsd-fuse"))
            GTEST_SKIP() << "no gvfsd-fuse (Debian package gvfs-fuse): GVfs shares have no folder";
        if (!fs::exists("/dev/fuse")) GTEST_SKIP() << "no /dev/fuse in this container";
        const fs::path xdg = work / runtime_name;
        runtime = xdg;
        fs::create_directories(xdg);
        fs::permissions(xdg, fs::perms::owner_all);
        const std::string address = "unix:path=" + (xdg / "bus").string();
        // gvfsd, started by the bus, puts its FUSE folder in the runtime folder
        // of the bus's environment.
        set_env("DBUS_SESSION_BUS_ADDRESS", address);
        set_env("XDG_RUNTIME_DIR", xdg.string());
        bus.start(QString::fromStdString(find_program("dbus-daemon")),
                  {"--session", "--nofork", "--nopidfile", "--address", QString::fromStdString(address)});
        ASSERT_TRUE(bus.waitForStarted(3000));
        ASSERT_TRUE(wait_for([&] { return fs::exists(xdg / "bus"); }))
            << "the session bus never made its socket";
        platform::set_gvfs_folder("");
    }
    // The network's answer as avahi-browse gives it, for this server (an
    // mDNS name that does not resolve here, at its address) and for one
    // where nothing answers.
    void announce() {
        const std::string p = std::to_string(port);
        discovery = {{"echo",
                      {"=;lo;IPv4;SERVEURTEST;_smb._tcp;local;serveurtest.local;127.0.0.1;" + p +
                       ";\n=;lo;IPv4;MUET;_smb._tcp;local;127.0.0.2;127.0.0.2;" + p + ";"},
                      platform::discovery_format::avahi_browse}};
        platform::set_discovery_programs(&discovery);
    }
    // The scan as the screen runs it. The discovery programs are given their
    // bound (1.5 s), which a loaded machine may pass before even "echo" has
    // answered: the scan is then made again, as the user would open the
    // program again, until the list holds the two computers announced.
    void scan() {
        auto* list = Form1::instance().get<platform::list_box>("List1");
        for (int i = 0; i < 10; ++i) {
            list->clear_items();
            Form1::instance().get<platform::timer>("Timer2")->on_timer();
            wait_for([] { return !platform::discovery_running(); });
            Form1::instance().get<platform::timer>("Timer1")->on_timer();
            if (list->list_count() >= 2) return;
        }
    }
    // Waits for a state, the event loop running meanwhile; false when the
    // guard passed first.
    static bool wait_for(const std::function<bool()>& state, int guard_ms = hang_guard_ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(guard_ms);
        while (!state()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Waiting for a state is progress: the guard above ends a wait
            // that never comes.
            wvtest::still_working();
            scripted_user::wait(20);
        }
        return true;
    }
    void double_tap_computer(const std::string& name) {
        auto* list = Form1::instance().get<platform::list_box>("List1");
        for (int i = 0; i < list->list_count(); ++i)
            if (list->list(i) == name) {
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                   list->visualItemRect(list->item(i)).center());
                return;
            }
        ADD_FAILURE() << "no computer " << name;
    }
    std::string text(const char* label) { return Form1::instance().get<platform::label>(label)->caption(); }

    std::string smbd;
    int port = 0;
    QProcess server, bus;
    fs::path runtime;
    // The router on the server's own disk, taking each ".txt" the moment it is named.
    std::optional<wvtest::router> router;
    fs::path kernel_mount;
    std::vector<platform::discovery_program> discovery;
    std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_env;
};

TEST_F(samba_server, a_guest_share_is_mounted_by_gvfs_and_its_folder_recorded) {
    open_on_fresh_session();
    if (IsSkipped() || HasFatalFailure()) return;
    auto* list = Form1::instance().get<platform::list_box>("List1");
    ASSERT_EQ(list->list_count(), 2);
    EXPECT_EQ(list->list(0), "\\\\serveurtest.local");

    // Nothing answers there: told, and the folder stays where it was.
    double_tap_computer("\\\\127.0.0.2");
    EXPECT_EQ(text("Label13"), Form1::texte_disque);

    double_tap_computer("\\\\serveurtest.local");
    const fs::path expected = work / "xdg" / "gvfs" /
                              ("smb-share:port=" + std::to_string(port) + ",server=127.0.0.1,share=quarnel") /
                              "velmorin";
    EXPECT_EQ(text("Label1"), expected.string());
    EXPECT_EQ(text("Label13"), Form1::texte_correct);
    EXPECT_EQ(text("Label2"), expected.string() + "/");
    EXPECT_NE(platform::mouse_pointer(), platform::pointer::hourglass);
    // The folder is the server's: the catalogue is read through it.
    EXPECT_EQ(wvtest::read_bytes(expected / "velmorin.wdo"), "catalogue");

    // Valider records it and starts the main program.
    GTEST_FLAG_SET(death_test_style, "fast");
    end_the_pool_threads_before_a_fork();
    const std::string line1 = expected.string() + "/\r\n";
    EXPECT_EXIT(
        {
            platform::set_start_hook([line1](const std::string& what) {
                const bool ok = wvtest::read_bytes("wfichdir.wdo").substr(0, line1.size()) == line1;
                std::fprintf(stderr, "started %s, line 1 %s\n", what.c_str(), ok ? "as expected" : "WRONG");
                return true;
            });
            scripted_user::tap(Form1::instance().get<platform::control>("Command1"));
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "started wvelmorin, line 1 as expected");
}

TEST_F(samba_server, a_guest_share_is_mounted_by_the_kernel_when_the_program_runs_as_root) {
    std::ifstream filesystems("/proc/filesystems");
    std::string all((std::istreambuf_iterator<char>(filesystems)), std::istreambuf_iterator<char>());
    if (all.find("\tcifs\n") == std::string::npos && all.find("\tsmb3\n") == std::string::npos)
        GTEST_SKIP()
            << "the kernel has no CIFS client here (no cifs in /proc/filesystems), so no share can be "
               "mounted by it";
    if (find_program("mount.cifs").empty()) GTEST_SKIP() << "no mount.cifs (Debian package cifs-utils)";
    announce();
    platform::set_gvfs_folder(work / "no-gvfs");
    platform::set_share_mounting({false, true, work / "kernel"});
    kernel_mount = work / "kernel" / "serveurtest.local" / "quarnel";
    Form1::instance().show();
    scan();
    double_tap_computer("\\\\serveurtest.local");
    if (text("Label13") == Form1::texte_disque)
        GTEST_SKIP() << "mount -t cifs is not permitted in this container";
    EXPECT_EQ(text("Label1"), (kernel_mount / "velmorin").string());
    EXPECT_EQ(text("Label13"), Form1::texte_correct);
}

// The road of a new tablet on a share that Ostrevane mounts through GVfs:
// Wvelmorin then runs in this process on the folder that "Valider" recorded,
// with the server behind it stopped and started again.
class samba_tablet : public samba_server {
  protected:
    void SetUp() override {
        samba_server::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* nom : {"mini_97", "clavv", "clav_num", "ch_numtab", "sel_arti", "eta_com", "menufor",
                                "ch_outils", "w_prog", "sai_menu"})
            doubles.push_back(std::make_unique<wvtest::screen_double>(nom));
    }
    void TearDown() override {
        platform::set_file_fault_hook(nullptr);
        ::Form1::instance().unload();
        doubles.clear();
        samba_server::TearDown();
    }
    // What the server keeps on its own disk.
    fs::path on_server() const { return work / "samba" / "quarnel" / "velmorin"; }
    static platform::grid* bar() { return ::Form1::instance().get<platform::grid>("g2"); }
    static void send_cell() { scripted_user::tap_cell(bar(), 0, 4); }
    // A hand-over through GVfs can outlast its second on a busy machine: it
    // goes on, and the count it leaves is drawn once it returns.
    static void hand_over_returned() {
        ASSERT_TRUE(platform::folder_worker::wait_idle(std::chrono::seconds(90)));
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    }
    static bool count_shown(const std::string& n) {
        return bar()->cell_picture(0, 4).cacheKey() == icc::bt_coul(30).cacheKey() && bar()->text(0, 4) == n;
    }
    static bool nothing_waiting() {
        return bar()->cell_picture(0, 4).cacheKey() == icc::bt_coul(23).cacheKey() &&
               bar()->text(0, 4).empty();
    }
    static std::string order(int table) {
        return "#ID#0123456789\r\n#VERSION#2.1\r\n#SERVEUR#01\r\n#TABLE#" + txt::format(table, "000") +
               "\r\n#NBCOUVERT#4 \r\n#REF#000142000200000013  {1.00}\r\n#COMP#Saignant|Frites \xE0 part|\r\n"
               "#NOTE#\r\n";
    }
    static std::string order_name(int table) {
        return "2026-12-09-12-" + txt::format(table, "00") + "-00_01_" + txt::format(table, "000") + "_004_";
    }
    std::vector<std::string> server_files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(on_server()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The demo restaurant's catalogue on the server, for its guests to read.
    void serve_the_demo_catalogue() const {
        for (const char* name : {"velmorin.wdo", "wvelmorin.wdo"})
            fs::copy_file(fs::path(WV_DEMO_DIR) / name, on_server() / name,
                          fs::copy_options::overwrite_existing);
        for (const auto& e : fs::directory_iterator(on_server()))
            fs::permissions(e.path(), fs::perms::others_read, fs::perm_options::add);
    }
    // A tablet that ran before knows its screen format.
    static void knows_its_screen_format() {
        std::string settings(40000, ' ');
        settings.replace(20, 16, "#I#0:00800:00600");
        wvtest::write_bytes("wfenzo42.wdo", settings);
    }
    // What the router took is every order queued, each once, byte for byte.
    static void expect_each_once(const std::vector<wvtest::router::taken_file>& taken,
                                 const std::map<std::string, std::string>& queued) {
        std::map<std::string, std::string> arrived;
        std::map<std::string, int> times;
        for (const auto& f : taken) {
            arrived[f.name] = f.bytes;
            ++times[f.name];
        }
        EXPECT_EQ(arrived, queued) << "each order, byte for byte";
        for (const auto& [name, n] : times) EXPECT_EQ(n, 1) << name << " taken " << n << " times";
        EXPECT_EQ(taken.size(), queued.size());
    }

    // The GVfs session ends as at a restart of the tablet or of its desktop
    // session: the share let go, gvfsd and its FUSE folder gone with the bus.
    void stop_session() {
        platform::run_program("gio", {"mount", "-u", "smb://127.0.0.1:" + std::to_string(port) + "/quarnel"},
                              30000);
        platform::run_program("fusermount3", {"-u", "-z", (runtime / "gvfs").string()}, 30000);
        bus.terminate();
        if (!bus.waitForFinished(30000)) bus.kill();
        bus.waitForFinished(3000);
    }
    // Ostrevane on a fresh session: the server opened by one double touch,
    // then "Valider". The folder recorded, without its final "/".
    std::string record_with_ostrevane() {
        open_on_fresh_session();
        if (IsSkipped() || HasFatalFailure()) return {};
        double_tap_computer("\\\\serveurtest.local");
        EXPECT_EQ(text("Label13"), Form1::texte_correct)
            << "the first touch on a fresh session finds the share";
        const std::string folder = text("Label1");
        EXPECT_NE(folder.find("/gvfs/smb-share:"), std::string::npos) << folder;
        GTEST_FLAG_SET(death_test_style, "fast");
        end_the_pool_threads_before_a_fork();
        EXPECT_EXIT(
            {
                platform::set_start_hook([](const std::string&) { return true; });
                scripted_user::tap(Form1::instance().get<platform::control>("Command1"));
                std::exit(3);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(wvtest::read_bytes("wfichdir.wdo").substr(0, folder.size() + 3), folder + "/\r\n");
        Form1::instance().unload();
        return folder;
    }
    static std::string load_average() {
        std::string s = wvtest::read_bytes("/proc/loadavg");
        return s.substr(0, s.find(' ', s.find(' ', s.find(' ') + 1) + 1));
    }

    // Where a stop of smbd falls in a hand-over on the share.
    enum class stop_point {
        // The instant the router on the server's disk sees the round's second
        // order named there: between the rename and its answer, at times
        // just after the answer.
        at_the_name,
        // Once the round's second rename was answered, at the hand-over's
        // check that the folder's path still leads to the folder held: that
        // check meets a server that does not answer, and gets no answer
        // until GVfs's time-out.
        after_the_rename,
    };
    // Rounds of four orders sent, smbd stopped once in each at `where`, the
    // router on its disk taking each order the moment it is named. The
    // server is let go at the hand-over's next call on the folder, or once
    // the hand-over returned; every order reaches the router once, and no
    // temporary file stays after the next start. `caught`: the stops that
    // caught a rename before its answer, told by where the hand-over's thread
    // waits seconds later, the server still stopped: an answer already on
    // its way comes back within moments even on a loaded machine, and GVfs
    // gives up on one that never comes only after 20 s.
    void hand_over_with_stops(stop_point where, int rounds, int& caught) {
        serve_the_demo_catalogue();
        const std::string folder = record_with_ostrevane();
        if (IsSkipped() || HasFatalFailure() || folder.empty()) return;
        knows_its_screen_format();
        ::Form1::instance().show();
        ASSERT_EQ(rep_reseau, folder + "/");
        ASSERT_TRUE(::Form1::instance().has("btx", 1)) << "the server keys are the first screen";
        scripted_user::tap(::Form1::instance().get<platform::label>("btx", 1));
        ASSERT_TRUE(nothing_waiting());

        const pid_t smbd_group = -static_cast<pid_t>(server.processId());
        std::mutex m;
        bool stopped = false;
        int stops = 0;
        std::chrono::steady_clock::time_point stopped_at;
        // The thread that renames copies on the share: the hand-over's.
        pid_t renaming = 0;
        caught = 0;
        const auto go_on = [&] {
            if (!stopped) return;
            stopped = false;
            ::kill(smbd_group, SIGCONT);
        };
        // Each step of the hand-overs on the share, to tell afterwards what a
        // temporary file left there went through.
        std::vector<std::string> steps;
        // The renames of the round, and whether the folder's next call stops the server.
        int renames_in_round = 0;
        bool stop_at_next_call = false;
        const auto started = std::chrono::steady_clock::now();
        platform::set_file_fault_hook([&](platform::file_op op, const fs::path& p) {
            std::lock_guard lock(m);
            go_on();
            // The folder itself, however its path ends.
            fs::path q = p.lexically_normal();
            if (!q.has_filename()) q = q.parent_path();
            if (stop_at_next_call && op == platform::file_op::stat &&
                q == fs::path(folder).lexically_normal()) {
                stop_at_next_call = false;
                EXPECT_EQ(::kill(smbd_group, SIGSTOP), 0);
                stopped = true;
                stopped_at = std::chrono::steady_clock::now();
                ++stops;
            }
            if (p.parent_path() != fs::path(folder).lexically_normal()) return 0;
            static const char* const ops[] = {"create",      "write", "sync", "rename", "remove",
                                              "sync_folder", "stat",  "link", "read"};
            steps.push_back(std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - started)
                                               .count()) +
                            " ms " + ops[static_cast<int>(op)] + " " + p.filename().string());
            if (op == platform::file_op::rename || op == platform::file_op::link)
                renaming = static_cast<pid_t>(::gettid());
            if (where == stop_point::after_the_rename && op == platform::file_op::rename &&
                ++renames_in_round == 2)
                stop_at_next_call = true;
            return 0;
        });

        const auto idle = [] {
            return wait_for([] { return platform::folder_worker::wait_idle(std::chrono::milliseconds(50)); });
        };
        constexpr int per_round = 4;
        std::map<std::string, std::string> queued;
        std::vector<wvtest::router::taken_file> taken;
        router.emplace(on_server(), wvtest::router::watch::inotify);
        const auto took = [&] {
            for (auto& f : router->take_all()) taken.push_back(std::move(f));
            return taken.size();
        };
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            wvtest::still_working();
            for (int t = 20 + round * per_round; t < 20 + (round + 1) * per_round; ++t) {
                wvtest::write_bytes(order_name(t) + ".-A-", order(t));
                queued[order_name(t) + ".txt"] = order(t);
            }
            {
                std::lock_guard lock(m);
                renames_in_round = 0;
            }
            // The second order of the round named on the server's disk stops it.
            int named = 0;
            router->when_named([&](const std::string&) {
                if (where != stop_point::at_the_name || ++named != 2) return;
                std::lock_guard lock(m);
                EXPECT_EQ(::kill(smbd_group, SIGSTOP), 0);
                stopped = true;
                stopped_at = std::chrono::steady_clock::now();
                ++stops;
            });
            send_cell();
            ASSERT_TRUE(wait_for([&] {
                std::lock_guard lock(m);
                return stops == round + 1;
            })) << "the server was never stopped";
            // An answer already on its way when the server stopped comes back
            // within moments, even on a loaded machine, and the hand-over's next
            // call lets the server go; GVfs gives up on one that never comes only
            // after 20 s. In between, a thread still in the rename was caught.
            ASSERT_TRUE(wait_for([&] {
                std::lock_guard lock(m);
                if (!stopped) {
                    std::printf("stop %d: let go by the hand-over's next call, its rename answered\n", stops);
                    return true;
                }
                if (std::chrono::steady_clock::now() - stopped_at < std::chrono::seconds(5)) return false;
                const long call = system_call_of(renaming);
                if (renames(call)) ++caught;
                std::printf("stop %d: the hand-over's thread in system call %ld 5 s later%s\n", stops, call,
                            renames(call) ? ", a rename: caught" : "");
                return true;
            }));
            // The rename caught by the stop waits for GVfs's time-out (20 s or more).
            ASSERT_TRUE(idle());
            {
                std::lock_guard lock(m);
                go_on();
            }
            router->when_named(nullptr);
            QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
            // The next drawings settle what the stop left and move the rest.
            ASSERT_TRUE(wait_for([&] {
                if (file_attente::en_attente(".").empty()) return true;
                send_cell();
                idle();
                QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
                return false;
            })) << file_attente::en_attente(".").size()
                << " orders still on the tablet";
            took();
        }
        router->pause();
        took();
        router.reset();
        platform::set_file_fault_hook(nullptr);

        expect_each_once(taken, queued);
        // A temporary file whose removal the share did not answer (a loaded
        // server past GVfs's time-out) is this tablet's leftover: its next start
        // removes it, unless a note still names it.
        const auto temporary_files = [&] {
            std::vector<std::string> names;
            for (const auto& f : server_files())
                if (f.front() == '.') names.push_back(f);
            return names;
        };
        const std::vector<std::string> left = temporary_files();
        for (const auto& f : left) {
            std::printf("left on the share: %s, after these steps:\n", f.c_str());
            for (const auto& step : steps)
                if (step.find(f.substr(1, f.find(".txt") + 3)) != std::string::npos)
                    std::printf("  %s\n", step.c_str());
        }
        file_attente::nettoie_temporaires(".", rep_reseau, /*tablette=*/false);
        EXPECT_EQ(temporary_files(), std::vector<std::string>{}) << "left after the next start";
        std::printf(
            "server stopped %s %d times, %d of them inside a rename (the hand-over still in it 5 s "
            "later): "
            "%zu orders taken for %zu written, %zu temporary files left for the next start, in %lld s "
            "(load average %s)\n",
            where == stop_point::at_the_name ? "as the router saw a name" : "just after a rename answered",
            stops, caught, taken.size(), queued.size(), left.size(),
            static_cast<long long>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started)
                    .count()),
            load_average().c_str());
    }

    std::vector<std::unique_ptr<wvtest::screen_double>> doubles;
};

TEST_F(samba_tablet, a_tablet_on_the_gvfs_share_takes_the_catalogue_and_its_orders_reach_the_server_once) {
    // The restaurant's catalogue, its detail styles, and the probe file in
    // which another tablet wrote its own record after this tablet's.
    for (const char* name : {"velmorin.wdo", "wvelmorin.wdo"})
        fs::copy_file(fs::path(WV_DEMO_DIR) / name, on_server() / name, fs::copy_options::overwrite_existing);
    const std::string styles = "#INIT#serveur" + std::string(115, ' ');
    wvtest::write_bytes(on_server() / "w_styl72.wdo", styles);
    const std::string other_tablet = txt::pad("08-12-2026 tablette 2", 64);
    wvtest::write_bytes(on_server() / "Test.res", txt::pad("07-12-2026", 64) + other_tablet);
    for (const auto& e : fs::directory_iterator(on_server()))
        fs::permissions(e.path(), fs::perms::others_read | fs::perms::others_write, fs::perm_options::add);

    // A fresh session: GVfs starts with this very mount, and Ostrevane records it.
    const std::string folder = record_with_ostrevane();
    if (IsSkipped()) return;
    ASSERT_FALSE(HasFailure()) << "the share found and its folder recorded";

    // Wvelmorin on a tablet that knows its screen format.
    wvtest::still_working();
    std::string settings(40000, ' ');
    settings.replace(20, 16, "#I#0:00800:00600");
    wvtest::write_bytes("wfenzo42.wdo", settings);
    ::Form1::instance().show();
    EXPECT_EQ(rep_reseau, folder + "/");
    for (const char* name : {"velmorin.wdo", "wvelmorin.wdo"})
        EXPECT_EQ(wvtest::read_bytes(name), wvtest::read_bytes(on_server() / name)) << name;
    EXPECT_EQ(wvtest::read_bytes("w_styl72.wdo"), styles);
    ASSERT_TRUE(::Form1::instance().has("btx", 1)) << "the server keys are the first screen";
    EXPECT_EQ(::Form1::instance().get<platform::label>("btx", 1)->caption(), "Julien");
    // The probe's record is this tablet's; the other tablet's is kept.
    EXPECT_EQ(wvtest::read_bytes(on_server() / "Test.res"), txt::pad("09-12-2026", 64) + other_tablet);
    // Probed again and again, by the way that reads and puts back the whole file.
    const auto probes = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(atdend_res::sonde(rep_reseau, 1, "09-12-2026"));
    std::printf("one probe of the GVfs folder: %lld ms\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::steady_clock::now() - probes)
                                           .count()) /
                    10);
    EXPECT_EQ(wvtest::read_bytes(on_server() / "Test.res"), txt::pad("09-12-2026", 64) + other_tablet);
    scripted_user::tap(::Form1::instance().get<platform::label>("btx", 1));
    EXPECT_TRUE(nothing_waiting());

    // Three orders sent: the router's folder holds them, byte for byte.
    for (int t : {1, 2, 3}) wvtest::write_bytes(order_name(t) + ".-A-", order(t));
    send_cell();
    hand_over_returned();
    for (int t : {1, 2, 3}) {
        EXPECT_EQ(wvtest::read_bytes(on_server() / (order_name(t) + ".txt")), order(t)) << t;
        EXPECT_FALSE(fs::exists(order_name(t) + ".-A-")) << t;
    }
    EXPECT_TRUE(nothing_waiting());

    // The tools screen's identification file goes there too.
    const platform::date_time quand{2026, 12, 9, 12, 40, 0, 0};
    EXPECT_TRUE(actions_outils::ecrit_identification(rep_reseau, quand, "TAB0000042"));
    EXPECT_EQ(wvtest::read_bytes(on_server() / actions_outils::nom_identification(quand)),
              "#ID#TAB0000042\r\n");

    // The server stops: the orders sent meanwhile wait, and their count is shown.
    wvtest::still_working();
    stop_smbd();
    for (int t : {4, 5, 6}) wvtest::write_bytes(order_name(t) + ".-A-", order(t));
    const auto before = std::chrono::steady_clock::now();
    send_cell();
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_TRUE(count_shown("3")) << bar()->text(0, 4);
    for (int t : {4, 5, 6}) {
        EXPECT_EQ(wvtest::read_bytes(order_name(t) + ".-A-"), order(t)) << t;
        EXPECT_FALSE(fs::exists(on_server() / (order_name(t) + ".txt"))) << t;
    }
    std::printf(
        "drawing with the server stopped: %lld ms\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()));

    // The server is back: the next drawing moves them, each once.
    start_smbd();
    ASSERT_TRUE(port_answers(port));
    send_cell();
    hand_over_returned();
    EXPECT_TRUE(nothing_waiting()) << bar()->text(0, 4);
    for (int t : {4, 5, 6}) {
        EXPECT_EQ(wvtest::read_bytes(on_server() / (order_name(t) + ".txt")), order(t)) << t;
        EXPECT_FALSE(fs::exists(order_name(t) + ".-A-")) << t;
    }

    // The server stops answering (its processes stopped, connections kept
    // open): GVfs's calls wait for it. The screen goes on within its bound,
    // the orders of that time wait with their count, and once the server
    // answers again each arrives once.
    wvtest::still_working();
    ASSERT_EQ(::kill(-static_cast<pid_t>(server.processId()), SIGSTOP), 0);
    for (int t : {7, 8}) wvtest::write_bytes(order_name(t) + ".-A-", order(t));
    const auto stalled = std::chrono::steady_clock::now();
    send_cell();
    const auto held = std::chrono::steady_clock::now() - stalled;
    EXPECT_TRUE(count_shown("2")) << bar()->text(0, 4);
    // The next drawing asks the folder nothing (a job is stuck past its
    // bound): it takes what drawing takes on this machine now. The first
    // one waited for its probe, and only up to the promised second: against
    // the next, which does the same work under the same load, what is left
    // is that wait and a little of the machine's scheduling.
    const auto again = std::chrono::steady_clock::now();
    send_cell();
    const auto drawing = std::chrono::steady_clock::now() - again;
    EXPECT_TRUE(count_shown("2")) << bar()->text(0, 4);
    EXPECT_LT(held - drawing, wvtest::promised_network_wait +
                                  std::chrono::milliseconds(static_cast<long>(500 * wvtest::time_scale())))
        << "the first drawing waited longer than the promised second";
    std::printf(
        "drawing with the server not answering: %lld ms, the next %lld ms (load average %s)\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(held).count()),
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(drawing).count()),
        load_average().c_str());
    ASSERT_EQ(::kill(-static_cast<pid_t>(server.processId()), SIGCONT), 0);
    hand_over_returned();
    send_cell();
    hand_over_returned();
    EXPECT_TRUE(nothing_waiting()) << bar()->text(0, 4);
    for (int t : {7, 8}) {
        EXPECT_EQ(wvtest::read_bytes(on_server() / (order_name(t) + ".txt")), order(t)) << t;
        EXPECT_FALSE(fs::exists(order_name(t) + ".-A-")) << t;
    }

    std::vector<std::string> expected = {"Test.res", "velmorin.wdo", "w_styl72.wdo", "wvelmorin.wdo",
                                         actions_outils::nom_identification(quand)};
    for (int n = 1; n <= 8; ++n) expected.push_back(order_name(n) + ".txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(server_files(), expected) << "each order once, and nothing else left there";
}

}  // namespace

namespace {

// A tablet in service is restarted, or its desktop session is: GVfs's mount
// of the share is gone, and the new session may keep its mounts in another
// runtime folder. Wvelmorin, started with orders waiting and the same folder
// file, mounts the share again by itself and hands its queue over without a
// touch, while the router on the server's disk takes each order the moment
// it is named there: each arrives once, byte for byte.
TEST_F(samba_tablet, a_restarted_tablet_mounts_its_share_again_and_hands_its_queue_over_without_a_touch) {
    serve_the_demo_catalogue();
    const std::string folder = record_with_ostrevane();
    if (IsSkipped() || HasFatalFailure() || folder.empty()) return;
    const std::string folder_file = wvtest::read_bytes("wfichdir.wdo");
    const std::string mount_name = fs::path(folder).parent_path().filename().string();
    // The tablet ran before: its catalogue and its screen format are there.
    for (const char* name : {"velmorin.wdo", "wvelmorin.wdo"})
        fs::copy_file(on_server() / name, name, fs::copy_options::overwrite_existing);
    knows_its_screen_format();

    struct restart {
        const char* what;
        const char* runtime;  // the new session's runtime folder
        int first_table;
    };
    const int orders = 25;
    for (const restart& r : {restart{"a new session in the same runtime folder", "xdg", 10},
                             restart{"a new session in another runtime folder", "xdg2", 50}}) {
        SCOPED_TRACE(r.what);
        wvtest::still_working();
        stop_session();
        ASSERT_TRUE(wait_for([&] {
            std::error_code ec;
            return !fs::is_directory(folder, ec);
        })) << "the share's folder outlived its session";
        start_session_bus(r.runtime);
        ASSERT_FALSE(HasFatalFailure());
        std::error_code ec;
        EXPECT_FALSE(fs::exists(runtime / "gvfs" / mount_name, ec)) << "mounted before the tablet starts";

        // A new run of the program, with its orders waiting.
        // A new run of the program: it remembers no earlier mount attempt.
        reset_globals();
        platform::gvfs_share::forget_attempts();
        std::map<std::string, std::string> queued;
        for (int t = r.first_table; t < r.first_table + orders; ++t) {
            wvtest::write_bytes(order_name(t) + ".-A-", order(t));
            queued[order_name(t) + ".txt"] = order(t);
        }
        router.emplace(on_server(), wvtest::router::watch::inotify);
        std::vector<wvtest::router::taken_file> taken;
        const auto took = [&] {
            for (auto& f : router->take_all()) taken.push_back(std::move(f));
            return taken.size();
        };
        const auto started = std::chrono::steady_clock::now();
        ::Form1::instance().show();
        const auto shown = std::chrono::steady_clock::now() - started;
        ASSERT_TRUE(wait_for([&] { return took() >= queued.size(); }))
            << taken.size() << " of " << queued.size() << " orders reached the server";
        const auto delivered = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(wait_for([] { return file_attente::en_attente(".").empty(); }))
            << file_attente::en_attente(".").size() << " orders still on the tablet";
        ASSERT_TRUE(platform::folder_worker::wait_idle(std::chrono::milliseconds(hang_guard_ms)));
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        router->pause();
        took();
        router.reset();

        expect_each_once(taken, queued);

        // The share is this session's, and the folder file is as Ostrevane wrote it.
        const fs::path here = runtime / "gvfs" / mount_name / "velmorin";
        EXPECT_TRUE(fs::is_directory(here, ec)) << here;
        EXPECT_EQ(rep_reseau, here.string() + "/");
        EXPECT_EQ(wvtest::read_bytes("wfichdir.wdo"), folder_file);
        std::printf(
            "restart (%s): window shown in %lld ms, %d orders on the server's disk after %lld ms "
            "(load average %s)\n",
            r.what,
            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()),
            orders,
            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(delivered).count()),
            load_average().c_str());
        ::Form1::instance().unload();
    }
}

// smbd stopped in the middle of a hand-over, between a rename and its answer.
// GVfs gives up on the answer after its own time-out and reports the rename
// failed though it was made. A stop that comes once the answer is on its way
// tests nothing of a rename caught: at least one of the rounds' stops must
// catch one.
TEST_F(samba_tablet, orders_handed_over_while_the_server_stops_mid_rename_each_arrive_once) {
    int caught = 0;
    hand_over_with_stops(stop_point::at_the_name, 3, caught);
    if (IsSkipped() || HasFatalFailure()) return;
    EXPECT_GE(caught, 1) << "no stop caught a rename before its answer: the case tested nothing of one";
}

// smbd stopped once a rename was answered: the folder's flush and the check
// that its path still leads to the folder wait for GVfs's time-out and fail.
// The folder never moved and the copy is where it was put: the router, which
// may have taken it already, gets it once.
TEST_F(samba_tablet, orders_handed_over_while_the_server_stops_just_after_a_rename_each_arrive_once) {
    int caught = 0;
    hand_over_with_stops(stop_point::after_the_rename, 2, caught);
}

}  // namespace
