// Timing a page beside its plain forms on a machine others use at the same time.
//
// Separate benchmarks, each timed for a second or two one after the other, compare
// moments of different load and different process state (what the page cache holds after
// the benchmark before, the heap the last result left): the same statement came out up to
// half as long again from one benchmark to the next. Here every contender runs once a
// round, the one that starts turning each round, all in the same process after one
// untimed round of each; each run is timed by the wall clock with the thread's own CPU
// time beside, its involuntary context switches (the times the system took the core
// away), its waits (voluntary switches), page faults and blocks read from the disk. What
// a contender needs before a run and what puts the file back after it (its prepare and
// after) run untimed around it. The CPU time is the thread's own as the scheduler counts
// it (CLOCK_THREAD_CPUTIME_ID), not getrusage's, which comes in whole clock ticks.
// Reported per contender: the minimum and the median wall time, the median CPU time,
// switches, waits, faults and reads; for the first contender (the page) its ratio to the
// best baseline of the same round, as the median over the rounds and as the minimum over
// the minimum, and the median of its CPU time's ratio to that baseline's of the same round;
// and the load average over the run.
//
// JXC_PAIRS=1 prints each round on the standard error: every contender's wall and CPU
// time, the page's ratio to the best baseline of that round, and the load average then.
// JXC_ROUNDS=n runs n rounds (else each benchmark's own number); JXC_ITERATIONS=n runs n
// rounds too (for instruction counts under valgrind, with JXC_CONTENDER=name to run that
// contender alone). JXC_BUSY=n starts n busy processes beside the benchmarks, each
// walking 16 MB of memory of its own (a build's compilers take caches and memory
// bandwidth as well as cores); they end with the program.
#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace interleave {



inline void untimed(const std::function<void()>& f)
{
    if (f)
        f();
}

