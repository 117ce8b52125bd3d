// SPDX-License-Identifier: MIT
#include "statusbar.h"

#include "controlerror.h"
#include "twips.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace tk {

// Fills a status bar with framed labels and keeps the date and time ones current from one shared
// single-shot timer. AddPanel stores each label with its definition in mPanels, which the index
// lookups and updateClock read. Each timeout rewrites the clock labels and then measures a new
// wait, so delays do not add up; a locale change does the same at once. The time text uses the
// locale's short format, cut into fields and literals so that the seconds can be dropped.
StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent) {
    setSizeGripEnabled(false);
    mClock = new QTimer(this);
    mClock->setSingleShot(true);
    // Qt's coarse timers may be off by 5%, which on a wait of a minute is three seconds, early or
    // late.
    mClock->setTimerType(Qt::PreciseTimer);
    connect(mClock, &QTimer::timeout, this, [this] {
        updateClock();
        scheduleClock();
    });
}

void StatusBar::AddPanel(const PanelDef &def) {
    auto *label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumWidth(twips::toPixelsX(def.minWidth));
    label->setContentsMargins(2, 0, 2, 0);
    if (def.style == PanelStyle::Text)
        label->setText(def.text);
    if (def.autoSize == PanelAutoSize::Spring) {
        addWidget(label, 1);
    } else {
        // A fixed width replaces the minimum set above, so minWidth has no effect on these panels.
        if (def.autoSize == PanelAutoSize::None)
            label->setFixedWidth(twips::toPixelsX(def.width));
        addPermanentWidget(label, 0);
    }
    mPanels.append({def, label});
    // Runs after the append because updateClock only reaches labels in mPanels. Starting the timer
    // again replaces the pending wait.
    if (def.style != PanelStyle::Text) {
        updateClock();
        scheduleClock();
    }
}

// Indexes run from 1 to PanelCount(); zero, negative and larger ones throw ControlError.
QLabel *StatusBar::PanelWidget(int index) const {
    if (index < 1 || index > mPanels.size())
        throw ControlError(QStringLiteral("Index out of bounds: %1").arg(index));
    return mPanels.at(index - 1).label;
}

QString StatusBar::PanelText(int index) const {
    return PanelWidget(index)->text();
}

double StatusBar::Height() const {
    return twips::fromPixelsY(height());
}

QString StatusBar::dateText(const QDateTime &when, const QLocale &locale) {
    return locale.toString(when.date(), QLocale::ShortFormat);
}

QString StatusBar::timeText(const QDateTime &when, const QLocale &locale) {
    return locale.toString(when.time(), withoutSeconds(locale.timeFormat(QLocale::ShortFormat)));
}

