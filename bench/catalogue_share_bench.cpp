// Loading the largest catalogue from an exchange folder on a real GVfs share
// (Samba's smbd on 127.0.0.1, a private session bus and "gio mount"), beside
// a plain read of the same file through the same mount: the time, and the
// read calls on the share, counted by strace on one more load after the
// timed ones. Each read call on the share is a round trip to the server,
// and the number of calls does not depend on the machine's load: the load is
// failed when it reads the large file in more calls than pieces of the FUSE
// layer's unit (128 KB) the file holds. Skipped, saying why, where the
// machine cannot give the share (not root, a program missing).
#include <benchmark/benchmark.h>

#include <functional>

#include "largest_catalogue.h"
#include "plain_read.h"
#include "platform/file_read.h"
#include "platform/folder_worker.h"
#include "read_calls.h"
#include "shared/catalogue.h"
#include "shared/globals.h"
#include "support/gvfs_share.h"

namespace {

namespace fs = std::filesystem;

// The share, the largest catalogue on it, and a tablet folder of the local
// disk as the current folder.
class catalogue_partage {
  public:
    catalogue_partage() : work_(bench::temporary_folder("share-catalogue")), share_(work_) {
        avant_ = fs::current_path();
        if (!share_.ready()) return;
        taille_ = bench::write_largest_catalogue(share_.on_server()).size();
        for (const auto& e : fs::directory_iterator(share_.on_server()))
            fs::permissions(e.path(), fs::perms::all);
        fs::create_directories(work_ / "tablette");
        fs::current_path(work_ / "tablette");
    }
    ~catalogue_partage() {
        platform::folder_worker::wait_idle(std::chrono::seconds(30));
        fs::current_path(avant_);
    }
    bool pret() const { return share_.ready(); }
    const std::string& why_not() const { return share_.why_not(); }
    fs::path fichier() const { return share_.folder() / "wvelmorin.wdo"; }
    std::size_t taille() const { return taille_; }
    // A start's load: the probe, the copy of what changed, the parse.
    void charge() const {
        reset_globals();
        rep_reseau = rep_test = share_.folder().string();
        num_enreg_test = 1;
        Module1::charge_fichiers();
    }

  private:
    fs::path avant_, work_;
    wvtest::gvfs_share share_;
    std::size_t taille_ = 0;
};

// Counts the read calls of one more run of `work`, as counters of the
// measure; with `ceiling`, the measure fails when the large file took more
// calls than its pieces of the FUSE layer's unit, the last one partial, and
// the call that finds its end.
void compte(benchmark::State& state, const catalogue_partage& p, const std::function<void()>& work,
            bool ceiling) {
    const auto n = bench::count_read_calls(work, p.fichier());
    if (!n.why_not.empty()) {
        state.SetLabel("read calls not counted: " + n.why_not);
        return;
    }
    state.counters["reads_of_the_file"] = static_cast<double>(n.of_file);
    state.counters["reads_on_the_share"] = static_cast<double>(n.in_folder);
    if (ceiling && n.of_file > static_cast<long>(p.taille() / platform::read_piece + 2))
        state.SkipWithError(("the large file took " + std::to_string(n.of_file) + " read calls").c_str());
}

void catalogue_load_on_a_gvfs_share(benchmark::State& state) {
    catalogue_partage p;
    if (!p.pret()) {
        state.SkipWithError(p.why_not().c_str());
        return;
    }
    for (auto _ : state) {
        p.charge();
        if (serveurs[1].empty()) {
            state.SkipWithError("the load did not take the catalogue from the share");
            return;
        }
    }
    compte(
        state, p, [&p] { p.charge(); }, /*ceiling=*/true);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.taille()));
}
BENCHMARK(catalogue_load_on_a_gvfs_share)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void plain_read_on_a_gvfs_share(benchmark::State& state) {
    catalogue_partage p;
    if (!p.pret()) {
        state.SkipWithError(p.why_not().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(bench::plain_read(p.fichier()).size());
    // The yardstick's count is only shown.
    compte(
        state, p, [&p] { bench::plain_read(p.fichier()); }, /*ceiling=*/false);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.taille()));
}
BENCHMARK(plain_read_on_a_gvfs_share)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace
