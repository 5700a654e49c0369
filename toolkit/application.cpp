#include "toolkit/application.h"

#include "toolkit/error_dialog.h"
#include "toolkit/form.h"
#include "toolkit/platform_start.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <cstdlib>
#include <exception>
#include <optional>

TApplication* Application = nullptr;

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
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    // Only the program's own name goes to Qt: the command line means nothing.
    arguments_ = {argv[0], nullptr};
    {
        // Without a display: one line that says so, and status 1.
        const PlatformStartWatch watch(argv[0]);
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
}

void TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->show();
        mainForm_->raise();
        mainForm_->activateWindow();
    }
    while (!terminated_)
        QApplication::exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    // exit, not quit: quit would first ask every window to close.
    QCoreApplication::exit(0);
}

namespace {

// The message of the failure being handled, or nothing for the silent kind.
std::optional<QString> messageOfCurrentFailure() {
    try {
        throw;
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const std::exception& failure) {
        return FailureMessageText(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

} // namespace

void TApplication::HandleException() {
    if (reporting_)
        endProgram(0);
    const std::optional<QString> message = messageOfCurrentFailure();
    if (!message)
        return;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    reporting_ = true;
    const ErrorDialogChoice choice = ShowErrorDialog(DisplayTitle(), *message);
    reporting_ = false;
    if (choice == ErrorDialogChoice::Abort)
        endProgram(0);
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
    const std::optional<QString> message = messageOfCurrentFailure();
    reporting_ = true;
    if (message && ShowErrorDialog(DisplayTitle(), *message) == ErrorDialogChoice::Abort)
        endProgram(0);
    endProgram(217);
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
