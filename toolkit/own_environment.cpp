// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/own_environment.h"

#include <QString>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A variable's name and its value before the first change; nullopt means it was not set, which
// differs from being set to an empty string.
struct FormerValue {
    std::string name;
    std::optional<std::string> value;
};

std::vector<FormerValue>& formerValues() {
    static std::vector<FormerValue> values;
    return values;
}

} // namespace

void SetForThisProgram(const char* name, const char* value) {
    std::vector<FormerValue>& values = formerValues();
    // Only the first change of a name is recorded. Setting A from 1 to 2 and then to 3 keeps 1.
    bool known = false;
    for (const FormerValue& each : values)
        known = known || each.name == name;
    if (!known) {
        // The former value is copied before setenv runs, which may invalidate the pointer that
        // getenv returned.
        const char* former = std::getenv(name);
        values.push_back(
            {name, former != nullptr ? std::optional<std::string>(former) : std::nullopt});
    }
    ::setenv(name, value, 1);
}

QProcessEnvironment SessionEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const FormerValue& each : formerValues()) {
        const QString name = QString::fromLocal8Bit(each.name);
        if (each.value)
            environment.insert(name, QString::fromLocal8Bit(*each.value));
        else
            environment.remove(name);
    }
    return environment;
}
