// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/screen_notes.h"

// Sorts a screen into one note and puts notes into words. The order of the tests decides: a screen
// that stops the test gets that note whatever its key, and key 0 is told before the general case
// of no scoring answer.
ScreenNote NoteOf(const Screen& screen) {
    if (!screen.scoredAtAll)
        return ScreenNote::TestStops;
    if (screen.scoresWithoutPick)
        return ScreenNote::ScoresWithoutPick;
    if (screen.keyedAnswer < 0)
        return ScreenNote::ScoresNothing;
    return ScreenNote::Keyed;
}

std::string NoteText(ScreenNote note) {
    switch (note) {
    case ScreenNote::Keyed:
        return {};
    case ScreenNote::TestStops:
        return "на цьому питанні тест зупиниться";
    case ScreenNote::ScoresWithoutPick:
        return "ключ 0: бал за це питання учень отримає, лише якщо не вибере жодної відповіді";
    case ScreenNote::ScoresNothing:
        return "жодна відповідь не зараховується";
    }
    // Reached only with a value outside the enumeration.
    return {};
}

std::string RepeatedQuestionText() {
    return "те саме питання після повідомлення про помилку";
}
