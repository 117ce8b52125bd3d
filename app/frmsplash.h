// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QWidget>

class QPainter;

// A label of the splash. It keeps its text and look; the frame it sits on
// (SplashFrame) draws it, together with the frame's other pictures, into one
// picture that every repaint only copies: the splash repaints itself
// thousands of times while the program starts.
class SplashLabel : public QWidget {
    Q_OBJECT
public:
    explicit SplashLabel(QWidget *parent = nullptr);

    QString text() const { return mText; }
    QFont labelFont() const { return mFont; }
    QColor foreground() const { return mForeground; }
    QColor background() const { return mBackground; }
    // How the text is drawn into the label's rectangle.
    int textFlags() const;
    void setText(const QString &text);
    void setLabelFont(const QFont &font);
    void setColors(QColor foreground, QColor background);
    void setAlignment(Qt::Alignment alignment);
    // Sized to its text: the width and height follow the text, the left stays.
    void setAutoSize(bool autoSize);

    // Draw the label's box and its text where it is, in its parent's coordinates.
    void drawBackground(QPainter &painter) const;
    void drawText(QPainter &painter) const;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void changed();

    QString mText;
    QFont mFont;
    QColor mForeground = Qt::black;
    QColor mBackground = Qt::white;
    Qt::Alignment mAlignment = Qt::AlignLeft | Qt::AlignTop;
    bool mAutoSize = false;
};

// A picture box that decodes its picture once; the frame it sits on draws it.
// The picture is shown in the screen's own pixels: at a device pixel ratio
// other than 1 each screen pixel takes the picture pixel it lies in, so that
// the picture keeps its hard edges instead of being stretched soft.
class SplashPicture : public QWidget {
    Q_OBJECT
public:
    explicit SplashPicture(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    // The picture as drawn at the box's device pixel ratio.
    QPixmap picture() const { return pictureAt(devicePixelRatioF()); }

    // Draws the picture box where it is, in its parent's coordinates, for a
    // painter of the given device pixel ratio.
    void drawOnParent(QPainter &painter, qreal dpr) const;

private:
    QPixmap pictureAt(qreal dpr) const;

    QImage mImage;
    mutable QPixmap mPicture;
};

// The white frame of the splash. It paints its picture box and labels itself,
// composed into one picture when one of them changes: the boxes first, then
// every text above them all, so that no text lies under a neighbour's box. As
// widgets they only keep their place, texts and tips.
class SplashFrame : public QWidget {
    Q_OBJECT
public:
    explicit SplashFrame(QWidget *parent = nullptr);

    // Its picture or a label changed: composed again at the next repaint.
    void invalidate();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void compose(qreal dpr);

    QPixmap mComposed;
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
