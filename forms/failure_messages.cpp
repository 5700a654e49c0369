// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/failure_messages.h"

#include "quiz/failures.h"

// Tells the engine's failures from others by their runtime type, so classes derived from Exception
// count too.
std::optional<FailureMessage> EngineFailureMessage(const std::exception& failure) {
    const auto* engineFailure = dynamic_cast<const Exception*>(&failure);
    if (engineFailure == nullptr)
        return std::nullopt;
    FailureMessage message{engineFailure->Message(), std::nullopt};
    // The count left out becomes a yes or no: 3 gives true, 0 gives false.
    if (const std::optional<QuotedText>& quoted = engineFailure->Quoted())
        message.quoted =
            QuotedBytes{quoted->From, quoted->Size, quoted->CutAt, quoted->LeftOut > 0};
    return message;
}
