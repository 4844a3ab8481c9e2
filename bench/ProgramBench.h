// The program started as for an interactive run, on the offscreen platform and with a
// settings folder of its own, around the registered benchmarks. A message the program
// would show goes to `failure`, for the benchmark that failed to report.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <clocale>
#include <string>

#include "MSusp.h"
#include "Messages.h"

namespace bench_support {

inline int RunBenchmarksInProgram(int argc, char** argv, std::string& failure) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    app::SetMessageBoxPresenter([&failure](const app::MessageBoxRequest& request) {
        failure = request.text;
        return halvo::kAnswerOk;
    });
    if (!app::AppStart({}).interactive) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app::AppEnd();
    return 0;
}

}  // namespace bench_support
