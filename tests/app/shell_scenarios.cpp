// SPDX-License-Identifier: GPL-3.0-or-later
// Small programs on the application object, one per scenario named by the
// first argument, for the tests that need a process of their own: how the
// program ends and with which status. Each window says on standard output
// when it is destroyed.
#include "test_window.h"
#include "toolkit/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Runs one scenario of starting, failing or closing on the application object and leaves a trace
// of it on standard output. The windows are reached through three global pointers, which must be
// filled by CreateForm before any action uses them. Actions are queued on the event loop before
// the call that blocks, be it Run(), a click that opens a dialog or the creation of a window that
// throws. The lines printed, their order and the exit status are the result.
class FirstWindow final : public TestWindow {
public:
    FirstWindow()
        : TestWindow(QStringLiteral("first")) {}
    ~FirstWindow() override { say("destroyed first"); }
    static void say(const char* text) {
        std::printf("%s\n", text);
        // Standard output is fully buffered when it goes to a pipe; flushing keeps the lines in
        // order and saves them if the process ends abruptly.
        std::fflush(stdout);
    }
};

class SecondWindow final : public TestWindow {
public:
    SecondWindow()
        : TestWindow(QStringLiteral("second")) {}
    ~SecondWindow() override { FirstWindow::say("destroyed second"); }
};

class FailingWindow final : public TestWindow {
public:
    FailingWindow()
        : TestWindow(QStringLiteral("failing")) {
        // The constructor never completes, so ~FailingWindow does not run; the base part, already
        // built, is destroyed during unwinding.
        throw std::runtime_error("no layout");
    }
};

FirstWindow* first = nullptr;
SecondWindow* second = nullptr;
FailingWindow* failing = nullptr;

// A zero timer fires once an event loop runs, so an action queued before Run() waits for it.
void later(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

// Answers the error dialog, once it is open, with the button named.
void answerDialog(const char* button) {
    // Queues itself again until a modal widget exists, and so finds the dialog from inside the
    // dialog's own event loop. The pointer is captured as it is, so button must outlive the wait,
    // as a string literal does.
    later([button] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            answerDialog(button);
            return;
        }
        FirstWindow::say("dialog open");
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    });
}

void failOnOpen(TestWindow* window) {
    window->onOpen = [] { throw std::runtime_error("File not found"); };
}

} // namespace

int main(int argc, char* argv[]) {
    TApplication toolkit(argc, argv);
    const char* scenario = argc > 1 ? argv[1] : "";
    const auto is = [scenario](const char* name) { return std::strcmp(scenario, name) == 0; };
    Application->Initialize();

    if (is("startup-ok") || is("startup-abort")) {
        Application->CreateForm(first);
        // Queued first because CreateForm(failing) is the call that throws, and control is not
        // expected to come back from it.
        answerDialog(is("startup-ok") ? "OK" : "Abort");
        Application->CreateForm(failing);
        FirstWindow::say("not reached");
        return 1;
    }

    Application->CreateForm(first);
    Application->CreateForm(second);
    first->next = second;
    if (is("close-box")) {
        later([] { first->close(); });
    } else if (is("cancel")) {
        later([] { QTest::mouseClick(first->cancel, Qt::LeftButton); });
    } else if (is("abort")) {
        failOnOpen(first);
        answerDialog("Abort");
        later([] { QTest::mouseClick(first->open, Qt::LeftButton); });
    } else if (is("abort-in-modal")) {
        failOnOpen(second);
        later([] {
            // The answer and the click on second are queued before first is clicked, so that they
            // can run in an event loop which that click starts.
            answerDialog("Abort");
            later([] { QTest::mouseClick(second->open, Qt::LeftButton); });
            QTest::mouseClick(first->open, Qt::LeftButton);
        });
    } else if (is("ok-then-close")) {
        failOnOpen(first);
        answerDialog("OK");
        later([] {
            QTest::mouseClick(first->open, Qt::LeftButton);
            FirstWindow::say("went on");
            first->close();
        });
    } else if (is("second-failure")) {
        failOnOpen(first);
        later([] {
            // Fails while the dialog of the first failure is open.
            QTimer::singleShot(50, [] {
                FirstWindow::say("second failure");
                // The escape bytes show what becomes of control characters in a message: the
                // expected line on standard error has ␛ in their place.
                throw std::runtime_error("Access \x1B[2J denied\x1B");
            });
            QTest::mouseClick(first->open, Qt::LeftButton);
            FirstWindow::say("not reached");
        });
    } else {
        return 2;
    }
    Application->Run();
    // Printed while both windows still exist; the expected output has their destruction after it.
    // Leaving main without a return gives status 0.
    FirstWindow::say("run returned");
}
