// SPDX-License-Identifier: MIT
// Qt's own texts in the user's language (the catalogues of
// qt6-translations-l10n), and the program's own from its catalogues: complete,
// found where the program looks, the designed texts in C and English.
#include "tst_mainwindow_fixture.h"

#include "about/frmabout.h"
#include "app/translations.h"
#include "direction.h"
#include "modalhelper.h"
#include "toolkit/accessibility.h"
#include "toolkit/toolbar.h"
#include "toolkit/views.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <map>

namespace {

// Removes '&' wherever it stands, so "&Open" gives "Open" and "開く(&O)" gives "開く(O)", the form the
// Japanese row below expects. The text is taken by value because remove() edits it in place.
QString withoutAccelerator(QString text) {
    return text.remove(QLatin1Char('&'));
}

// Builds a short-lived QtTranslations just to ask how many files it found; it is gone again when
// the statement ends, before a test makes its own. The pointer has to stay valid for the call:
// callers pass the data of a temporary byte array, which lives until the end of their whole
// condition.
bool haveCatalogue(const char *language) {
    return QtTranslations(QLocale(QLatin1StringView(language))).files().size() > 0;
}

// Every text a window shows of its own: captions, labels, buttons, menu and
// toolbar items, tips and accessible names.
QStringList ownTexts(const QWidget *window) {
    // The window's title comes first, without a name prefix, since findChildren() below returns
    // the window's descendants and not the window itself.
    QStringList texts{window->windowTitle()};
    // findChildren() walks the object tree in its own order, so two windows built the same way
    // give lists that can be compared position by position.
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // The object name goes in front of the text so that a failed comparison tells which widget
        // the differing text belongs to.
        const QString name = w->objectName() + QLatin1Char(':');
        // Tips and accessible names are added even when empty. A text that appears in one run
        // alone then shows up as a changed entry and does not shift the entries after it.
        texts << name + w->toolTip() << name + w->statusTip() << name + w->accessibleName();
        if (auto *label = qobject_cast<const QLabel *>(w))
            texts << name + label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << name + button->text();
        if (auto *menu = qobject_cast<const QMenu *>(w))
            texts << name + menu->title();
    }
    // Actions are not widgets, so the loop above does not meet them; menu items and toolbar
    // buttons are read here.
    for (const QAction *a : window->findChildren<QAction *>())
        texts << a->objectName() + QLatin1Char(':') + a->text() << a->toolTip() << a->statusTip();
    return texts;
}

// The catalogues the program ships, by language.
constexpr const char *kLanguages[] = {"de", "fr", "es", "ja", "ar", "he"};

// The access key of a menu or button text: the character after a single
// '&', folded to lower case; nothing when it has none.
QString accessKey(const QString &text) {
    // Stops one character before the end: an '&' in last place has nothing after it and so names
    // no key. This also keeps at(i + 1) in range, and an empty text skips the loop.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        // "&&" stands for a literal ampersand, so both characters are passed over. In "A && &B"
        // the pair at 2 and 3 is skipped, the '&' at 5 is found and the result is "b".
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        // Folding the case makes "&T" and "Cu&t" count as the same key, since pressing Alt with
        // the letter does not tell them apart.
        return text.mid(i + 1, 1).toLower();
    }
    return {};
}

// Every visible item of the main window's menus, by menu: the menu bar's own
// titles first, then each menu's items.
QList<QPair<QString, QList<QAction *>>> menus(const frmMain *w) {
    // The window must have a menu bar; the pointer is used without a test.
    const QMenuBar *bar = w->findChild<QMenuBar *>();
    QList<QPair<QString, QList<QAction *>>> out{{QStringLiteral("menu bar"), bar->actions()}};
    // A title without a menu gets no list of its own. The menus are entered under their object
    // names, by which textsReadInTheirOwnDirection() finds the QMenu again.
    for (QAction *title : bar->actions()) {
        if (QMenu *menu = title->menu())
            out.append({menu->objectName(), menu->actions()});
    }
    // The bindings are references, so the filter changes the lists inside `out`. It runs last,
    // over the bar's titles as well as the menus' items.
    for (auto &[name, actions] : out)
        actions.removeIf([](const QAction *a) { return a->isSeparator() || !a->isVisible(); });
    return out;
}

// Counts the entries of a catalogue whose translation is marked as not done
// (unfinished) or whose source text the program no longer has (obsolete,
// vanished), with the first of each kind.
QStringList undoneEntries(const QString &path) {
    // A file that can't be opened is reported as an entry of the result. The callers ask just
    // whether the list is empty, so a missing catalogue fails the test and does not pass as
    // complete.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read %1").arg(path)};
    QXmlStreamReader xml(&file);
    QStringList undone;
    QString context, source;
    // atEnd() is also true once the reader has met an error, so a broken file ends the loop early;
    // the hasError() check after it tells this from a real end.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The context's name and the source come before the translation in a catalogue, so both
        // variables already belong to the entry when its translation is reached.
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attribute has to be read before readElementText(), which moves the reader on to
            // the end of the element, where the attributes are gone.
            const QString type = xml.attributes().value(QLatin1StringView("type")).toString();
            const QString text = xml.readElementText();
            // A finished entry has no type attribute and some text. An entry with type
            // "unfinished" is reported under that word even when it has text; one with no type and
            // no text is reported as "empty".
            if (!type.isEmpty() || text.isEmpty())
                undone << QStringLiteral("%1 \"%2\": %3")
                              .arg(context, source,
                                   type.isEmpty() ? QStringLiteral("empty") : type);
        }
    }
    // Also covers a translation with elements inside it, such as plural forms: readElementText()
    // takes these as an error by default, and the message joins the list.
    if (xml.hasError())
        undone << xml.errorString();
    return undone;
}

// Whether a text holds a mark of direction, which only its drawing may.
bool hasMarks(const QString &text) {
    // U+200E is the left-to-right mark and U+200F the right-to-left mark. Other characters that
    // steer direction are not looked for.
    return text.contains(QChar(0x200E)) || text.contains(QChar(0x200F));
}

