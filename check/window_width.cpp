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
#include <functional>
#include <unordered_map>

namespace {

// Past this many characters of a text nothing is measured: no window shows
// that many whole, and a longer text is cut there.
constexpr qsizetype kMostMeasured = 4096;
// Texts whose measure is kept.
constexpr std::size_t kMostKnown = 1 << 16;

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

// A guess at how many units of text reach room pixels: the advances of
// its letters added up, the marks on them taking none, kerning and joining
// left out.
qsizetype unitsReaching(QStringView text, int room, const QFontMetrics& metrics) {
    int reached = 0;
    for (qsizetype at = 0; at < text.size();) {
        const QChar unit = text[at];
        const qsizetype units =
            unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
        const QChar::Category category = unit.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_Enclosing)
            reached += units == 2 ? metrics.horizontalAdvance(text.sliced(at, 2).toString())
                                  : metrics.horizontalAdvance(unit);
        if (reached >= room)
            return at;
        at += units;
    }
    return text.size();
}

// Where a text's edge lies, as far as it is certain: its first units up to
// below reach less than room pixels by a margin, and so does any part of
// them; its first units up to beyond reach past room by the margin, and so
// does any longer part. Between the two the shapes of a letter's
// neighbours may make a longer part narrower: there each count is
// measured.
struct Edge {
    qsizetype below = 0;
    qsizetype beyond = 0; // past most: none found
};

// The edge of a text of most units, reach(count) telling how far its first
// count units reach, from guesses at below and beyond; margin as far as
// the shapes of a letter's neighbours change the reach.
template <typename Reach>
Edge edgeOf(qsizetype most, int room, int margin, qsizetype below, qsizetype beyond, Reach reach) {
    Edge edge;
    // Outwards from the guesses in steps that double.
    below = std::min(below, most);
    for (qsizetype step = 4; below > 0; step *= 2) {
        if (reach(below) < room - margin) {
            edge.below = below;
            break;
        }
        below = std::max<qsizetype>(below - step, 0);
    }
    beyond = std::max(beyond, edge.below + 1);
    for (qsizetype step = 4; beyond <= most; step *= 2) {
        if (reach(beyond) >= room + margin) {
            edge.beyond = beyond;
            return edge;
        }
        if (beyond == most)
            break;
        beyond = std::min(beyond + step, most);
    }
    edge.beyond = most + 1;
    return edge;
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
    int mark = -1;           // a button's width past its text's advance; -1: not one width
    std::size_t legible = 0; // answers shown apart, once measured
    // What was measured of texts met before, by their hash: a preview and a
    // check again ask for the same texts.
    std::unordered_map<std::size_t, std::size_t> known[2]; // answers, questions
    std::unordered_map<std::size_t, bool> cut[2];          // cut far from the edge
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
        TRadioGroup& group = *window.form->RadioGroup2;
        window.column = group.ItemRect(0).width();
        // A button is as wide as its text and a mark beside it, whatever
        // the text: the advance of a text then tells how far its button
        // reaches.
        const QFontMetrics metrics = group.fontMetrics();
        int marks[2] = {};
        for (const int letters : {1, 8}) {
            window.form->ClearAnswers();
            window.form->AddAnswer(std::string(static_cast<std::size_t>(letters), 'W'));
            marks[letters == 1 ? 0 : 1] =
                group.ItemRect(0).width() - metrics.horizontalAdvance(QString(letters, u'W'));
        }
        if (marks[0] == marks[1])
            window.mark = marks[0];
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
    auto& known = window_->known[question ? 1 : 0];
    const std::size_t hash = std::hash<std::string>{}(text);
    if (const auto found = known.find(hash); found != known.end())
        return found->second;
    const std::size_t shown = question ? questionLetters(text) : answerLetters(text);
    if (known.size() >= kMostKnown)
        known.clear();
    known.emplace(hash, shown);
    return shown;
}

