// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/failure_message.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

class QApplication;
class QWidget;
class TForm;

// The silent failure: abandons what a handler was doing without a message.
class EAbort : public std::runtime_error {
public:
    EAbort()
        : std::runtime_error("Operation aborted") {}
};

// Gives the whole message of a failure of a kind whose message may hold byte
// 0, where what() ends, and where it quotes a text from a file; nothing for
// a failure of any other kind.
using FailureMessageReader = std::optional<FailureMessage> (*)(const std::exception& failure);

// The application object: brings up Qt, owns the program's windows, runs the
// main event loop and reports every failure that escapes an event handler in
// the error dialog. There is one, and Application points to it.
class TApplication final {
public:
    // Brings up Qt for this process. The command line is not looked at; one
    // pixel stays one pixel whatever the screen's density.
    TApplication(int argc, char* argv[]);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    // Destroys the windows, the last created first, with no handler run.
    ~TApplication();

    // Loads the application icon "MAINICON", which every window shows, and
    // names the menu entry that the windows belong to.
    void Initialize();

    // Creates a hidden window of class Form into reference and takes it into
    // the program's windows; the first becomes MainForm. A failure while the
    // window is made is a start-up failure: the error dialog, then the end of
    // the program with status 217 after OK, 0 after Abort.
    template <class Form>
    void CreateForm(Form*& reference) {
        try {
            reference = new Form();
        } catch (...) {
            failAtStartUp();
        }
        adopt(reference);
    }

    // Shows MainForm, makes it the active window and runs the main event loop
    // until Terminate.
    void Run();

    // Ends the main event loop once the event being handled is done.
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Reports the failure being handled (call it only from a catch block):
    // the error dialog, unless the failure is EAbort. After OK the loop goes
    // on; Abort ends the program at once with status 0. A failure while the
    // dialog is open cannot be shown: it ends the program at once with its
    // message on standard error and status 217.
    void HandleException();

    // How the report reads messages that what() would cut short; without a
    // reader, or where it gives nothing, the message is what(). It decides
    // for every error dialog of the program, so it is set once, where the
    // program is put together (its main), before any window is made.
    void SetFailureMessageReader(FailureMessageReader reader) { messageReader_ = reader; }

    TForm* MainForm() const { return mainForm_; }
    // Never set: empty.
    QString Title() const { return title_; }
    // What the error dialog shows as its title: Title, or when that is empty
    // the program file's name without directory and extension.
    QString DisplayTitle() const;

private:
    class GuardedApplication;

    void adopt(TForm* form);
    [[noreturn]] void failAtStartUp();
    // The message of the failure being handled, as the error dialog shows it.
    FailureText messageOfCurrentFailure() const;
    // Ends the program for a failure that came while another was reported.
    [[noreturn]] void failWhileReporting();
    // Destroys the windows, the last created first, and ends the process.
    [[noreturn]] void endProgram(int status);
    void destroyWindows() noexcept;

    std::vector<char*> arguments_;
    int argumentCount_ = 1;
    std::unique_ptr<GuardedApplication> qt_;
    std::vector<TForm*> windows_;
    TForm* mainForm_ = nullptr;
    QString title_;
    bool terminated_ = false;
    bool reporting_ = false;
    FailureMessageReader messageReader_ = nullptr;
};

extern TApplication* Application;

// Runs an event handler of the program, reporting a failure that escapes it
// right there, before it can unwind through Qt's code (which is built
// without exceptions and would lose what it holds on the way).
template <class Handler>
void RunGuarded(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        Application->HandleException();
    }
}
