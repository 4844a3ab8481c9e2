// The main of a benchmark of the program's windows: the offscreen platform, the C number
// locale, messages to standard error, and the pushrod corner solved at 49 by 49 states
// before the benchmarks run.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <string>

#include "Messages.h"
#include "SizedSweep.h"

namespace bench {

inline int RunOnLargestSweep(int argc, char** argv, const char* name) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    halvo::InstallMessageHandler([](const std::string& prompt, int, const std::string&) {
        std::fprintf(stderr, "%s\n", prompt.c_str());
        return halvo::kAnswerNone;
    });
    if (!SolveLargestSweep()) {
        std::fprintf(stderr, "%s: the 49 x 49 sweep did not solve\n", name);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
