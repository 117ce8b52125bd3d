// SPDX-License-Identifier: MIT
#pragma once

#include "platform/export.h"

#include <QList>
#include <QStatusBar>

class QLabel;
class QTimer;

namespace tk {

enum class PanelStyle { Text, Date, Time };
enum class PanelAutoSize { None, Spring, Contents };

struct PanelDef {
    PanelStyle style = PanelStyle::Text;
    QString text;
    PanelAutoSize autoSize = PanelAutoSize::None;
    double width = 1440;    // twips
    double minWidth = 1440; // twips
};

// A status bar of inset panels, left to right. Date and time panels keep
// themselves current in the user's locale, waking only when their text changes.
class LUMIVAR_CORE_EXPORT StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    void AddPanel(const PanelDef &def);
    int PanelCount() const { return static_cast<int>(mPanels.size()); }
    // 1-based, as the panels are numbered.
    QString PanelText(int index) const;
    QLabel *PanelWidget(int index) const;

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    double Height() const;

    // The texts the clock panels show for a moment in a locale. The time is the
    // locale's short time in hours and minutes, as desktop clocks show it.
    static QString dateText(const QDateTime &when, const QLocale &locale);
    static QString timeText(const QDateTime &when, const QLocale &locale);
    // A time format with its seconds (and fractions of a second) taken out,
    // with the separator or unit that belongs to them; the order of the other
    // fields, their separators and the AM/PM marker stay as they are.
    static QString withoutSeconds(const QString &format);
    // Milliseconds from `now` until the clock panels' text next changes: the
    // start of the next minute.
    static int msUntilNextChange(const QDateTime &now);

protected:
    bool event(QEvent *e) override;

private:
    void updateClock();
    void scheduleClock();

    struct Panel {
        PanelDef def;
        QLabel *label = nullptr;
    };
    QList<Panel> mPanels;
    QTimer *mClock = nullptr;
};

} // namespace tk
