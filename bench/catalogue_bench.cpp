// Loading the largest catalogue from a reachable network folder (probe, copy
// of the three files, parse), beside plain reads of the same bytes; and the
// three taken in turns in one measure, on the thread's CPU clock, whose
// ratios the machine's load touches least.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "largest_catalogue.h"
#include "plain_read.h"
#include "platform/text_file.h"
#include "shared/catalogue.h"
#include "shared/globals.h"

namespace {

namespace fs = std::filesystem;

// The largest catalogue in a network folder of the local disk, the current
// folder its tablet's.
class catalogue_local {
  public:
    explicit catalogue_local(const std::string& tag) : avant_(fs::current_path()) {
        const auto work = bench::temporary_folder(tag);
        net_ = work / "reseau";
        fs::create_directories(net_);
        taille_ = bench::write_largest_catalogue(net_).size();
        fs::current_path(work);
    }
    ~catalogue_local() { fs::current_path(avant_); }
    std::size_t taille() const { return taille_; }
    fs::path fichier() const { return net_ / "wvelmorin.wdo"; }
    void charge() const {
        reset_globals();
        rep_reseau = rep_test = net_.string();
        num_enreg_test = 1;
        Module1::charge_fichiers();
        benchmark::DoNotOptimize(articles[120][300].size());
    }

  private:
    fs::path avant_, net_;
    std::size_t taille_ = 0;
};

void catalogue_load(benchmark::State& state) {
    const catalogue_local c("load");
    for (auto _ : state) c.charge();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.taille()));
}
BENCHMARK(catalogue_load)->Unit(benchmark::kMillisecond);

void plain_read_of_the_catalogue(benchmark::State& state) {
    const catalogue_local c("read");
    for (auto _ : state) benchmark::DoNotOptimize(bench::plain_read(c.fichier()).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.taille()));
}
BENCHMARK(plain_read_of_the_catalogue)->Unit(benchmark::kMillisecond);

void whole_read_of_the_catalogue(benchmark::State& state) {
    const catalogue_local c("whole");
    for (auto _ : state) benchmark::DoNotOptimize(bench::whole_read(c.fichier()).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.taille()));
}
BENCHMARK(whole_read_of_the_catalogue)->Unit(benchmark::kMillisecond);

// The parse alone, of the lines already split: what the load does with the
// bytes once they are read.
void catalogue_parse(benchmark::State& state) {
    const catalogue_local c("parse");
    const auto lignes = platform::split_lines(bench::plain_read(c.fichier()));
    for (auto _ : state) {
        state.PauseTiming();
        reset_globals();
        state.ResumeTiming();
        Module1::analyse_catalogue(lignes);
        benchmark::DoNotOptimize(articles[120][300].size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.taille()));
}
BENCHMARK(catalogue_parse)->Unit(benchmark::kMillisecond);

double median_ms(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The reading of the thread's CPU clock, in the type clock_gettime fills.
template <class Reading>
double thread_cpu_ms(int (*read_clock)(clockid_t, Reading*)) {
    Reading t{};
    read_clock(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The CPU time this thread has spent, in its own code and in the kernel's
// for it: what another process's load does not lengthen.
double cpu_ms() {
    return thread_cpu_ms(&::clock_gettime);
}

// Each iteration a load, a plain read through a stream and a whole read into
// one string, one after the other: the ratios of their medians.
void catalogue_load_beside_a_plain_read(benchmark::State& state) {
    const catalogue_local c("beside");
    std::vector<double> charge, lecture, entiere;
    for (auto _ : state) {
        const double t0 = cpu_ms();
        c.charge();
        const double t1 = cpu_ms();
        benchmark::DoNotOptimize(bench::plain_read(c.fichier()).size());
        const double t2 = cpu_ms();
        benchmark::DoNotOptimize(bench::whole_read(c.fichier()).size());
        const double t3 = cpu_ms();
        charge.push_back(t1 - t0);
        lecture.push_back(t2 - t1);
        entiere.push_back(t3 - t2);
    }
    state.counters["load_cpu_ms"] = median_ms(charge);
    state.counters["plain_read_cpu_ms"] = median_ms(lecture);
    state.counters["whole_read_cpu_ms"] = median_ms(entiere);
    state.counters["ratio"] = median_ms(charge) / std::max(median_ms(lecture), 1e-9);
    state.counters["ratio_to_whole_read"] = median_ms(charge) / std::max(median_ms(entiere), 1e-9);
}
BENCHMARK(catalogue_load_beside_a_plain_read)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
