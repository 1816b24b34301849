#pragma once

// MainWithWriter: the main of a benchmark program that can also write the
// state it times for a tool outside it (`--write-...=PATH`): given that
// option, it writes and stops; otherwise it runs the benchmarks.

#include <benchmark/benchmark.h>
#include <string>

namespace tessivane::bench {

template <typename Write>
int MainWithWriter(int argc, char** argv, const std::string& option, Write write) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(option, 0) == 0) {
            return write(argument.substr(option.size()));
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace tessivane::bench