namespace {

// One piece of a time format: a field (a run of one pattern letter, or "AP")
// or the literal text between two fields, kept as written (quotes included).
struct FormatPiece {
    bool field = false;
    QChar letter;
    QString text;
    bool hasLetters = false; // a literal that names a unit ("min", "s", a script's own)
};

// Joining the text of the pieces gives the format back unchanged, and two literals never stand
// side by side; withoutSeconds relies on both.
QList<FormatPiece> splitFormat(const QString &format) {
    static const QString patternLetters = QStringLiteral("hHmszaAt");
    QList<FormatPiece> pieces;
    auto literal = [&pieces]() -> FormatPiece & {
        if (pieces.isEmpty() || pieces.last().field)
            pieces.append(FormatPiece{});
        return pieces.last();
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted literal runs to the next lone quote; '' is a quote.
            qsizetype end = i + 1;
            while (end < format.size()) {
                if (format.at(end) == QLatin1Char('\'')) {
                    if (end + 1 < format.size() && format.at(end + 1) == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // Takes in the closing quote; with an unclosed one, end is already at the size and
            // stays there.
            end = std::min(end + 1, format.size());
            FormatPiece &piece = literal();
            const QString quoted = format.mid(i, end - i);
            piece.text += quoted;
            for (QChar q : quoted)
                piece.hasLetters = piece.hasLetters || q.isLetter();
            i = end;
        } else if (patternLetters.contains(c)) {
            qsizetype end = i + 1;
            // The marker is one letter with an optional p after it, not a run like "mm".
            if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
                if (end < format.size() && format.at(end).toLower() == QLatin1Char('p'))
                    ++end;
            } else {
                while (end < format.size() && format.at(end) == c)
                    ++end;
            }
            pieces.append(FormatPiece{true, c, format.mid(i, end - i), false});
            i = end;
        } else {
            FormatPiece &piece = literal();
            piece.text += c;
            piece.hasLetters = piece.hasLetters || c.isLetter();
            ++i;
        }
    }
    return pieces;
}

} // namespace

// With "h:mm:ss AP" the pieces are h, ":", mm, ":", ss, " ", AP; ss at 4 goes with the ":" at 3,
// which leaves "h:mm AP".
QString StatusBar::withoutSeconds(const QString &format) {
    QList<FormatPiece> pieces = splitFormat(format);
    for (qsizetype i = 0; i < pieces.size();) {
        // This reference points into the list, so it must not be read after the removals below.
        const FormatPiece &piece = pieces.at(i);
        if (!piece.field ||
            (piece.letter != QLatin1Char('s') && piece.letter != QLatin1Char('z'))) {
            ++i;
            continue;
        }
        // From index 2 on, a literal just before has a field before it; at index 1 it opens the
        // format and is kept.
        const bool fieldBefore = i >= 2 && pieces.at(i - 1).field == false;
        const bool literalAfter = i + 1 < pieces.size() && !pieces.at(i + 1).field;
        if (fieldBefore && !pieces.at(i - 1).hasLetters) {
            // "mm:ss", "mm.ss": the separator before the seconds goes with them.
            pieces.remove(i - 1, 2);
            --i;
        } else if (literalAfter && (pieces.at(i + 1).hasLetters || i == 0)) {
            // "ss 's'", "s초": the unit after them; seconds first: the separator after.
            pieces.remove(i, 2);
        } else {
            pieces.remove(i);
        }
        // Two literals that now touch are one.
        if (i > 0 && i < pieces.size() && !pieces.at(i - 1).field && !pieces.at(i).field) {
            pieces[i - 1].text += pieces.at(i).text;
            pieces[i - 1].hasLetters = pieces.at(i - 1).hasLetters || pieces.at(i).hasLetters;
            pieces.remove(i);
        }
    }
    QString result;
    for (const FormatPiece &piece : std::as_const(pieces))
        result += piece.text;
    // Dropping a unit can leave a space at the end: "H시 m분 s초" becomes "H시 m분 ".
    return result.trimmed();
}

// At 10:15:42.250 this gives 60000 - 42250 + 5 = 17755. The result runs from 6 to 60005, so the
// timer never gets a zero wait. Midnight starts a minute too, which covers the date.
int StatusBar::msUntilNextChange(const QDateTime &now) {
    const QTime t = now.time();
    // A few milliseconds late, so the new text is already current.
    return 60000 - (t.second() * 1000 + t.msec()) + 5;
}

void StatusBar::updateClock() {
    // One reading serves all panels, so date and time cannot disagree around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    for (const Panel &p : std::as_const(mPanels)) {
        if (p.def.style == PanelStyle::Date)
            p.label->setText(dateText(now, locale));
        else if (p.def.style == PanelStyle::Time)
            p.label->setText(timeText(now, locale));
    }
}

void StatusBar::scheduleClock() {
    mClock->start(msUntilNextChange(QDateTime::currentDateTime()));
}

bool StatusBar::event(QEvent *e) {
    if (e->type() == QEvent::LocaleChange) {
        updateClock();
        scheduleClock();
    }
    return QStatusBar::event(e);
}

} // namespace tk
