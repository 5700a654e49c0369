// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/application.h"

#include "toolkit/error_dialog.h"
#include "toolkit/failure_message.h"
#include "toolkit/form.h"
#include "toolkit/own_environment.h"
#include "toolkit/platform_start.h"
#include "toolkit/session_places.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

TApplication* Application = nullptr;

namespace {

// The status of a program ended by a failure it could not go on from: a
// failure at start-up, and a second failure while the first is reported.
constexpr int kFailureStatus = 217;

} // namespace

// The images of "MAINICON" live in the toolkit's library, which the linker
// would otherwise leave out.
static void loadIconResource() {
    Q_INIT_RESOURCE(resources);
}

// Qt's application with every event guarded: a failure that escapes a handler
// is reported here, before it can unwind through Qt, and the loop that
// delivered the event goes on.
class TApplication::GuardedApplication final : public QApplication {
public:
    GuardedApplication(int& argc, char** argv, TApplication& owner)
        : QApplication(argc, argv)
        , owner_(owner) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            owner_.HandleException();
            return true;
        }
    }

private:
    TApplication& owner_;
};

TApplication::TApplication(int /*argc*/, char* argv[]) {
    // The program is not aware of the screen's density: a pixel is a pixel.
    SetForThisProgram("QT_ENABLE_HIGHDPI_SCALING", "0");
    SetForThisProgram("QT_FONT_DPI", "96");
    // Only the program's own name goes to Qt: the command line means nothing.
    arguments_ = {argv[0], nullptr};
    {
        // Without a display: one line that says so, and status 1.
        const PlatformStartWatch watch(argv[0]);
        // Nothing is written where the session names no place.
        const SessionPlacesWhileQtStarts places;
        qt_ = std::make_unique<GuardedApplication>(argumentCount_, arguments_.data(), *this);
    }
    qt_->setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    destroyWindows();
    qt_.reset();
    Application = nullptr;
}

void TApplication::Initialize() {
    loadIconResource();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // The menu entry the windows belong to, so that docks and task switchers
    // give them its name and icon (on Wayland this is the application id).
    QGuiApplication::setDesktopFileName(QStringLiteral(QUIZ_DESKTOP_FILE_NAME));
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->show();
        mainForm_->raise();
        mainForm_->activateWindow();
    }
    // QApplication::exec() returns whenever anything calls exit() or quit(),
    // Qt included, and QCoreApplication::exit() called from inside a nested
    // loop (a modal window's, the error dialog's) ends this loop as well. The
    // program ends only through Terminate, so any other return goes back in.
    while (!terminated_)
        QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    // exit, not quit: quit would first ask every window to close.
    QCoreApplication::exit(0);
}

namespace {

bool currentFailureIsSilent() {
    try {
        throw;
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

FailureText TApplication::messageOfCurrentFailure() const {
    try {
        throw;
    } catch (const std::exception& failure) {
        const std::optional<FailureMessage> whole =
            messageReader_ != nullptr ? messageReader_(failure) : std::nullopt;
        return whole ? FailureMessageParts(whole->bytes, whole->quoted)
                     : FailureMessageParts(failure.what(), std::nullopt);
    } catch (...) {
        return FailureText{{}, QStringLiteral("Unknown exception"), {}};
    }
}

void TApplication::HandleException() {
    if (reporting_)
        failWhileReporting();
    if (currentFailureIsSilent())
        return;
    const FailureText message = messageOfCurrentFailure();
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    reporting_ = true;
    const ErrorDialogChoice choice = ShowErrorDialog(DisplayTitle(), message);
    reporting_ = false;
    if (choice == ErrorDialogChoice::Abort)
        endProgram(0);
}

void TApplication::failWhileReporting() {
    // The dialog of the failure before is still open, so this one has no
    // place on the screen. Here we depart from the rule every other ending
    // follows (status 0 unless the program failed before it ran): a program
    // of this kind ends this way with status 0, which would read as an
    // ending the pupil chose; it ends with the status of a failure instead.
    try {
        const QByteArray line = (DisplayTitle() + QStringLiteral(": ") +
                                 WithVisibleControls(ShownFailureText(
                                     messageOfCurrentFailure(), kMostCharactersShownOfAMessage)) +
                                 QLatin1Char('\n'))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    } catch (...) {
        // Out of memory, most likely: the status still tells.
        std::fputs("failure while reporting a failure\n", stderr);
    }
    std::fflush(stderr);
    endProgram(kFailureStatus);
}

QString TApplication::DisplayTitle() const {
    if (!title_.isEmpty())
        return title_;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void TApplication::adopt(TForm* form) {
    windows_.push_back(form);
    if (mainForm_ == nullptr)
        mainForm_ = form;
}

void TApplication::failAtStartUp() {
    const bool silent = currentFailureIsSilent();
    const FailureText message = messageOfCurrentFailure();
    reporting_ = true;
    if (!silent && ShowErrorDialog(DisplayTitle(), message) == ErrorDialogChoice::Abort)
        endProgram(0);
    endProgram(kFailureStatus);
}

void TApplication::endProgram(int status) {
    destroyWindows();
    std::exit(status);
}

void TApplication::destroyWindows() noexcept {
    while (!windows_.empty()) {
        delete windows_.back();
        windows_.pop_back();
    }
}
