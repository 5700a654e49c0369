// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

// Bytes of a question file, of the checker's report or of a file name, made
// fit for one line of a list or a label: decoded as UTF-8 (a byte that is not
// valid UTF-8 shows as a replacement mark), every control character shown as
// its picture (a tab as "␉"), so that nothing in it breaks or hides a line,
// and cut after the most letters a line shows.
QString OneLineText(const std::string& bytes);
QString OneLineText(const QString& text);

// The bytes by which the system knows the file of path.
std::string FileNameBytes(const QString& path);
