#pragma once

#include <fstream>
#include <string>

namespace karvento::bench {

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes.
inline double statusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

// Starts a new peak of resident memory (Linux keeps the highest until told to forget it); answers the
// resident memory now.
inline double startPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusMegabytes("VmRSS:");
}

// How far resident memory rose above `start` since startPeak.
inline double peakGrowth(double start) {
    return statusMegabytes("VmHWM:") - start;
}

} // namespace karvento::bench
