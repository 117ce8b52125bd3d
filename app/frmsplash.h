// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

class QPainter;

// A label that lays its text out once, when the text or its look changes, and
// afterwards only copies that picture on every repaint: the splash repaints
// itself thousands of times while the program starts. The frame it sits on
// (SplashFrame) draws it, together with the frame's other pictures.
class SplashLabel : public QWidget {
    Q_OBJECT
public:
    explicit SplashLabel(QWidget *parent = nullptr);

    QString text() const { return mText; }
    QFont labelFont() const { return mFont; }
    // How the text is drawn into the label's rectangle.
    int textFlags() const;
    void setText(const QString &text);
    void setLabelFont(const QFont &font);
    void setColors(QColor foreground, QColor background);
    void setAlignment(Qt::Alignment alignment);
    // Sized to its text: the width and height follow the text, the left stays.
    void setAutoSize(bool autoSize);

    // Draws the label where it is, in its parent's coordinates.
    void drawOnParent(QPainter &painter) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void render();

    QString mText;
    QFont mFont;
    QColor mForeground = Qt::black;
    QColor mBackground = Qt::white;
    Qt::Alignment mAlignment = Qt::AlignLeft | Qt::AlignTop;
    bool mAutoSize = false;
    QPixmap mRendered;
};

// A picture box that decodes its picture once; the frame it sits on draws it.
class SplashPicture : public QWidget {
    Q_OBJECT
public:
    explicit SplashPicture(QWidget *parent = nullptr);
    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return mPicture; }

    // Draws the picture box where it is, in its parent's coordinates.
    void drawOnParent(QPainter &painter) const;

private:
    QPixmap mPicture;
};

// The white frame of the splash. It paints its picture box and labels itself,
// in one pass with one painter: on its plain white they need no background of
// their own, and as widgets they only keep their place, texts and tips.
class SplashFrame : public QWidget {
    Q_OBJECT
public:
    explicit SplashFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The splash window shown while the program starts: no title bar, not in the
// taskbar, centred on the screen; clicks and keys do nothing.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // Loads (fills the run-time labels) and shows the window, returning once it
    // is on the screen.
    void Show();
    // Unloads the window: it leaves the screen and is destroyed.
    void Unload();

    SplashFrame *fraMainFrame = nullptr;
    SplashPicture *picLogo = nullptr;
    SplashLabel *lblProductName = nullptr;
    SplashLabel *lblVersion = nullptr;
    SplashLabel *lblLicenseTo = nullptr;
    SplashLabel *lblCompanyProduct = nullptr;
    SplashLabel *lblPlatform = nullptr;
    SplashLabel *lblCopyright = nullptr;
    SplashLabel *lblCompany = nullptr;
    SplashLabel *lblWarning = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void createControls();
    void Form_Load();

    QWidget *mClient = nullptr;
    bool mLoaded = false;
};