// Records the texts the style is asked to draw on menu items and push
// buttons, with the direction of the line each is laid out in.
class DrawnTexts : public QProxyStyle {
public:
    // Passing the style's name makes QProxyStyle create a new base style of that kind. Given the
    // application's style object itself, the proxy would take ownership of it and delete it along
    // with itself.
    DrawnTexts()
        : QProxyStyle(QApplication::style()->name()) {}
    // Notes the text and then hands the call on unchanged, so the widgets look as they would
    // without the recorder.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        // A menu item's option holds the caption and the shortcut separated by a tab:
        // "&Open...\tCtrl+O" is recorded as "&Open...". Items with no text, such as separators,
        // are left out so that the count matches the visible actions.
        if (element == CE_MenuItem) {
            const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            if (item && !item->text.isEmpty())
                drawn.append({item->text.section(QLatin1Char('\t'), 0, 0), item->direction});
        } else if (element == CE_PushButtonLabel) {
            // Unlike menu items, a button is recorded even with an empty text. The option carries
            // the text as it is about to be drawn, which may differ from button->text() by marks.
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
                drawn.append({button->text, button->direction});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl() is const. The list keeps growing over all the widgets that use
    // this style, in the order they are painted, and nothing clears it.
    mutable QList<QPair<QString, Qt::LayoutDirection>> drawn;
};

// Whether `text`, laid out in a line of `direction` as a style lays it out,
// shows its first character and its last in `reads` order: left to right,
// the first on the left. Marks and access-key ampersands are not shown.
bool readsIn(QString text, Qt::LayoutDirection direction, Qt::LayoutDirection reads) {
    // QTextLayout would lay the ampersand out as an ordinary character, and in "&Open..." it would
    // be taken for the first one.
    text.remove(QLatin1Char('&'));
    const auto shown = [](QChar c) {
        return c != QChar(0x200E) && c != QChar(0x200F);
    };
    // For an empty text `last` is -1 and for a single character both are 0. Either way neither
    // loop runs and the answer is true, as there is no order to judge.
    qsizetype first = 0, last = text.size() - 1;
    // Marks are skipped just to choose the two characters to compare. They stay in the text,
    // because they decide where the layout puts its neighbours.
    while (first < last && !shown(text.at(first)))
        ++first;
    while (last > first && !shown(text.at(last)))
        --last;
    if (first >= last)
        return true;
    // The font matters little here: the check asks which character stands further left, not how
    // far.
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    // Sets the base direction of the line. With no marks, "Open..." in a right-to-left line comes
    // out as "...Open": the last dot lies left of the O, so the text does not read left to right.
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than a menu or button text, so the text stays on this one line; just one line is
    // created, and a wrapped rest would have no positions.
    line.setLineWidth(10000);
    layout.endLayout();
    // The middle of each character's cell, whichever way its run goes.
    const auto middle = [&](qsizetype at) {
        // In a right-to-left run cursorToX(at) is the cell's right edge and cursorToX(at + 1) its
        // left one. Their mean is the middle in both kinds of run, so characters of mixed runs can
        // be compared.
        return (line.cursorToX(int(at)) + line.cursorToX(int(at + 1))) / 2;
    };
    // Comparing the two truth values serves both cases: for left to right the first character must
    // lie left of the last, for right to left it must not.
    return (middle(first) < middle(last)) == (reads == Qt::LeftToRight);
}

// The columns of a label's drawing between its edges and its ink, left and
// right.
QPair<int, int> inkMargins(QLabel *label) {
    // Grabbing renders the label into an image, so the margins are measured on what is really
    // drawn, with alignment and marks at work.
    const QImage image = label->grab().toImage();
    // Text and background are reduced to grey values, so one number per pixel is enough to tell
    // them apart. The label's palette must give the two different greys, or no useful threshold
    // results.
    const int ink = qGray(label->palette().color(QPalette::WindowText).rgb());
    const int ground = qGray(label->palette().color(QPalette::Window).rgb());
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // A pixel counts as ink when it is more than half the contrast away from the
            // background. With black (0) on white (255) the threshold is 127, so greys up to 127
            // count and the pale rims of smoothed letters do not.
            if (std::abs(qGray(image.pixel(x, y)) - ground) > std::abs(ink - ground) / 2) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // With a width of 100 and ink in columns 3 to 60 the result is {3, 39}. Without any ink `left`
    // is still the width and `right` still -1, which gives {width, width}.
    return {left, image.width() - 1 - right};
}

} // namespace

// Qt Test runs each test function once per row of the _data function of the same name, with init()
// before and cleanup() after. The translations are local objects of the test functions, so a row's
// catalogues are gone before cleanup() closes the windows, and the next row starts without them.
class TranslationsTest : public MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { clearStore(); }
    // Runs after a failed check too. QVERIFY and QCOMPARE leave the test function at once, so
    // closing the windows at the end of the tests themselves would be skipped.
    void cleanup() { closeWindows(); }
    void openDialogFollowsLanguage_data();
    void openDialogFollowsLanguage();
    void messageBoxFollowsLanguage_data();
    void messageBoxFollowsLanguage();
    void ownTextsStay_data();
    void ownTextsStay();
    void catalogueFoundBesideExecutable_data();
    void catalogueFoundBesideExecutable();
    void catalogueComplete_data();
    void catalogueComplete();
    void programCatalogueGivesTheDirection_data();
    void programCatalogueGivesTheDirection();
    void menuBarFollowsLanguage_data();
    void menuBarFollowsLanguage();
    void accessKeysUniqueShortcutsKept_data();
    void accessKeysUniqueShortcutsKept();
    void aboutBoxFollowsLanguage_data();
    void aboutBoxFollowsLanguage();
    void textsReadInTheirOwnDirection_data();
    void textsReadInTheirOwnDirection();
    void desktopFilesFollowLanguage_data();
    void desktopFilesFollowLanguage();
    void desktopFilesValid_data();
    void desktopFilesValid();
};

