// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/platform_start.h"

#include "toolkit/session_places.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A message of Qt's with its context, kept until it can be passed on.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::mutex watchLock;
QtMessageHandler passOn = nullptr; // the handler that was installed before
std::vector<HeldMessage> held;
bool noDisplay = false;
QString programName;

const char* orNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

void passHeldMessagesOn() {
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        passOn(message.type, context, message.text);
    }
    held.clear();
}

void watchMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::unique_lock lock(watchLock);
    // The X platform's own word that no display could be reached; Qt then
    // tries the other platforms it knows and gives up with a fatal message.
    if (qstrcmp(context.category, "qt.qpa.xcb") == 0 &&
        text.startsWith(QLatin1String("could not connect to display")))
        noDisplay = true;
    // The runtime folder Qt would make where nothing can be made: nothing
    // for the pupil to act on.
    if (type != QtFatalMsg && text.startsWith(QLatin1String("QStandardPaths: ")) &&
        text.contains(QLatin1String("'") + QLatin1String(kFolderOfNothing) + QLatin1String("/")))
        return;
    if (type != QtFatalMsg) {
        held.push_back({type, context.file ? context.file : "", context.line,
                        context.function ? context.function : "",
                        context.category ? context.category : "", text});
        return;
    }
    if (noDisplay) {
        const QByteArray line =
            (programName +
             QStringLiteral(": немає дисплея, щоб показати вікна; запустіть програму в "
                            "графічному сеансі\n"))
                .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        std::fflush(stderr);
        // Nothing has been made yet that would need to be undone.
        std::_Exit(1);
    }
    qInstallMessageHandler(passOn);
    passHeldMessagesOn();
    lock.unlock();
    passOn(type, context, text);
}

} // namespace

PlatformStartWatch::PlatformStartWatch(const char* programPath) {
    const std::lock_guard lock(watchLock);
    programName = QFileInfo(QString::fromLocal8Bit(programPath)).fileName();
    noDisplay = false;
    passOn = qInstallMessageHandler(watchMessage);
}

PlatformStartWatch::~PlatformStartWatch() {
    const std::lock_guard lock(watchLock);
    qInstallMessageHandler(passOn);
    passHeldMessagesOn();
}
