// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class QWidget;
class QuestionEditor;

// Before the window closes or opens other files: asks, for each editor with
// edits not saved, whether to save them, leave them, or stay. Returns false
// to stay (the teacher's choice, or a save that failed and said why).
bool SettleUnsavedEdits(QWidget* parent, const std::vector<QuestionEditor*>& editors);

// The file name changed on disk while the editor holds edits not saved:
// asks which to keep. Returns true to keep the edits, false to read the file
// from the disk.
bool KeepEditsOverDisk(QWidget* parent, const QString& name);