// The values of a row must follow the order of the columns, while QFETCH finds them by name and
// type. The button texts are written without '&', as withoutAccelerator() returns them.
void TranslationsTest::openDialogFollowsLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("lookIn");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<Qt::LayoutDirection>("direction");

    QTest::newRow("de_DE") << "de_DE"
                           << "Suchen in:"
                           << "Öffnen"
                           << "Abbrechen" << Qt::LeftToRight;
    QTest::newRow("C") << "C"
                       << "Look in:"
                       << "Open"
                       << "Cancel" << Qt::LeftToRight;
    // The "(O)" is what remains of the access key "(&O)" that Qt's Japanese text adds after the
    // word.
    QTest::newRow("ja_JP") << "ja_JP"
                           << "アドレス:"
                           << "開く(O)"
                           << "キャンセル" << Qt::LeftToRight;
    // Qt's catalogue of a right-to-left language turns the windows round.
    QTest::newRow("ar_EG") << "ar_EG"
                           << "اعثر في:"
                           << "افتح"
                           << "ألغِ" << Qt::RightToLeft;
    QTest::newRow("he_IL") << "he_IL"
                           << "חפש בתוך:"
                           << "פתח"
                           << "ביטול" << Qt::RightToLeft;
}

// File > Open shows Qt's Open dialog: its label and buttons are Qt's texts.
void TranslationsTest::openDialogFollowsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, lookIn);
    QFETCH(QString, open);
    QFETCH(QString, cancel);
    QFETCH(Qt::LayoutDirection, direction);
    // The C locale shows the texts built into Qt, so its row runs without any installed catalogue;
    // the others are skipped where Qt has none for their language.
    if (locale != QLatin1String("C") && !haveCatalogue(locale.toLatin1().constData()))
        QSKIP("Qt's translations are not installed (scripts/deps.sh test installs them)");

    // Has to exist before the window and the dialog are made, and stays in use until the function
    // returns. The direction is checked straight away, before any window is there.
    const QtTranslations translations{QLocale(locale)};
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    // Written with this-> because the local string `open` hides the fixture's method of the same
    // name.
    frmMain *w = this->open();
    QString seenLookIn;
    QStringList seenButtons;
    // The callback has to be in place before trigger(), which brings up the dialog. It fills local
    // variables by reference, and they are read as soon as trigger() returns, so the dialog must
    // be finished by then.
    lumivar::test::onNextModal([&](QWidget *box) {
        auto *dialog = qobject_cast<QFileDialog *>(box);
        // Inside the lambda a failed QVERIFY leaves the lambda alone. The strings then stay empty
        // and the comparisons after trigger() fail as well.
        QVERIFY(dialog);
        // "lookInLabel" is the object name within Qt's own widget dialog. A platform's native
        // dialog has no such child, and the text would stay empty.
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lookInLabel")))
            seenLookIn = label->text();
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            for (QAbstractButton *b : buttons->buttons())
                seenButtons << withoutAccelerator(b->text());
        // Closes the dialog without choosing a file, so the command ends with nothing to open.
        dialog->reject();
    });
    w->mnuFileOpen->trigger();
    QCOMPARE(seenLookIn, lookIn);
    // The order of the buttons depends on the platform's style, so the test looks for the text
    // anywhere in the list and prints the whole list when it is missing.
    QVERIFY2(seenButtons.contains(open), qPrintable(seenButtons.join(QLatin1Char('|'))));
    QVERIFY2(seenButtons.contains(cancel), qPrintable(seenButtons.join(QLatin1Char('|'))));
}

void TranslationsTest::messageBoxFollowsLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("ok");
    QTest::newRow("C") << "C"
                       << "OK";
    QTest::newRow("ar_EG") << "ar_EG"
                           << "حسنًا";
    QTest::newRow("he_IL") << "he_IL"
                           << "אישור";
}

// The placeholder commands' message boxes: the program's text, Qt's OK button.
void TranslationsTest::messageBoxFollowsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, ok);
    if (locale != QLatin1String("C") && !haveCatalogue(locale.toLatin1().constData()))
        QSKIP("Qt's translations are not installed (scripts/deps.sh test installs them)");

    // Just Qt's catalogues are loaded here, not the program's.
    const QtTranslations translations{QLocale(locale)};
    frmMain *w = open();
    QString seenText, seenButton;
    lumivar::test::onNextModal([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        QVERIFY(message);
        seenText = message->text();
        // A box without an OK button leaves `seenButton` empty, which fails the comparison below.
        // The click is what closes the box and lets trigger() return.
        if (QAbstractButton *button = message->button(QMessageBox::Ok)) {
            seenButton = withoutAccelerator(button->text());
            button->click();
        }
    });
    w->mnuEditCut->trigger();
    QCOMPARE(seenButton, ok);
    // With no program catalogue in use the message stays English in the Arabic and Hebrew rows
    // too, which is why "Cut" can be expected in all of them.
    QVERIFY2(seenText.contains(QLatin1String("Cut")), qPrintable(seenText));
}

void TranslationsTest::ownTextsStay_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("ar_EG") << "ar_EG";
    QTest::newRow("he_IL") << "he_IL";
}

// With Qt's catalogues in use, the main window and the About box show every
// text of their own as without them: nothing of ours is looked up in Qt's.
void TranslationsTest::ownTextsStay() {
    QFETCH(QString, locale);
    if (!haveCatalogue(locale.toLatin1().constData()))
        QSKIP("Qt's translations are not installed (scripts/deps.sh test installs them)");

    // Builds both windows, reads them and takes them down again, so that the second call makes new
    // ones under the catalogues. Reusing the first windows would compare texts that were set
    // before Qt's catalogues came in.
    const auto texts = [this] {
        frmMain *w = open(false);
        auto about = std::make_unique<frmAbout>();
        const QStringList all = ownTexts(w) + ownTexts(about.get());
        about.reset();
        closeWindows();
        return all;
    };
    // The order matters: the English texts are collected before the translations object exists,
    // the others while it does.
    const QStringList english = texts();
    const QtTranslations translations{QLocale(locale)};
    // The lists are compared by position and length, so a text that is added, lost or moved fails
    // the test as well as a changed one.
    QCOMPARE(texts(), english);
}

// An empty file name means that no catalogue is loaded. "de_AT" expects the German file, as a
// catalogue is kept per language and not per country, while "pt_BR" has none to fall back on.
void TranslationsTest::catalogueFoundBesideExecutable_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file");
    QTest::newRow("C") << "C" << QString();
    QTest::newRow("en_US") << "en_US" << QString();
    QTest::newRow("en_GB") << "en_GB" << QString();
    QTest::newRow("pt_BR, no catalogue") << "pt_BR" << QString();
    QTest::newRow("de_DE") << "de_DE"
                           << "lumivar_de.qm";
    QTest::newRow("de_AT, the language's") << "de_AT"
                                           << "lumivar_de.qm";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "lumivar_fr.qm";
    QTest::newRow("es_ES") << "es_ES"
                           << "lumivar_es.qm";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "lumivar_ja.qm";
    QTest::newRow("ar_EG") << "ar_EG"
                           << "lumivar_ar.qm";
    QTest::newRow("he_IL") << "he_IL"
                           << "lumivar_he.qm";
}