inline double loadAverage()
{
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

struct Sample {
    double wall = 0;   // ms
    double cpu = 0;    // ms, user and system of this thread
    double switches = 0;
    double waits = 0;    // voluntary context switches: the thread waited (for the disk, a lock)
    double faults = 0;
    double reads = 0;    // blocks read from the disk
};

struct Contender {
    std::string name;
    std::function<void()> run;
    bool baseline = true;   // the page's ratio is taken to the best baseline; others are shown only
    std::function<void()> prepare;   // untimed, right before each run (the rows the run works on)
    std::function<void()> after;     // untimed, right after each run (puts the file back)
    // A run timed where it ran (another process): its figures instead of run's timing.
    std::function<Sample()> timed;
};

// The thread's CPU time as the scheduler counts it, to the nanosecond: getrusage's user
// and system times come in whole clock ticks (4 ms here), more than a posting takes.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline Sample timeOnce(const std::function<void()>& f)
{
    rusage a{}, b{};
    getrusage(RUSAGE_THREAD, &a);
    const double c0 = threadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = threadCpuMs();
    getrusage(RUSAGE_THREAD, &b);
    Sample s;
    s.wall = std::chrono::duration<double, std::milli>(t1 - t0).count();
    s.cpu = c1 - c0;
    s.switches = double(b.ru_nivcsw - a.ru_nivcsw);
    s.waits = double(b.ru_nvcsw - a.ru_nvcsw);
    s.faults = double(b.ru_minflt - a.ru_minflt + b.ru_majflt - a.ru_majflt);
    s.reads = double(b.ru_inblock - a.ru_inblock);
    return s;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline void run(benchmark::State& state, std::vector<Contender> contenders)
{
    const QByteArray only = qgetenv("JXC_CONTENDER");
    if (!only.isEmpty())
        contenders.erase(std::remove_if(contenders.begin(), contenders.end(),
                                        [&](const Contender& c) { return c.name != only.toStdString(); }),
                         contenders.end());
    if (contenders.empty()) {
        state.SkipWithError("no contender of that name");
        return;
    }
    for (const Contender& c : contenders) {   // one untimed round: every contender finds the same state
        untimed(c.prepare);
        if (c.timed)
            c.timed();
        else
            c.run();
        untimed(c.after);
    }
    const size_t n = contenders.size();
    std::vector<std::vector<Sample>> samples(n);
    std::vector<double> ratios, cpuRatios;
    const double loadBefore = loadAverage();
    const bool pairs = qEnvironmentVariableIntValue("JXC_PAIRS") == 1;
    size_t round = 0;
    for (auto _ : state) {
        std::vector<double> wall(n), cpu(n);
        for (size_t k = 0; k < n; ++k) {
            const size_t i = (round + k) % n;
            untimed(contenders[i].prepare);
            const Sample s = contenders[i].timed ? contenders[i].timed() : timeOnce(contenders[i].run);
            untimed(contenders[i].after);
            samples[i].push_back(s);
            wall[i] = s.wall;
            cpu[i] = s.cpu;
        }
        double best = 0, bestCpu = 0;
        for (size_t i = 1; i < n; ++i)
            if (contenders[i].baseline && (best == 0 || wall[i] < best)) {
                best = wall[i];
                bestCpu = cpu[i];
            }
        if (best > 0)
            ratios.push_back(wall[0] / best);
        if (bestCpu > 0)
            cpuRatios.push_back(cpu[0] / bestCpu);
        if (pairs) {
            std::fprintf(stderr, "round %zu:", round + 1);
            for (size_t i = 0; i < n; ++i)
                std::fprintf(stderr, " %s %.1f ms (cpu %.1f)", contenders[i].name.c_str(), wall[i], cpu[i]);
            std::fprintf(stderr, "  ratio %.3f cpu %.3f  load %.2f\n", best > 0 ? wall[0] / best : 0.0,
                         bestCpu > 0 ? cpu[0] / bestCpu : 0.0, loadAverage());
        }
        ++round;
    }
    const double loadAfter = loadAverage();
    std::vector<double> mins(n);
    for (size_t i = 0; i < n; ++i) {
        std::vector<double> wall, cpu, switches, waits, faults, reads;
        for (const Sample& s : samples[i]) {
            wall.push_back(s.wall);
            cpu.push_back(s.cpu);
            switches.push_back(s.switches);
            waits.push_back(s.waits);
            faults.push_back(s.faults);
            reads.push_back(s.reads);
        }
        const std::string& name = contenders[i].name;
        mins[i] = wall.empty() ? 0 : *std::min_element(wall.begin(), wall.end());
        state.counters[name + "_min"] = mins[i];
        state.counters[name + "_med"] = median(wall);
        state.counters[name + "_cpu"] = median(cpu);
        state.counters[name + "_csw"] = median(switches);
        state.counters[name + "_wait"] = median(waits);
        state.counters[name + "_flt"] = median(faults);
        state.counters[name + "_read"] = median(reads);
    }
    double bestMin = 0;
    for (size_t i = 1; i < n; ++i)
        if (contenders[i].baseline && (bestMin == 0 || mins[i] < bestMin))
            bestMin = mins[i];
    if (!ratios.empty()) {
        state.counters["ratio_med"] = median(ratios);
        state.counters["ratio_min"] = mins[0] / bestMin;
    }
    if (!cpuRatios.empty())
        state.counters["ratio_cpu"] = median(cpuRatios);   // the CPU times' ratio, round by round
    state.counters["load"] = (loadBefore + loadAfter) / 2;
}

// The rounds a benchmark runs: JXC_ROUNDS or JXC_ITERATIONS, else its own number.
inline benchmark::internal::Benchmark* rounds(benchmark::internal::Benchmark* b, int fallback)
{
    int n = qEnvironmentVariableIntValue("JXC_ROUNDS");
    if (n <= 0)
        n = qEnvironmentVariableIntValue("JXC_ITERATIONS");
    return b->Iterations(n > 0 ? n : fallback)->Unit(benchmark::kMillisecond);
}

template <int N>
void roundsOf(benchmark::internal::Benchmark* b)
{
    rounds(b, N);
}

// JXC_BUSY=n: n busy processes beside the program, until it ends.
inline void startBusy()
{
    const int n = qEnvironmentVariableIntValue("JXC_BUSY");
    static std::vector<pid_t> busy;
    for (int i = 0; i < n; ++i) {
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent)
                _exit(0);
            const size_t words = 16u << 20 >> 3;
            std::vector<quint64> memory(words, 1);
            volatile quint64* m = memory.data();
            for (quint64 x = 1;; ++x)
                for (size_t w = 0; w < words; w += 8)
                    m[w] = m[w] + x;
        }
        if (pid > 0)
            busy.push_back(pid);
    }
    if (n > 0)
        std::atexit([] {
            for (pid_t p : busy)
                kill(p, SIGKILL);
        });
}

} // namespace interleave
