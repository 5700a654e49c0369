#pragma once

#include <QString>

#include <string>

// The message of a failure as the pupil reads it: the bytes as UTF-8, or when
// they are not valid UTF-8, as the single-byte Cyrillic code page (windows-1251)
// that question files come in when they are not UTF-8.
QString FailureMessageText(const std::string& message);

// The error dialog's text: the message with a full stop appended unless it
// is empty or ends in one, an empty line, and the two lines on OK and Abort.
QString ErrorDialogText(const QString& message);

enum class ErrorDialogChoice { Ok, Abort };

// Shows the error dialog, modal over the whole program: the title, the
// platform's error icon, the text, and the buttons "&OK" (the default; Esc and
// the close box count as OK) and "Abort", in that order.
ErrorDialogChoice ShowErrorDialog(const QString& title, const QString& message);
