// The windows look as laid out with the faces of this system: every caption
// and read-out fits its control, numbers written by code show from their
// start, text boxes and framed panels draw their borders, graphical buttons
// are flat in exactly their colours, a greyed box shows a dimmed tick.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <initializer_list>

#include "qt/app.h"
#include "qt/fit.h"
#include "qt/view.h"
#include "qt/widgets.h"
#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/zenit.h"

using namespace tessk;

namespace {

// Room for the text, by widget kind: the width less what the style draws
// beside it (a 13-pixel mark and 4 pixels of gap, a button's or a text box's
// edges of 2 pixels, at the window's zoom; a group box's corners).
bool TextFits(const QWidget& w, QString* why) {
  const QFontMetrics fm(w.font());
  const auto wide = [&](const QString& text, int room) {
    for (const QString& line : text.split('\n'))
      if (!line.isEmpty() && fm.horizontalAdvance(line) > room) {
        *why = QString("\"%1\": %2 > %3 px")
                   .arg(line)
                   .arg(fm.horizontalAdvance(line))
                   .arg(room);
        return false;
      }
    return true;
  };
  // Labels, check and option boxes wrap their words: the lines must fit
  // the width and the height.
  const auto wrapped = [&](const QString& text, const QRect& room) {
    const QRect b = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                    Qt::TextWordWrap, text);
    *why = QString("\"%1\": %2 x %3 in %4 x %5")
               .arg(text)
               .arg(b.width())
               .arg(b.height())
               .arg(room.width())
               .arg(room.height());
    return text.isEmpty() ||
           (b.width() <= room.width() && b.height() <= room.height());
  };
  if (auto* l = qobject_cast<const QLabel*>(&w))
    return wrapped(l->text(), l->contentsRect());
  // At the window's zoom: the mark, the gap and the edges scale with it.
  const int mark = qt::PenOf(w, 13) + qt::PenOf(w, 4),
            edges = 2 * qt::PenOf(w, 2);
  if (qobject_cast<const QCheckBox*>(&w) ||
      qobject_cast<const QRadioButton*>(&w))
    return wrapped(static_cast<const QAbstractButton&>(w).text(),
                   w.rect().adjusted(mark, 0, 0, 0));
  if (auto* b = qobject_cast<const QAbstractButton*>(&w))
    return wide(b->text(), w.width() - edges);
  if (qobject_cast<const QLineEdit*>(&w))
    return wide(qt::TextOf(w), w.width() - edges);  // as the box shows it
  if (auto* g = qobject_cast<const QGroupBox*>(&w))
    return wide(g->title(), w.width() - 16);
  return true;
}

// The controls whose text does not fit, with the reason.
QStringList Unfit(qt::FormView& v, const char* state) {
  QStringList out;
  for (const form::Control* c : v.model().Controls()) {
    const QWidget* w = v.WidgetFor(c);
    QString why;
    if (w && !TextFits(*w, &why))
      out << QString("%1, %2: %3")
                 .arg(state, QString::fromStdString(c->FullName()), why);
  }
  return out;
}

// Saved when TESSK_SHOT_DIR is set, to be looked at.
void Save(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("TESSK_SHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString(dir) + "/" + name + ".png");
}

struct Desktop {
  form::HeadlessPlatform platform;
  qt::DesktopApp app{platform};
};

}  // namespace

class LooksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qt::InstallDesktopLook(); }

  // Every control of the three windows, in the states that change their
  // texts: the main window at start, running (16-digit read-outs), paused
  // with the editor open and every panel shown, with the other caption of
  // the black-hole box, and on the construct's panel.
  void everyCaptionFits() {
    Desktop d;
    d.app.Start();
    QStringList unfit = Unfit(*d.app.ViewOf(d.app.program().intro()), "intro");
    d.app.program().intro()->CDstart.UserClick();
    Zenit& z = *d.app.program().main();
    qt::FormView& v = *d.app.ViewOf(&z);
    v.Flush();
    unfit << Unfit(v, "main at start");
    z.CDp[17].UserClick();
    for (int k = 0; k < 400; ++k) {
      form::Runtime::BusyScope busy(d.app.rt());
      z.Ti.Fire_Tick();
    }
    z.Command6.UserClick();  // "More Variables"
    z.Command5.UserClick();  // Pause: the editor
    z.Qui.UserSetValue(1);
    v.Flush();
    unfit << Unfit(v, "main, a run paused");
    Save(v, "looks-paused");
    z.ChBlack.UserClick();  // "White Dwarf"
    z.CDp[27].UserClick();
    v.Flush();
    unfit << Unfit(v, "main, construct");
    z.Command1.UserClick();
    unfit << Unfit(*d.app.ViewOf(d.app.program().about()), "about");
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join('\n')));
  }

  // The face of a graphical button is exactly its colour: a resting
  // scenario button, the highlighted one of the scenario chosen, and button
  // 27 in the colour it takes from TXora.
  void graphicalButtonsAreFlatInTheirColours() {
    Desktop d;
    d.app.program().ShowMain();
    Zenit& z = *d.app.program().main();
    qt::FormView& v = *d.app.ViewOf(&z);
    z.CDp[3].UserClick();
    v.Flush();
    const struct {
      const form::CommandButton* b;
      QRgb face;
    } cases[] = {{&z.CDp[5], qRgb(208, 255, 128)},
                 {&z.CDp[3], qRgb(0, 255, 0)},
                 {&z.CDp[27], qRgb(255, 128, 0)},
                 {&z.Command1, qRgb(255, 204, 0)}};
    for (const auto& c : cases) {
      const QImage img = v.WidgetFor(c.b)->grab().toImage();
      int face = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          face += (img.pixel(x, y) & 0xFFFFFFu) == (c.face & 0xFFFFFFu);
      // The caption and a one-pixel edge take the rest.
      QVERIFY2(face > img.width() * img.height() * 7 / 10,
               qPrintable(QString::fromStdString(c.b->FullName()) + ": " +
                          QString::number(face)));
      QCOMPARE(img.pixel(2, 2) & 0xFFFFFFu, c.face & 0xFFFFFFu);
    }
  }

  // Unticked, ticked and greyed: the greyed mark is a tick in grey, neither
  // the dark tick nor an empty box.
  void aGreyedBoxShowsADimmedTick() {
    Desktop d;
    d.app.program().ShowMain();
    Zenit& z = *d.app.program().main();
    z.SetZoom(1);  // the mark's 13 pixels as laid out
    qt::FormView& v = *d.app.ViewOf(&z);
    QWidget* box = v.WidgetFor(&z.CHboth);
    // Pixels of the mark's box by darkness: dark (a tick), grey, light.
    const auto marks = [&](int value) {
      z.CHboth.SetValue(value);
      v.Flush();
      const QImage img = box->grab().toImage();
      const int top = (img.height() - 13) / 2;
      int dark = 0, grey = 0;
      for (int y = top + 2; y < top + 11; ++y)
        for (int x = 2; x < 11; ++x) {
          const int g = qGray(img.pixel(x, y));
          dark += g < 70;
          grey += g >= 70 && g < 180;
        }
      return std::pair{dark, grey};
    };
    const auto [dark0, grey0] = marks(0);
    const auto [dark1, grey1] = marks(1);
    const auto [dark2, grey2] = marks(2);
    QCOMPARE(dark0 + grey0, 0);
    QVERIFY(dark1 > 5);
    QCOMPARE(dark2, 0);
    QVERIFY2(grey2 > 5, qPrintable(QString::number(grey2)));
  }

  // The control that has the focus shows it: a check box and an option
  // button without a caption, a read-out nobody types into, a flat button
  // and a plain one.
  void theFocusedControlShowsIt() {
    Desktop d;
    d.app.program().ShowMain();
    Zenit& z = *d.app.program().main();
    qt::FormView& v = *d.app.ViewOf(&z);
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    z.CDp[1].UserClick();
    z.Ti.SetTimerEnabled(false);  // the read-outs stand still
    for (form::Control* c : std::initializer_list<form::Control*>{
             &z.ChDist, &z.Optim[1], &z.TXvolight[1], &z.CDp[5], &z.CDpaper,
             &z.Cosmos[engine::kSpinTheory]}) {
      z.MoveFocus(nullptr);  // the window has it
      v.Flush();
      QWidget* w = v.WidgetFor(c);
      const QImage without = w->grab().toImage();
      c->SetFocus();
      v.Flush();
      QVERIFY2(w->hasFocus(), c->FullName().c_str());
      QVERIFY2(w->grab().toImage() != without, c->FullName().c_str());
    }
  }

  // Text boxes are edged by a line between their text and back colours,
  // whatever their height; framed panels without a caption by a grey line.
  void textBoxesAndPanelsDrawTheirBorders() {
    Desktop d;
    d.app.program().ShowMain();
    Zenit& z = *d.app.program().main();
    qt::FormView& v = *d.app.ViewOf(&z);
    z.CDp[1].UserClick();
    v.Flush();
    for (const form::TextBox* t : {&z.TXSpinTransfer, &z.TXyield, &z.TXt}) {
      const QImage img = v.WidgetFor(t)->grab().toImage();
      const QColor fore = qt::Q(t->ForeColor()), back = qt::Q(t->BackColor());
      const QColor edge((fore.red() + back.red()) / 2,
                        (fore.green() + back.green()) / 2,
                        (fore.blue() + back.blue()) / 2);
      QCOMPARE(img.pixelColor(0, img.height() / 2), edge);
      QCOMPARE(img.pixelColor(img.width() - 1, 0), edge);
      QCOMPARE(img.pixelColor(1, 1), back);
    }
    const QImage ring = v.WidgetFor(&z.FrameRing)->grab().toImage();
    QCOMPARE(ring.pixelColor(0, 40), QColor(128, 128, 128));
    QCOMPARE(ring.pixelColor(ring.width() - 1, 40), QColor(128, 128, 128));
  }

  // A number written by code into a box shows from its start, also when the
  // box has the focus (its sign stays in view); what the person types
  // keeps its caret.
  void numbersWrittenByCodeShowTheirStart() {
    Desktop d;
    d.app.program().ShowMain();
    Zenit& z = *d.app.program().main();
    qt::FormView& v = *d.app.ViewOf(&z);
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    z.TXTp[3].SetVisible(true);
    v.Flush();
    auto* box = static_cast<QLineEdit*>(v.WidgetFor(&z.TXTp[3]));
    box->setFocus(Qt::TabFocusReason);  // as TAB does: all selected
    z.TXTp[3].SetText("-0.949468089631853");
    v.Flush();
    QCOMPARE(box->cursorPosition(), 0);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, "7");
    QCOMPARE(z.TXTp[3].Text(), std::string("-0.9494680896318537"));
    QCOMPARE(box->cursorPosition(), 19);
  }
};

QTEST_MAIN(LooksTest)
#include "looks_test.moc"
