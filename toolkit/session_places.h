// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the session names no place of its own, Qt and libdbus make one:
// without XDG_RUNTIME_DIR Qt creates "runtime-<user>" in the folder for
// temporary files, and without DBUS_SESSION_BUS_ADDRESS libdbus starts a
// message bus of its own ("dbus-launch --autolaunch"), which writes under
// ~/.dbus. The program writes nothing, so while Qt starts (the life of this
// object): the user's own runtime folder (/run/user/<uid>) is named when the
// session only left it unsaid, and otherwise the folder for temporary files
// is one in which nothing can be made (it is as before afterwards: only
// Qt's start looks for the runtime folder); without a bus address and
// without a bus in the runtime folder, the address is one at which no bus
// is, so none is started. Whatever the session does name is left as it is.
// The folder for temporary files while Qt starts, when the session has no
// runtime folder: Qt's warnings that name a runtime folder in it are of the
// program's own making.
inline constexpr char kFolderOfNothing[] = "/dev/null";

class SessionPlacesWhileQtStarts final {
public:
    SessionPlacesWhileQtStarts();
    SessionPlacesWhileQtStarts(const SessionPlacesWhileQtStarts&) = delete;
    SessionPlacesWhileQtStarts& operator=(const SessionPlacesWhileQtStarts&) = delete;
    ~SessionPlacesWhileQtStarts();

private:
    bool temporaryFolderChanged_ = false;
    bool hadTemporaryFolder_ = false;
    std::string temporaryFolder_;
};