// The program looks beside its executable, at the path the build lays the
// catalogues out at; C and English load nothing.
void TranslationsTest::catalogueFoundBesideExecutable() {
    QFETCH(QString, locale);
    QFETCH(QString, file);
    // The directory is worked out from that of the executable, as the test is about this very
    // step. The other tests pass the catalogues' directory directly, and the second comparison
    // below makes sure both lead to the same place.
    const ProgramTranslations translations(
        QLocale(locale), translationsDirectoryBeside(QStringLiteral(LUMIVAR_EXECUTABLE_DIR)));
    // For an empty path QFileInfo returns an empty file name, so the rows that load nothing
    // compare two empty strings.
    QCOMPARE(QFileInfo(translations.file()).fileName(), file);
    if (!file.isEmpty())
        QCOMPARE(QFileInfo(translations.file()).absolutePath(),
                 QDir(QStringLiteral(LUMIVAR_TRANSLATIONS_DIR)).absolutePath());
}

void TranslationsTest::programCatalogueGivesTheDirection_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("C") << "C" << Qt::LeftToRight;
    QTest::newRow("de_DE") << "de_DE" << Qt::LeftToRight;
    QTest::newRow("ja_JP") << "ja_JP" << Qt::LeftToRight;
    QTest::newRow("ar_EG") << "ar_EG" << Qt::RightToLeft;
    QTest::newRow("he_IL") << "he_IL" << Qt::RightToLeft;
}

