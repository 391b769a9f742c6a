#pragma once
// What the game's and the bare program's benchmark runs measure of themselves, the same
// way in both: time since launch, processor time, peak memory, frame periods. Each
// figure is printed as one "name value" line for bench/measure.sh.

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline double clockSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds since the launcher wrote KOBBEL_BENCH_LAUNCH_NS (wall clock, nanoseconds) just
// before starting this process; else since the kernel started it (to 10 ms).
inline double secondsSinceLaunch() {
    if (const char* launch = std::getenv("KOBBEL_BENCH_LAUNCH_NS"))
        return clockSeconds(CLOCK_REALTIME) - static_cast<double>(std::atoll(launch)) / 1e9;
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto fields = text.rfind(')');
    unsigned long long startTicks = 0;
    if (fields != std::string::npos) {
        // The 22nd field, the 20th after the closing parenthesis of the name.
        std::sscanf(
            text.c_str() + fields + 1,
            " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
            &startTicks);
    }
    return clockSeconds(CLOCK_BOOTTIME) - static_cast<double>(startTicks) / 100.0;
}

inline double processorSeconds() {
    return clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// The process's peak resident memory so far, in megabytes.
inline double peakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return -1;
}

inline void report(const char* name, double value) {
    std::printf("%s %.6f\n", name, value);
}

// The nearest-rank percentile of some values (0 when there are none).
inline double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(fraction * static_cast<double>(values.size()) + 0.999999);
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// Times between the frames shown in a stretch of the run, with the frame numbers.
class FramePeriods {
public:
    void shown(int frame, double now, double excluded = 0) {
        if (last >= 0) {
            const double period = now - last - excluded;
            periods.push_back(period);
            total += period;
            if (period > slowest) {
                slowest = period;
                slowestFrame = frame;
            }
        }
        last = now;
    }
    // Prints the median, the 99th percentile and the slowest, prefixed with `name`.
    void report(const std::string& name) const {
        bench::report((name + "_period_median_ms").c_str(), 1000 * percentile(periods, 0.5));
        bench::report((name + "_period_p99_ms").c_str(), 1000 * percentile(periods, 0.99));
        bench::report((name + "_slowest_ms").c_str(), 1000 * slowest);
        bench::report((name + "_slowest_frame").c_str(), slowestFrame);
        bench::report((name + "_frames").c_str(), static_cast<double>(periods.size()));
        bench::report((name + "_seconds").c_str(), total);
    }

private:
    std::vector<double> periods;
    double last = -1;
    double total = 0;
    double slowest = 0;
    int slowestFrame = -1;
};

}  // namespace bench
