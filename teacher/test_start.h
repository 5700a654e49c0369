// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The pupils' program, physics-quiz: the one beside this program when there
// is one, else the first on PATH; empty when there is none.
QString FindTestProgram();

// The folder whose question files a test from path reads: path itself when
// it is a folder, else the folder that holds it.
QString TestFolderOf(const QString& path);

// Starts program on its own, as the pupil's menu starts it: with folder as
// its working folder and no argument, through no shell. Returns an empty
// text when it started, else why not, in a sentence for the teacher.
QString StartTestIn(const QString& program, const QString& folder);
