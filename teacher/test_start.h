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

// What keeps the test of folder from running as a class expects: the
// question files of the two variants that it lacks, in a sentence; empty
// when both are there.
QString MissingVariantsOf(const QString& folder);

// The menu entry that starts the pupils' program in the folder of a chosen
// file: path, or when it is empty the file the teacher picks in the file
// dialog. Asks before it starts a test whose folder lacks a variant, and
// says in a message box why it could not start one. Returns the status of
// the program: 0 when the test started or the teacher chose not to.
int TakeTestFromFolderOf(const QString& path);