bool WindowTextWidth::Cuts(const std::string& text, bool question) {
    const std::size_t hash = std::hash<std::string>{}(text);
    if (const auto found = window_->known[question ? 1 : 0].find(hash);
        found != window_->known[question ? 1 : 0].end())
        return found->second < allLetters(text);
    auto& cut = window_->cut[question ? 1 : 0];
    if (const auto found = cut.find(hash); found != cut.end())
        return found->second;
    // A text whose first letters reach past the edge by a line's height is
    // cut, wherever: they are looked at a little further, as the advances of
    // the letters say.
    TForm3& form = *window_->form;
    TRadioGroup& group = *form.RadioGroup2;
    const QFontMetrics metrics = group.fontMetrics();
    const int margin = metrics.height();
    // How far the first units of the text reach, the first units that the
    // advances of its letters say reach that far beyond the edge, and
    // whether the text holds more.
    std::function<int(qsizetype)> reach;
    std::function<qsizetype(int)> reaching;
    int room = 0;
    QString measured;
    if (question) {
        form.SetQuestionText(text);
        measured = WithoutAccessKeyMarks(group.Caption());
        room = group.width();
        const int start = group.CaptionCharacterRect(0).left();
        reach = [&](qsizetype count) {
            return group.CaptionCharacterRect(static_cast<int>(count - 1)).right();
        };
        reaching = [&, start](int beyond) {
            return unitsReaching(QStringView(measured).left(kMostMeasured), room - start + beyond,
                                 metrics);
        };
    } else if (window_->mark >= 0) {
        form.ClearAnswers();
        form.AddAnswer(text);
        measured = group.ItemText(0);
        form.ClearAnswers();
        room = window_->column;
        reach = [&](qsizetype count) {
            return window_->mark +
                   metrics.horizontalAdvance(WithoutAccessKeyMarks(measured.left(count)));
        };
        reaching = [&](int beyond) {
            return unitsReaching(QStringView(measured).left(kMostMeasured),
                                 room - window_->mark + beyond, metrics);
        };
    }
    bool far = false;
    for (int beyond = 3 * margin; reach && !far && beyond <= 24 * margin; beyond *= 2) {
        const qsizetype past = reaching(beyond) + 1;
        if (past >= measured.size())
            break;
        far = reach(past) >= room + margin;
    }
    if (!far)
        return ShownLetters(text, question) < allLetters(text);
    if (cut.size() >= kMostKnown)
        cut.clear();
    cut.emplace(hash, true);
    return true;
}

std::size_t WindowTextWidth::questionLetters(const std::string& text) {
    TForm3& form = *window_->form;
    TRadioGroup& group = *form.RadioGroup2;
    form.SetQuestionText(text);
    const QString shown = WithoutAccessKeyMarks(group.Caption());
    // The group's right edge cuts the caption.
    const auto reach = [&](qsizetype count) {
        return group.CaptionCharacterRect(static_cast<int>(count - 1)).right();
    };
    const qsizetype most = std::min(shown.size(), kMostMeasured);
    const int room = group.width();
    const int margin = group.fontMetrics().height();
    const int start = group.CaptionCharacterRect(0).left();
    const QStringView measured = QStringView(shown).left(most);
    const QFontMetrics metrics = group.fontMetrics();
    const Edge edge = edgeOf(
        most, room, margin, unitsReaching(measured, room - start - margin - margin / 2, metrics),
        unitsReaching(measured, room - start + margin + margin / 2, metrics), reach);
    auto fits = [&](qsizetype count) {
        if (count <= edge.below)
            return true;
        if (count >= edge.beyond)
            return false;
        return reach(count) < room;
    };
    if (fits(most))
        return allLetters(text);
    return codePoints(shown, largestFitting(most, fits));
}

std::size_t WindowTextWidth::answerLetters(const std::string& text) {
    Window& window = *window_;
    TForm3& form = *window.form;
    TRadioGroup& group = *form.RadioGroup2;
    form.ClearAnswers();
    form.AddAnswer(text);
    const QString whole = group.ItemText(0);
    // A button is as wide as its mark and text, and cut at the column.
    auto buttonFits = [&](qsizetype count) {
        if (count == 0)
            return true;
        form.ClearAnswers();
        group.AppendItem(whole.left(count));
        return group.ItemRect(0).width() < window.column;
    };
    const qsizetype most = std::min(whole.size(), kMostMeasured);
    // How far a button reaches is asked of its text's advance, as the
    // group measures it, and of the button itself only at the cut.
    const QFontMetrics metrics = group.fontMetrics();
    const auto reach = [&](qsizetype count) {
        return window.mark + metrics.horizontalAdvance(WithoutAccessKeyMarks(whole.left(count)));
    };
    const int room = window.column;
    const int margin = metrics.height();
    const int textRoom = room - window.mark;
    const QStringView measured = QStringView(whole).left(most);
    const Edge edge =
        window.mark < 0
            ? Edge{0, 0}
            : edgeOf(most, room, margin,
                     unitsReaching(measured, textRoom - margin - margin / 2, metrics),
                     unitsReaching(measured, textRoom + margin + margin / 2, metrics), reach);
    auto fits = [&](qsizetype count) {
        if (window.mark < 0)
            return buttonFits(count);
        if (count <= edge.below)
            return true;
        if (count >= edge.beyond)
            return false;
        return reach(count) < room;
    };
    // Far from the edge a text is shown whole; near it the button says.
    const bool wholeFits = fits(most);
    if (wholeFits && whole.size() <= kMostMeasured && (most <= edge.below || buttonFits(most))) {
        form.ClearAnswers();
        return allLetters(text);
    }
    qsizetype kept = wholeFits ? most : largestFitting(most, fits);
    if (!buttonFits(kept))
        kept = largestFitting(most, buttonFits); // the button itself says otherwise
    form.ClearAnswers();
    const QString shown = WithoutAccessKeyMarks(whole.left(kept));
    return codePoints(shown, shown.size());
}
