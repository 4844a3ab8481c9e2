// The environment of the program started as its own process, as on a machine without a
// display, with a settings folder of its own under `configFolder`.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <string>

namespace app_testing {

inline QProcessEnvironment WithoutDisplay(const std::string& configFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configFolder));
    return environment;
}

}  // namespace app_testing
