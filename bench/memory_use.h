// Memory figures for the benchmarks' counters (Linux, glibc): what the program holds
// from the allocator, and the rise of the resident size on the way to it.
#pragma once
#include <fstream>
#include <malloc.h>
#include <string>

namespace benchmem {

// Bytes the program holds from the allocator.
inline double heldBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

inline double statusBytes(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k(key);
    while (std::getline(in, line))
        if (line.rfind(k, 0) == 0)
            return std::stod(line.substr(k.size())) * 1024;
    return 0;
}

// The largest resident size since the last reset, and the reset (5 to clear_refs).
inline double peakResident() { return statusBytes("VmHWM:"); }
inline double resident() { return statusBytes("VmRSS:"); }
inline void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The rise of the resident size while a step runs, from a trimmed heap; and what the
// step left held from the allocator.
struct Rise {
    double peak = 0;
    double held = 0;
};
template <typename Step>
Rise measure(Step&& step)
{
    malloc_trim(0);
    const double before = heldBytes();
    resetPeak();
    const double rss = resident();
    step();
    return {peakResident() - rss, heldBytes() - before};
}

} // namespace benchmem
