// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/session_places.h"

#include "toolkit/own_environment.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A runtime folder as Qt accepts it without making or changing anything:
// a folder of this user's that no one else may enter.
bool isOwnRuntimeFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 07777) == 0700;
}

bool isOwnSocket(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::geteuid();
}

} // namespace

SessionPlacesWhileQtStarts::SessionPlacesWhileQtStarts() {
    if (!isSet("XDG_RUNTIME_DIR")) {
        const std::string own = "/run/user/" + std::to_string(::geteuid());
        if (isOwnRuntimeFolder(own)) {
            SetForThisProgram("XDG_RUNTIME_DIR", own.c_str());
        } else {
            // Not a folder, so nothing can be made in it, not even by root.
            const char* temporary = std::getenv("TMPDIR");
            hadTemporaryFolder_ = temporary != nullptr;
            temporaryFolder_ = temporary != nullptr ? temporary : "";
            temporaryFolderChanged_ = true;
            ::setenv("TMPDIR", kFolderOfNothing, 1);
        }
    }
    if (!isSet("DBUS_SESSION_BUS_ADDRESS")) {
        // libdbus looks for the bus in the runtime folder before it would
        // start one.
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || !isOwnSocket(std::string(runtime) + "/bus"))
            SetForThisProgram("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
    }
}

SessionPlacesWhileQtStarts::~SessionPlacesWhileQtStarts() {
    if (!temporaryFolderChanged_)
        return;
    if (hadTemporaryFolder_)
        ::setenv("TMPDIR", temporaryFolder_.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}
