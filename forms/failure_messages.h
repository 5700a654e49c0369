// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/failure_message.h"

#include <exception>
#include <optional>

// The whole message of a failure of the quiz engine, byte 0 included, where
// what() would stop at the first byte 0, and where it quotes a text of the
// question file; nothing for any other failure. The program gives it to
// Application->SetFailureMessageReader where it is put together, so that
// every error dialog shows the engine's messages whole.
std::optional<FailureMessage> EngineFailureMessage(const std::exception& failure);
