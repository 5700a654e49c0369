// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/window_width.h"

#include "check/utf8.h"
#include "forms/unit3.h"
#include "quiz/access_key_marks.h"
#include "toolkit/access_key.h"
#include "toolkit/application.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <exception>

namespace {

// Past this many characters of a text nothing is measured: no window shows
// that many whole, and a longer text is cut there.
constexpr qsizetype kMostMeasured = 4096;

// Qt's warnings (a missing runtime folder and the like) say nothing about the
// question file.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The number of characters (code points) in the first units of text.
std::size_t codePoints(const QString& text, qsizetype units) {
    return static_cast<std::size_t>(QStringView(text).left(units).toUcs4().size());
}

// The largest count in [0, most] for which fits(count) holds, fits being
// true for 0 and false from some count on.
template <typename Fits>
qsizetype largestFitting(qsizetype most, Fits fits) {
    qsizetype low = 0, high = most;
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// All the letters of text as the checker counts them, a byte that is not
// UTF-8 as one, so that a text shown whole is never taken as cut.
std::size_t allLetters(const std::string& text) {
    return LetterCount(access_key_marks::Drawn(text));
}

} // namespace

struct WindowTextWidth::Window {
    std::unique_ptr<TApplication> toolkit;
    TForm3* form = nullptr;
    int column = 0;          // the widest button the answer group draws whole
    std::size_t legible = 0; // answers shown apart, once measured
};

std::unique_ptr<WindowTextWidth> WindowTextWidth::Open(const char* programPath) {
    static char* arguments[2];
    arguments[0] = const_cast<char*>(programPath);
    std::unique_ptr<WindowTextWidth> width(new WindowTextWidth);
    try {
        width->window_ = std::make_unique<Window>();
        Window& window = *width->window_;
        // A process that has the toolkit up already lends it.
        if (Application == nullptr) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            qInstallMessageHandler(quiet);
            window.toolkit = std::make_unique<TApplication>(1, arguments);
        }
        window.form = new TForm3();
        // A button wider than the column is cut at its width.
        window.form->AddAnswer(std::string(1024, 'W'));
        window.column = window.form->RadioGroup2->ItemRect(0).width();
        window.form->ClearAnswers();
    } catch (const std::exception&) {
        return nullptr;
    }
    return width;
}

WindowTextWidth::~WindowTextWidth() {
    if (window_ != nullptr)
        delete window_->form;
}

std::size_t WindowTextWidth::LegibleAnswers() {
    Window& window = *window_;
    if (window.legible > 0)
        return window.legible;
    TForm3& form = *window.form;
    TRadioGroup& group = *form.RadioGroup2;
    // Answers one more at a time, until the lines they share the group's
    // height among are lower than a line of their text: their texts then
    // overlap.
    constexpr int kMostLooked = 256;
    const int textHeight = group.fontMetrics().height();
    form.ClearAnswers();
    std::size_t apart = 0;
    for (int count = 1; count <= kMostLooked; ++count) {
        form.AddAnswer("W");
        // Whole pixels make some lines a pixel lower than others.
        bool overlap = false;
        for (int index = 1; index < count && !overlap; ++index)
            overlap = group.ItemRect(index).top() - group.ItemRect(index - 1).top() < textHeight;
        if (overlap)
            break;
        apart = static_cast<std::size_t>(count);
    }
    form.ClearAnswers();
    window.legible = std::max<std::size_t>(apart, 1);
    return window.legible;
}

std::size_t WindowTextWidth::AsciiLettersAlwaysShown(bool question) {
    const QFontMetrics metrics = window_->form->RadioGroup2->fontMetrics();
    char widest = 'W';
    for (char letter = ' '; letter < 0x7F; ++letter)
        if (metrics.horizontalAdvance(QLatin1Char(letter)) >
            metrics.horizontalAdvance(QLatin1Char(widest)))
            widest = letter;
    // A letter less for what kerning may add.
    const std::size_t shown = ShownLetters(std::string(1024, widest), question);
    return shown > 1 ? shown - 1 : 0;
}

std::size_t WindowTextWidth::ShownLetters(const std::string& text, bool question) {
    TForm3& form = *window_->form;
    TRadioGroup& group = *form.RadioGroup2;
    if (question) {
        form.SetQuestionText(text);
        const QString shown = WithoutAccessKeyMarks(group.Caption());
        // The group's right edge cuts the caption.
        auto fits = [&](qsizetype count) {
            return count == 0 ||
                   group.CaptionCharacterRect(static_cast<int>(count - 1)).right() < group.width();
        };
        const qsizetype most = std::min(shown.size(), kMostMeasured);
        if (fits(most))
            return allLetters(text);
        return codePoints(shown, largestFitting(most, fits));
    }
    form.ClearAnswers();
    form.AddAnswer(text);
    const QString whole = group.ItemText(0);
    // A button is as wide as its mark and text, and cut at the column.
    auto fits = [&](qsizetype count) {
        if (count == 0)
            return true;
        form.ClearAnswers();
        group.AppendItem(whole.left(count));
        return group.ItemRect(0).width() < window_->column;
    };
    const qsizetype most = std::min(whole.size(), kMostMeasured);
    if (group.ItemRect(0).width() < window_->column && whole.size() <= kMostMeasured) {
        form.ClearAnswers();
        return allLetters(text);
    }
    const qsizetype kept = largestFitting(most, fits);
    form.ClearAnswers();
    const QString shown = WithoutAccessKeyMarks(whole.left(kept));
    return codePoints(shown, shown.size());
}
