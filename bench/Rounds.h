// Measuring two things against each other in alternating rounds: the CPU time of this
// thread, which does not count the time the machine gave to other work while the
// thread waited, and the quantiles of the rounds' results.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

inline double ThreadSeconds() {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

// The value below which the share Q of the values lie (the nearest one, no blend).
inline double Quantile(std::vector<double> V, double Q) {
    if (V.empty()) return 0;
    const size_t At = std::min(V.size() - 1, size_t(Q * double(V.size() - 1) + 0.5));
    std::nth_element(V.begin(), V.begin() + long(At), V.end());
    return V[At];
}

struct Spread {
    double Median = 0, Low = 0, High = 0;   // the median and the quartiles
};

inline Spread SpreadOf(const std::vector<double>& V) {
    return {Quantile(V, 0.5), Quantile(V, 0.25), Quantile(V, 0.75)};
}
