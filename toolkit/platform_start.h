// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Watches Qt's messages while Qt binds itself to the window system: from
// construction to destruction they are held back, and then passed on as Qt
// would have printed them. When Qt finds no display to connect to, it gives
// up with advice to reinstall the program and aborts; instead, the one line
// "<program>: немає дисплея, щоб показати вікна; ..." goes to standard error
// and the process ends at once with status 1. Any other failure of the
// platform is left to Qt, its messages passed on first.
class PlatformStartWatch final {
public:
    // programPath: the program's own file, whose name begins the line.
    explicit PlatformStartWatch(const char* programPath);
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
    ~PlatformStartWatch();
};