// Without Qt's own catalogue for the language (a machine without
// qt6-translations-l10n), the program's catalogue alone sets the windows'
// direction.
void TranslationsTest::programCatalogueGivesTheDirection() {
    QFETCH(QString, locale);
    QFETCH(Qt::LayoutDirection, direction);
    // Takes back a direction that was set explicitly before. With the automatic setting Qt derives
    // the direction from the installed translators, which is what this test observes.
    QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
    {
        // The inner block ends the life of the translations before the last check, which expects
        // the direction to fall back to left to right.
        const ProgramTranslations translations{QLocale(locale),
                                               QStringLiteral(LUMIVAR_TRANSLATIONS_DIR)};
        // Compares two truth values: the file must be missing for C and present for the other
        // rows. A catalogue that was not found is noticed here, even for German, whose direction
        // would be right without it.
        QCOMPARE(translations.file().isEmpty(), locale == QLatin1String("C"));
        // Retries while events are processed, so a change of direction that arrives through the
        // event loop is still seen.
        QTRY_COMPARE(QGuiApplication::layoutDirection(), direction);
    }
    QTRY_COMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// Here and in the two other tests that use kLanguages, a language added to that list gets its row
// by itself, but also needs its catalogue and its texts in the desktop files.
void TranslationsTest::catalogueComplete_data() {
    QTest::addColumn<QString>("language");
    for (const char *language : kLanguages)
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Each catalogue, brought up to date with the sources as lupdate does it, has
// no entry left to do: none unfinished, none whose text the sources lost.
// Access keys and placeholders survive the translation.
void TranslationsTest::catalogueComplete() {
    QFETCH(QString, language);
    const QString name = QStringLiteral("lumivar_%1.ts").arg(language);
    const QString committed = QStringLiteral(LUMIVAR_TS_DIR "/") + name;
    // The first pass looks at the catalogue as it lies in the source tree, so entries marked there
    // are reported before lupdate is run at all.
    QStringList undone = undoneEntries(committed);
    QVERIFY2(undone.isEmpty(), qPrintable(undone.join(QLatin1Char('\n'))));

    // lupdate rewrites the catalogue it is given. It works on a copy in a temporary directory,
    // which is removed with `dir`, so the test leaves the source tree as it was.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString updated = dir.filePath(name);
    QVERIFY(QFile::copy(committed, updated));
    // QFile::copy() takes over the permissions, and from a read-only source tree lupdate would get
    // a copy it can't write.
    QFile::setPermissions(updated, QFile::ReadOwner | QFile::WriteOwner);
    QStringList arguments;
    // lupdate knows just the texts in these folders. When translated code moves to a folder not
    // listed here, its entries are marked as vanished and the test fails, so a new source folder
    // belongs on this list.
    for (const char *folder :
         {"app", "about", "browser", "mainwindow", "run", "toolkit", "platform"})
        arguments << QStringLiteral(LUMIVAR_SOURCE_DIR "/") + QLatin1String(folder);
    // "-ts" tells lupdate that what follows is a catalogue to update, so it comes after the source
    // folders. "-locations none" keeps line numbers out of the copy.
    arguments << QStringLiteral("-extensions") << QStringLiteral("cpp,h")
              << QStringLiteral("-locations") << QStringLiteral("none") << QStringLiteral("-ts")
              << updated;
    QProcess lupdate;
    // Error output is joined to the normal output, so that the failure message below shows what
    // lupdate complained about.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(LUMIVAR_LUPDATE), arguments);
    // False when the program could not be started, and also when it has not ended after two
    // minutes.
    QVERIFY(lupdate.waitForFinished(120000));
    // The exit code means something just after a normal exit, so the status is asked first.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());
    // The second pass finds what the update changed: a text new in the sources comes in as
    // unfinished, and one they no longer have is marked as vanished.
    undone = undoneEntries(updated);
    QVERIFY2(undone.isEmpty(), qPrintable(undone.join(QLatin1Char('\n'))));

    // Placeholders and access keys, entry by entry.
    QFile file(committed);
    // The file of the source tree is read again, not the copy. Both passes above have shown by now
    // that its entries have translations and are up to date.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    QStringList faults;
    // Matches a percent sign and one digit, so "%12" is found as "%1" in the source and in the
    // translation alike. Being static, it can be used in the lambda without a capture and is
    // compiled once.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const auto placeholders = [](const QString &text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        // Sorted because a translation may change the order: "%2 in %1" and "%1: %2" both give
        // "%1", "%2". The number of times each occurs still has to match.
        found.sort();
        return found;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QString text = xml.readElementText();
            if (placeholders(text) != placeholders(source))
                faults << QStringLiteral("\"%1\" keeps not the placeholders of \"%2\"")
                              .arg(text, source);
            // The letters may differ, as with "&Open..." and "&Öffnen...". What must agree is
            // whether there is a key at all and how many ampersands there are, so neither a second
            // key nor a lost "&&" goes unnoticed.
            if (accessKey(source).isEmpty() != accessKey(text).isEmpty() ||
                text.count(QLatin1Char('&')) != source.count(QLatin1Char('&')))
                faults << QStringLiteral("\"%1\" has not the one access key of \"%2\"")
                              .arg(text, source);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::menuBarFollowsLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("about");
    QTest::addColumn<QString>("treeTitle");
    QTest::addColumn<QString>("cutTip");
    QTest::addColumn<QString>("placeholder");

    // Shared by the C and en_US rows, which must show the same texts because English has no
    // catalogue.
    const QStringList english{"&File", "&Edit", "&View", "&Help"};
    const QString englishMessage = QStringLiteral("Add 'mnuFileFind_Click' code.");
    // The space after "&About" and the one before "TreeView:" belong to the texts. They are
    // compared as they stand, and the translations in the rows below keep them.
    QTest::newRow("C") << "C" << english << "&Open..."
                       << "Cu&t"
                       << "&About "
                       << " TreeView:"
                       << "Cut" << englishMessage;
    QTest::newRow("en_US") << "en_US" << english << "&Open..."
                           << "Cu&t"
                           << "&About "
                           << " TreeView:"
                           << "Cut" << englishMessage;
    QTest::newRow("de_DE") << "de_DE" << QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"}
                           << "&Öffnen..."
                           << "Aus&schneiden"
                           << "&Über "
                           << " Baumansicht:"
                           << "Ausschneiden"
                           << "Code für „mnuFileFind_Click“ hinzufügen.";
    QTest::newRow("fr_FR") << "fr_FR" << QStringList{"&Fichier", "&Édition", "&Affichage", "Ai&de"}
                           << "&Ouvrir…"
                           << "&Couper"
                           << "À pro&pos "
                           << " Arborescence :"
                           << "Couper"
                           << "Ajouter le code de « mnuFileFind_Click ».";
    QTest::newRow("es_ES") << "es_ES" << QStringList{"&Archivo", "&Editar", "&Ver", "A&yuda"}
                           << "&Abrir…"
                           << "Cor&tar"
                           << "Acerca &de "
                           << " Vista de árbol:"
                           << "Cortar"
                           << "Agregar el código de «mnuFileFind_Click».";
    // Japanese has no Latin letter of its own to underline, so the English key follows the word in
    // brackets: "ファイル(&F)" is opened with F like "&File".
    QTest::newRow("ja_JP") << "ja_JP"
                           << QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"}
                           << "開く(&O)..."
                           << "切り取り(&T)"
                           << "バージョン情報(&A) "
                           << " ツリービュー:"
                           << "切り取り"
                           << "「mnuFileFind_Click」のコードを追加してください。";
    QTest::newRow("ar_EG") << "ar_EG" << QStringList{"&ملف", "&تحرير", "&عرض", "م&ساعدة"}
                           << "&فتح..."
                           << "&قص"
                           << "&حول "
                           << " عرض الشجرة:"
                           << "قص"
                           << "أضف شيفرة «mnuFileFind_Click».";
    QTest::newRow("he_IL") << "he_IL" << QStringList{"&קובץ", "ע&ריכה", "&תצוגה", "&עזרה"}
                           << "&פתיחה..."
                           << "&גזירה"
                           << "&אודות "
                           << " תצוגת עץ:"
                           << "גזירה"
                           << "יש להוסיף קוד עבור \"mnuFileFind_Click\".";
}

// The menu bar, a menu item, a pane title, a toolbar tip and a placeholder
// command's message in each catalogue; the command's name stays as it is.
void TranslationsTest::menuBarFollowsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QStringList, titles);
    QFETCH(QString, open);
    QFETCH(QString, cut);
    QFETCH(QString, about);
    QFETCH(QString, treeTitle);
    QFETCH(QString, cutTip);
    QFETCH(QString, placeholder);

    // Comes before the window, so that the window is built with the catalogue in use, and lasts
    // until the function returns.
    const ProgramTranslations translations{QLocale(locale),
                                           QStringLiteral(LUMIVAR_TRANSLATIONS_DIR)};
    // The local string `open` hides the fixture's method, hence this->.
    frmMain *w = this->open();
    QStringList seenTitles;
    for (const QAction *title : w->findChild<QMenuBar *>()->actions())
        seenTitles << title->text();
    // Compares the whole list, so the number and the order of the menus have to be right too.
    QCOMPARE(seenTitles, titles);
    QCOMPARE(w->mnuFileOpen->text(), open);
    QCOMPARE(w->mnuEditCut->text(), cut);
    QCOMPARE(w->mnuHelpAbout->text(), about);
    QCOMPARE(w->lblTitle[0]->text(), treeTitle);
    // The expected name is made from the translated title by the same function the toolkit offers,
    // so this checks that the tree is named after its own title in this language, not how the name
    // is formed.
    QCOMPARE(w->tvTreeView->accessibleName(), tk::LabelName(treeTitle));
    QCOMPARE(w->windowTitle(), QStringLiteral("Lumivar"));
    // The button is looked up by the key "Cut", which is the same in all rows; just its tip is
    // translated.
    const QAction *cutButton = w->tbToolBar->Buttons(QStringLiteral("Cut"));
    QCOMPARE(cutButton->toolTip(), cutTip);

    QString seen, caption;
    // Registered before the command is triggered. The click on OK ends the box, and the two
    // strings are compared once trigger() has returned.
    lumivar::test::onNextModal([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        QVERIFY(message);
        seen = message->text();
        caption = message->windowTitle();
        message->button(QMessageBox::Ok)->click();
    });
    w->mnuFileFind->trigger();
    QCOMPARE(seen, placeholder);
    QCOMPARE(caption, QStringLiteral("Lumivar"));
}

