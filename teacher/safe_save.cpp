// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/safe_save.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Used as a mask on the file's permissions: mode 0444 shares no bit with it and is refused, while
// 0644 has the owner's write bit and passes.
constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

} // namespace

QString SaveFileSafely(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    // Asked first, so that a missing folder is named as the cause; otherwise the failed open below
    // would speak of starting to write or of permissions.
    if (!info.dir().exists())
        return QStringLiteral("теки %1 більше немає (можливо, флешку вийнято)").arg(folder);
    // The administrator's own, even to root: a file nobody may write.
    if (info.exists() && (!info.isWritable() || (info.permissions() & kAnyWrite) == 0))
        return QStringLiteral("файл лише для читання");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QFileInfo(folder).isWritable()
                   ? QStringLiteral("не вдалося почати запис у теці %1").arg(folder)
                   : QStringLiteral("немає дозволу записувати в теку %1").arg(folder);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return QStringLiteral("не вдалося записати файл (можливо, диск заповнено)");
    }
    // Bytes still buffered are flushed here and can fail even now, so a full count from write is
    // not yet a saved file.
    if (!file.commit())
        return QStringLiteral("не вдалося записати файл (можливо, диск заповнено чи флешку "
                              "вийнято)");
    return {};
}

QString BackupPathOf(const QString& path) {
    return path + QLatin1Char('~');
}
