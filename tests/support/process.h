// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exitStatus = -1; // -1 when the process did not exit normally
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs program with arguments in the working directory folder (the current
// one when empty) and waits for it to end; kills it after timeoutSeconds.
// Each entry of environment changes the program's environment: "NAME=value"
// sets a variable, "NAME" alone removes it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder = {}, int timeoutSeconds = 60,
                         const std::vector<std::string>& environment = {});
