// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Opens the file at path in the desktop's own program for it (xdg-open, as
// the file manager would), started with the session's environment rather
// than this program's. Returns an empty text when the opener started, else
// why not, in a sentence for the teacher.
QString OpenInDesktopEditor(const QString& path);
