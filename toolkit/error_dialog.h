// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/failure_message.h"

#include <QString>

// The error dialog's text: the message with a full stop appended unless it
// is empty or ends in one, an empty line, and the two lines on OK and Abort.
QString ErrorDialogText(const QString& message);

enum class ErrorDialogChoice { Ok, Abort };

// Shows the error dialog, modal over the whole program: the title, the
// platform's error icon, the text, and the buttons "&OK" (the default; Esc and
// the close box count as OK) and "Abort", in that order. The text is plain
// text, never markup; a run of characters without a space wraps at the
// dialog's edge; where the dialog would not fit the screen with its buttons,
// the text the message quotes is shortened until it does (ShownFailureText).
ErrorDialogChoice ShowErrorDialog(const QString& title, const FailureText& message);
// A message that quotes no text, all of which may be shortened.
ErrorDialogChoice ShowErrorDialog(const QString& title, const QString& message);
