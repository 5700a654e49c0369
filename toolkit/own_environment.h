// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>

// The toolkit sets some variables for itself (one pixel a pixel, no runtime
// folder or message bus made up where the session names none). A program
// that this one starts is the session's, not ours: it gets the environment
// with those variables as the session had them.

// Sets variable name to value for this process, keeping the value it had
// before the first such change (or that it had none).
void SetForThisProgram(const char* name, const char* value);

// This process's environment with every variable set by SetForThisProgram
// as it was before: set to its former value, or left out where it had none.
QProcessEnvironment SessionEnvironment();
