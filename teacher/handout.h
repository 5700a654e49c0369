// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "check/file_check.h"

#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QTextDocument;

// One variant of the test for the paper copy: its file's name and what the
// checker found the test of that file to show.
struct HandoutVariant {
    QString name;
    const CheckedFile* checked;
};

// The test on paper, for a class without computers: for each variant, from
// a page of its own, the heading of the test and of the variant, a line for
// the pupil's name, and the questions numbered as the pupil meets them, each
// with its answers numbered as the key counts them; then, from a page of its
// own, the key: for each variant a table of each question's number and its
// right answer. Texts of the files are set as plain text (the marks of
// access keys left out, as the test window draws them), never as markup.
// A variant whose test shows no question is named with a word that says so.
std::unique_ptr<QTextDocument> MakeHandout(const std::vector<HandoutVariant>& variants);

// Lays document out on A4 pages of device (a printer, or a PDF writer) and
// draws it there.
void PrintHandout(QTextDocument& document, QPagedPaintDevice& device);

// Writes document as a PDF file at path. Returns an empty text when it was
// written, else why not, in a sentence for the teacher.
QString SaveHandoutAsPdf(QTextDocument& document, const QString& path);
