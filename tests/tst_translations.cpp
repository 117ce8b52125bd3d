// SPDX-License-Identifier: MIT
// Qt's own texts in the user's language (the catalogues of
// qt6-translations-l10n), the program's own texts unchanged in every language.
#include "tst_mainwindow_fixture.h"

#include "about/frmabout.h"
#include "app/translations.h"
#include "modalhelper.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

QString withoutAccelerator(QString text) {
    return text.remove(QLatin1Char('&'));
}

bool haveCatalogue(const char *language) {
    return QtTranslations(QLocale(QLatin1StringView(language))).files().size() > 0;
}

// Every text a window shows of its own: captions, labels, buttons, menu and
// toolbar items, tips and accessible names.
QStringList ownTexts(const QWidget *window) {
    QStringList texts{window->windowTitle()};
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName() + QLatin1Char(':');
        texts << name + w->toolTip() << name + w->statusTip() << name + w->accessibleName();
        if (auto *label = qobject_cast<const QLabel *>(w))
            texts << name + label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << name + button->text();
        if (auto *menu = qobject_cast<const QMenu *>(w))
            texts << name + menu->title();
    }
    for (const QAction *a : window->findChildren<QAction *>())
        texts << a->objectName() + QLatin1Char(':') + a->text() << a->toolTip() << a->statusTip();
    return texts;
}

} // namespace

class TranslationsTest : public MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { clearStore(); }
    void cleanup() { closeWindows(); }
    void openDialogFollowsLanguage_data();
    void openDialogFollowsLanguage();
    void messageBoxFollowsLanguage_data();
    void messageBoxFollowsLanguage();
    void ownTextsStay_data();
    void ownTextsStay();
};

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
    QTest::newRow("ja_JP") << "ja_JP"
                           << "アドレス:"
                           << "開く(O)"
                           << "キャンセル" << Qt::LeftToRight;
    // Qt's catalogue of a right-to-left language turns the windows round.
    QTest::newRow("ar_EG") << "ar_EG"
                           << "اعثر في:"
                           << "افتح"
                           << "ألغِ" << Qt::RightToLeft;
}

// File > Open shows Qt's Open dialog: its label and buttons are Qt's texts.
void TranslationsTest::openDialogFollowsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, lookIn);
    QFETCH(QString, open);
    QFETCH(QString, cancel);
    QFETCH(Qt::LayoutDirection, direction);
    if (locale != QLatin1String("C") && !haveCatalogue(locale.toLatin1().constData()))
        QSKIP("Qt's translations are not installed (scripts/deps.sh test installs them)");

    const QtTranslations translations{QLocale(locale)};
    QCOMPARE(QGuiApplication::layoutDirection(), direction);
    frmMain *w = this->open();
    QString seenLookIn;
    QStringList seenButtons;
    lumivar::test::onNextModal([&](QWidget *box) {
        auto *dialog = qobject_cast<QFileDialog *>(box);
        QVERIFY(dialog);
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("lookInLabel")))
            seenLookIn = label->text();
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>())
            for (QAbstractButton *b : buttons->buttons())
                seenButtons << withoutAccelerator(b->text());
        dialog->reject();
    });
    w->mnuFileOpen->trigger();
    QCOMPARE(seenLookIn, lookIn);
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
}

// The placeholder commands' message boxes: the program's text, Qt's OK button.
void TranslationsTest::messageBoxFollowsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, ok);
    if (locale != QLatin1String("C") && !haveCatalogue(locale.toLatin1().constData()))
        QSKIP("Qt's translations are not installed (scripts/deps.sh test installs them)");

    const QtTranslations translations{QLocale(locale)};
    frmMain *w = open();
    QString seenText, seenButton;
    lumivar::test::onNextModal([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        QVERIFY(message);
        seenText = message->text();
        if (QAbstractButton *button = message->button(QMessageBox::Ok)) {
            seenButton = withoutAccelerator(button->text());
            button->click();
        }
    });
    w->mnuEditCut->trigger();
    QCOMPARE(seenButton, ok);
    QVERIFY2(seenText.contains(QLatin1String("Cut")), qPrintable(seenText));
}

void TranslationsTest::ownTextsStay_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("de_DE") << "de_DE";
    QTest::newRow("ar_EG") << "ar_EG";
}

// With Qt's catalogues in use, the main window and the About box show every
// text of their own as without them: nothing of ours is looked up in Qt's.
void TranslationsTest::ownTextsStay() {
    QFETCH(QString, locale);
    if (!haveCatalogue(locale.toLatin1().constData()))
        QSKIP("Qt's translations are not installed (scripts/deps.sh test installs them)");

    const auto texts = [this] {
        frmMain *w = open(false);
        auto about = std::make_unique<frmAbout>();
        const QStringList all = ownTexts(w) + ownTexts(about.get());
        about.reset();
        closeWindows();
        return all;
    };
    const QStringList english = texts();
    const QtTranslations translations{QLocale(locale)};
    QCOMPARE(texts(), english);
}

LUMIVAR_TEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