void TranslationsTest::accessKeysUniqueShortcutsKept_data() {
    QTest::addColumn<QString>("locale");
    for (const char *language : kLanguages)
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Within each menu, and within the About box, no two items share an access
// key, and every item that has one in English has one; the shortcuts are the
// English ones.
void TranslationsTest::accessKeysUniqueShortcutsKept() {
    QFETCH(QString, locale);
    // Keyed by the object name, since the captions change with the language and could not be
    // matched between the two runs.
    std::map<QString, QKeySequence> englishShortcuts;
    // This first pass must be over before the catalogue is loaded. It copies the key sequences, so
    // nothing in the map refers to the window when that is closed.
    for (const auto &[menu, actions] : menus(open(false))) {
        for (const QAction *a : actions)
            englishShortcuts[a->objectName()] = a->shortcut();
    }
    closeWindows();

    const ProgramTranslations translations{QLocale(locale),
                                           QStringLiteral(LUMIVAR_TRANSLATIONS_DIR)};
    // Without this check a catalogue that was not found would leave English compared with English,
    // and the test would pass without having looked at a translation.
    QVERIFY(!translations.file().isEmpty());
    QStringList faults;
    std::map<QString, QKeySequence> shortcuts;
    for (const auto &[menu, actions] : menus(open(false))) {
        // Begun anew for each menu, since the same letter may serve in two menus. The titles of
        // the menu bar form one such group of their own.
        std::map<QString, QString> taken;
        for (const QAction *a : actions) {
            shortcuts[a->objectName()] = a->shortcut();
            const QString key = accessKey(a->text());
            // A visible menu item without a key is a fault in itself, whatever the English item
            // has. The `continue` keeps the empty key out of the map, where two of them would look
            // like a clash.
            if (key.isEmpty()) {
                faults << QStringLiteral("%1: \"%2\" has no access key").arg(menu, a->text());
                continue;
            }
            // On a clash the later text then replaces the earlier one, so a third item with the
            // same key is reported against the second.
            if (const auto it = taken.find(key); it != taken.end())
                faults << QStringLiteral("%1: \"%2\" and \"%3\" share %4")
                              .arg(menu, it->second, a->text(), key);
            taken[key] = a->text();
        }
    }
    // Comparing the maps also shows an item that is visible in one language and missing in the
    // other.
    QCOMPARE(shortcuts, englishShortcuts);

    frmAbout box;
    std::map<QString, QString> taken;
    for (const QPushButton *button : box.findChildren<QPushButton *>()) {
        const QString key = accessKey(button->text());
        // Buttons may do without an access key, as "OK" does, so here a missing one is passed over
        // and not reported as in the menus.
        if (key.isEmpty())
            continue;
        if (taken.count(key))
            faults << QStringLiteral("About box: \"%1\" and \"%2\" share %3")
                          .arg(taken[key], button->text(), key);
        taken[key] = button->text();
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::aboutBoxFollowsLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("sysInfo");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("disclaimer");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("unavailable");
    QTest::addColumn<QString>("icon");

    // The version number is part of the expected texts, so when the label shows a new version the
    // rows have to follow.
    QTest::newRow("C") << "C"
                       << "About Lumivar"
                       << "OK"
                       << "&System Info..."
                       << "App Description"
                       << "Warning: ..."
                       << "Version 1.0.0"
                       << "System Information Is Unavailable At This Time"
                       << "Application icon";
    QTest::newRow("en_US") << "en_US"
                           << "About Lumivar"
                           << "OK"
                           << "&System Info..."
                           << "App Description"
                           << "Warning: ..."
                           << "Version 1.0.0"
                           << "System Information Is Unavailable At This Time"
                           << "Application icon";
    QTest::newRow("de_DE") << "de_DE"
                           << "Über Lumivar"
                           << "OK"
                           << "&Systeminfo..."
                           << "Programmbeschreibung"
                           << "Warnung: ..."
                           << "Version 1.0.0"
                           << "Systeminformationen sind zurzeit nicht verfügbar"
                           << "Programmsymbol";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "À propos de Lumivar"
                           << "OK"
                           << "&Informations système…"
                           << "Description de l'application"
                           << "Avertissement : …"
                           << "Version 1.0.0"
                           << "Les informations système ne sont pas disponibles pour le moment"
                           << "Icône de l'application";
    QTest::newRow("es_ES") << "es_ES"
                           << "Acerca de Lumivar"
                           << "Aceptar"
                           << "Información del &sistema…"
                           << "Descripción de la aplicación"
                           << "Advertencia: …"
                           << "Versión 1.0.0"
                           << "La información del sistema no está disponible en este momento"
                           << "Icono de la aplicación";
    QTest::newRow("ja_JP") << "ja_JP"
                           << "Lumivar のバージョン情報"
                           << "OK"
                           << "システム情報(&S)..."
                           << "アプリケーションの説明"
                           << "警告: ..."
                           << "バージョン 1.0.0"
                           << "現在、システム情報は利用できません"
                           << "アプリケーションアイコン";
    QTest::newRow("ar_EG") << "ar_EG"
                           << "حول Lumivar"
                           << "حسنًا"
                           << "معلومات ال&نظام..."
                           << "وصف التطبيق"
                           << "تحذير: ..."
                           << "الإصدار 1.0.0"
                           << "معلومات النظام غير متوفرة في الوقت الحالي"
                           << "أيقونة التطبيق";
    QTest::newRow("he_IL") << "he_IL"
                           << "אודות Lumivar"
                           << "אישור"
                           << "&מידע מערכת..."
                           << "תיאור היישום"
                           << "אזהרה: ..."
                           << "גרסה 1.0.0"
                           << "מידע המערכת אינו זמין כעת"
                           << "סמל היישום";
}

// The About box in each catalogue; the program's title stays "Lumivar". The
// box's unavailable message is shown with no tool to start.
void TranslationsTest::aboutBoxFollowsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, caption);
    QFETCH(QString, ok);
    QFETCH(QString, sysInfo);
    QFETCH(QString, description);
    QFETCH(QString, disclaimer);
    QFETCH(QString, version);
    QFETCH(QString, unavailable);
    QFETCH(QString, icon);

    const ProgramTranslations translations{QLocale(locale),
                                           QStringLiteral(LUMIVAR_TRANSLATIONS_DIR)};
    // Made after the translations, so it takes its texts from the catalogue, and destroyed before
    // them, as locals go in reverse order.
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.windowTitle(), caption);
    QCOMPARE(box.cmdOK->text(), ok);
    QCOMPARE(box.cmdSysInfo->text(), sysInfo);
    QCOMPARE(box.lblDescription->text(), description);
    QCOMPARE(box.lblDisclaimer->text(), disclaimer);
    QCOMPARE(box.lblVersion->text(), version);
    QCOMPARE(box.lblTitle->text(), QStringLiteral("Lumivar"));
    QCOMPARE(box.picIcon->accessibleName(), icon);

    // No hive: nothing names the tool.
    qputenv("LUMIVAR_MACHINE_HIVE",
            QFile::encodeName(QDir::temp().filePath(QStringLiteral("lumivar-no-such-hive.reg"))));
    // The variable set above points to a file name in the temporary directory. It has to be in
    // place before the click on the button, during which the message appears.
    QString seen, seenCaption;
    lumivar::test::onNextModal([&](QWidget *w) {
        auto *message = qobject_cast<QMessageBox *>(w);
        QVERIFY(message);
        seen = message->text();
        seenCaption = message->windowTitle();
        message->button(QMessageBox::Ok)->click();
    });
    box.cmdSysInfo->click();
    // Removed before the comparisons: a failing QCOMPARE would leave the function at once and the
    // variable would stay set for the tests that follow.
    qunsetenv("LUMIVAR_MACHINE_HIVE");
    QCOMPARE(seen, unavailable);
    QCOMPARE(seenCaption, QStringLiteral("Lumivar"));
    box.close();
}

