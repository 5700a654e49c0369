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

// A file's name as the window shows it in its sentences, title and tabs: one
// line as OneLineText makes it, its middle left out ("…") when it is longer
// than a tab or a title has room for, and isolated (between U+2068 and
// U+2069), so that a mark of direction in the name turns nothing of the text
// around it; a U+2069 of the name that would end the isolation early shows
// as a replacement mark.
QString ShownFileName(const QString& name);
// A path as ShownFileName shows a name, each of its parts cut alike; a path
// in the home folder as "~/…", as file managers and shells say it.
QString ShownPath(const QString& path);

// A tooltip that shows text as it is written: Qt shows a tooltip that looks
// like markup as markup (and loads the pictures it names), so text is given
// as markup that says it, every sign escaped.
QString PlainToolTip(const QString& text);

// The bytes by which the system knows the file of path.
std::string FileNameBytes(const QString& path);
