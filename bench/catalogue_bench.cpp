// Loading the largest catalogue from a reachable network folder (probe, copy
// of the three files, parse), beside a plain read of the same bytes; and the
// two taken in turns in one measure, whose ratio the machine's load touches
// least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// Each iteration a load and a plain read, one after the other: the ratio of
// their medians, which a busy machine slows alike.
void catalogue_load_beside_a_plain_read(benchmark::State& state) {
    const catalogue_local c("beside");
    std::vector<double> charge, lecture;
    using horloge = std::chrono::steady_clock;
    const auto ms = [](horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        const auto t0 = horloge::now();
        c.charge();
        const auto t1 = horloge::now();
        benchmark::DoNotOptimize(bench::plain_read(c.fichier()).size());
        const auto t2 = horloge::now();
        charge.push_back(ms(t1 - t0));
        lecture.push_back(ms(t2 - t1));
    }
    state.counters["load_ms"] = median_ms(charge);
    state.counters["plain_read_ms"] = median_ms(lecture);
    state.counters["ratio"] = median_ms(charge) / std::max(median_ms(lecture), 1e-9);
}
BENCHMARK(catalogue_load_beside_a_plain_read)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