// `window` is the direction forced on the windows, `reads` the one the language is read in. The
// rows set them against each other on purpose, since a text without marks goes wrong just where
// the two differ.
void TranslationsTest::textsReadInTheirOwnDirection_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<Qt::LayoutDirection>("window");
    QTest::addColumn<Qt::LayoutDirection>("reads");
    QTest::newRow("C") << "C" << Qt::LeftToRight << Qt::LeftToRight;
    QTest::newRow("C mirrored") << "C" << Qt::RightToLeft << Qt::LeftToRight;
    QTest::newRow("de_DE mirrored") << "de_DE" << Qt::RightToLeft << Qt::LeftToRight;
    QTest::newRow("ar_EG") << "ar_EG" << Qt::RightToLeft << Qt::RightToLeft;
    QTest::newRow("ar_EG turned round") << "ar_EG" << Qt::LeftToRight << Qt::RightToLeft;
    QTest::newRow("he_IL turned round") << "he_IL" << Qt::LeftToRight << Qt::RightToLeft;
}

// Every menu item and About box button shows its text in the text's own
// direction, in a window laid out either way ("Open...", never "...Open"),
// while the items' texts and the names screen readers read stay as the
// catalogue gives them. The About box's texts start at their own edge, and
// the program's name, the same in every language, at theirs.
void TranslationsTest::textsReadInTheirOwnDirection() {
    QFETCH(QString, locale);
    QFETCH(Qt::LayoutDirection, window);
    QFETCH(Qt::LayoutDirection, reads);

    const ProgramTranslations translations{QLocale(locale),
                                           QStringLiteral(LUMIVAR_TRANSLATIONS_DIR)};
    // Created after the translations, so that it has the last word over the direction the
    // catalogue brings along, and destroyed before them. The comparison two lines down makes sure
    // that the window has taken it over.
    const lumivar::test::LayoutDirectionScope direction(window);
    frmMain *w = open();
    QCOMPARE(w->layoutDirection(), window);
    QStringList faults;
    // Declared before the About box and so destroyed after it. setStyle() does not take ownership,
    // and a widget must not outlive the style it uses.
    DrawnTexts style;
    // Counts the visible items met, to be held against the number of texts the style has recorded.
    int items = 0;
    for (const auto &[name, actions] : menus(w)) {
        // The bar's titles are drawn as menu bar items, another control element than the one
        // DrawnTexts records, and there is no menu of this name to be found.
        if (name == QLatin1String("menu bar"))
            continue;
        auto *menu = w->findChild<QMenu *>(name);
        QVERIFY(menu);
        // The recorder is set for the time of one grab. grab() paints the menu without popping it
        // up, and the null style afterwards gives the menu back to the application's style.
        menu->setStyle(&style);
        menu->grab();
        menu->setStyle(nullptr);
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(read);
        // Goes through the names screen readers get, item by item. The marks must not reach them,
        // as they are meant for the drawing alone.
        for (int i = 0; i < read->childCount(); ++i) {
            if (hasMarks(read->child(i)->text(QAccessible::Name)))
                faults << QStringLiteral("%1: item %2 is read with marks").arg(name).arg(i);
        }
        for (const QAction *a : actions) {
            // Counted whether or not the text has a fault, since the style draws it in either
            // case.
            ++items;
            if (hasMarks(a->text()))
                faults << QStringLiteral("%1: \"%2\" holds marks").arg(name, a->text());
        }
    }

    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.layoutDirection(), window);
    // The same recorder is used as for the menus, so these two buttons come last in its list.
    for (QPushButton *button : {box.cmdOK, box.cmdSysInfo}) {
        button->setStyle(&style);
        button->grab();
        button->setStyle(nullptr);
        if (hasMarks(button->text()) ||
            hasMarks(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name)))
            faults << QStringLiteral("About box: \"%1\" holds marks").arg(button->text());
    }
    // Makes sure that the loop below has something to judge: with 20 visible items, 22 texts must
    // have been recorded. A widget that ignored the recorder, or an item painted twice, would show
    // up here.
    QCOMPARE(style.drawn.size(), items + 2);
    for (const auto &[text, laidOut] : style.drawn) {
        // The direction the style was given must be the window's. The text is turned by its marks
        // and not by laying the item out the other way.
        QCOMPARE(laidOut, window);
        if (!readsIn(text, laidOut, reads))
            faults << QStringLiteral("\"%1\" is shown the other way round").arg(text);
    }
    for (QLabel *label : {box.lblTitle, box.lblVersion, box.lblDescription, box.lblDisclaimer}) {
        const auto [left, right] = inkMargins(label);
        // The smaller margin is on the side where the text starts. {3, 39} starts at the left,
        // which is right for German and a fault for Arabic; equal margins count as not starting at
        // the left.
        if ((reads == Qt::LeftToRight) != (left < right))
            faults << QStringLiteral("\"%1\" starts at the wrong edge (%2 px left, %3 right)")
                          .arg(label->text())
                          .arg(left)
                          .arg(right);
    }
    box.close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::desktopFilesFollowLanguage_data() {
    QTest::addColumn<QString>("language");
    for (const char *language : kLanguages)
        QTest::newRow(language) << QString::fromLatin1(language);
}

