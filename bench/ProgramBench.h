// The program started as for an interactive run, on the offscreen platform and with a
// settings folder of its own, around the registered benchmarks. A message the program
// would show goes to standard error and to `failure`, for the benchmark that failed to
// report.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <functional>
#include <string>

#include "MServices.h"
#include "MSusp.h"
#include "Messages.h"

namespace bench_support {

// `prepare` runs once the program has started, before the benchmarks; false ends the run
// with 1.
inline int RunBenchmarksInProgram(
    int argc, char** argv, std::string& failure,
    const std::function<bool()>& prepare = [] { return true; }) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app::InstallMessageFunction();
    app::SetMessageBoxPresenter([&failure](const app::MessageBoxRequest& request) {
        std::fprintf(stderr, "%s\n", request.text.c_str());
        failure = request.text;
        return halvo::kAnswerOk;
    });
    if (!app::AppStart({}).interactive || !prepare()) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::AppEnd();
    return 0;
}

}  // namespace bench_support
