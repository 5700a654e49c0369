// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes as the whole of the file at path: into a new file beside it
// first, which then takes the old one's place, so that a failure at any
// point (a full disk, a stick pulled out) leaves the old file whole. The
// old file's permissions are kept. A file that no one may write is not
// replaced. Returns an empty text, or in Ukrainian why the file was not
// written.
QString SaveFileSafely(const QString& path, const QByteArray& bytes);

// Where the first save after the window opened a file keeps the file as it
// was: "variant1.txt~" beside "variant1.txt", which the pupils' program
// never reads.
QString BackupPathOf(const QString& path);