// The built desktop entry and AppStream file say in each catalogue's language
// what they say in English: the entry's names, comment and search keywords,
// the summary and every paragraph of the descriptions.
void TranslationsTest::desktopFilesFollowLanguage() {
    QFETCH(QString, language);

    QFile entry(QStringLiteral(LUMIVAR_DESKTOP_FILE));
    QVERIFY2(entry.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(entry.fileName()));
    std::map<QString, QString> keys;
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        // Splits at the first '=', so a value may contain others. Group headers and blank lines
        // have none and are passed over. Groups are not told apart: a key that occurs twice keeps
        // its last value.
        if (const qsizetype equals = line.indexOf(QLatin1Char('=')); equals > 0)
            keys[line.left(equals)] = line.mid(equals + 1);
    }
    QStringList faults;
    // "Keywords" is held to more than the rest: the list has to end in a semicolon and must differ
    // from the English one. The other three may equal the English text, as a program's name can be
    // the same everywhere.
    for (const char *key : {"Name", "GenericName", "Comment", "Keywords"}) {
        // operator[] returns an empty string for a key that is not there, so a missing key and an
        // empty value are reported alike.
        const QString english = keys[QLatin1String(key)];
        // The desktop entry writes a translated key with its language in brackets, so for German
        // this looks up "Name[de]".
        const QString own = keys[QStringLiteral("%1[%2]").arg(QLatin1String(key), language)];
        if (english.isEmpty() || own.isEmpty())
            faults << QStringLiteral("desktop entry: %1[%2] missing")
                          .arg(QLatin1String(key), language);
        else if (QLatin1String(key) == QLatin1String("Keywords") &&
                 (!own.endsWith(QLatin1Char(';')) || own == english))
            faults << QStringLiteral("desktop entry: Keywords[%1]=%2").arg(language, own);
    }

    // Paragraphs by the element they belong to: the component's description
    // and each release's; an English paragraph and its translation share it.
    QFile metainfo(QStringLiteral(LUMIVAR_METAINFO_FILE));
    QVERIFY2(metainfo.open(QIODevice::ReadOnly), qPrintable(metainfo.fileName()));
    QXmlStreamReader xml(&metainfo);
    int summaries = 0, description = 0;
    std::map<int, std::pair<int, int>> paragraphs; // description -> (English, own)
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // An English element carries no xml:lang, so an empty string here stands for the source
        // text.
        const QString lang = xml.attributes().value(QLatin1String("xml:lang")).toString();
        if (xml.name() == u"description") {
            // Numbers the descriptions in the order of the file. A paragraph is counted for the
            // description opened last, so translated paragraphs must stand in the same description
            // element as the English ones.
            ++description;
        } else if (xml.name() == u"summary" && lang == language) {
            // Adds one for a summary with text and nothing for a blank one. Exactly one is
            // expected below, so a doubled summary is a fault as well as a missing one.
            summaries += !xml.readElementText().trimmed().isEmpty();
        } else if (xml.name() == u"p") {
            // The text is read for other languages too. An English paragraph is counted even when
            // blank, whereas a translated one must have text, so a blank translation shows up as a
            // missing paragraph.
            const bool filled = !xml.readElementText().trimmed().isEmpty();
            if (lang.isEmpty())
                ++paragraphs[description].first;
            else if (lang == language && filled)
                ++paragraphs[description].second;
        }
    }
    // The loop also ends at malformed XML, and the counts up to that point could still agree by
    // chance.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // One for the component and at least one for a release. Without this a file with no
    // descriptions would pass, as there would be nothing to compare.
    QVERIFY(description >= 2);
    if (summaries != 1)
        faults << QStringLiteral("metainfo: %1 summaries in %2").arg(summaries).arg(language);
    // Compared description by description, so a paragraph missing in one can't be made up for by
    // an extra one in another. Counts of 3 and 2 are reported with the description's number.
    for (const auto &[which, counts] : paragraphs) {
        if (counts.first != counts.second)
            faults << QStringLiteral("metainfo: description %1 has %2 paragraphs, %3 in %4")
                          .arg(which)
                          .arg(counts.first)
                          .arg(counts.second)
                          .arg(language);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TranslationsTest::desktopFilesValid_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("desktop entry")
        << "desktop-file-validate" << QStringList{QStringLiteral(LUMIVAR_DESKTOP_FILE)};
    // "--no-net" keeps the validator from trying the links in the file, so the result does not
    // depend on a network connection.
    QTest::newRow("AppStream") << "appstreamcli"
                               << QStringList{"validate", "--no-net",
                                              QStringLiteral(LUMIVAR_METAINFO_FILE)};
}

// The translated desktop files still pass the desktop's own validators.
void TranslationsTest::desktopFilesValid() {
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    // Searches the PATH and returns an empty string when the tool is not there. The test is then
    // skipped, so a machine without the validators does not count as a failure.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        QSKIP("the validator is not installed (scripts/deps.sh installs it)");
    QProcess validator;
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(program, arguments);
    // False if the validator could not be started or has not ended within a minute.
    QVERIFY(validator.waitForFinished(60000));
    const QByteArray said = validator.readAll();
    // A validator tells its verdict by the exit code; what it printed, errors included, becomes
    // the failure message.
    QVERIFY2(validator.exitStatus() == QProcess::NormalExit && validator.exitCode() == 0,
             said.constData());
}

// The moc file is included after this because the class with Q_OBJECT is declared in a .cpp file.
// Its generated code needs the class definition above it and is not compiled anywhere else.
LUMIVAR_TEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
