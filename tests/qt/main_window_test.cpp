// The main window as a person sees it: size, borderless, controls where the
// control table puts them, captions, tooltips and visibility at start; a
// screenshot that is not blank (saved when TESSK_SHOT_DIR is set).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "form/form.h"
#include "qt/app.h"
#include "qt/view.h"
#include "support/support.h"

using namespace tessk;

namespace {

// Writes a PNG of the widget's current look as <name>.png in the directory named by
// TESSK_SHOT_DIR; when that variable is unset or empty nothing is written, so ordinary runs leave
// no files behind.
void Save(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("TESSK_SHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString(dir) + "/" + name + ".png");
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qt::InstallDesktopLook(); }

  void geometryAndControlsAtStart() {
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    Zenit z(rt);
    qt::FormView v(z);
    v.show();
    // Geometry and the screenshot are only checked once the window is exposed, so they reflect
    // what is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(v.size(), QSize(1024, 768));
    QVERIFY(v.windowFlags() & Qt::FramelessWindowHint);
    struct Row {
      const form::Control* c;
      QRect geometry;
      const char* text;
      bool visible;
    } rows[] = {
        {&z.Command1, {0, 0, 25, 25}, "X", true},
        {&z.Command2, {24, 0, 40, 25}, "Go", false},
        {&z.Label1, {3, 28, 132, 25}, "Tessk version 11.400", true},
        {&z.TXt, {54, 94, 77, 21}, "15", true},
        {&z.CDp[1], {140, 56, 32, 32}, "1", true},
        {&z.CDp[18], {140, 600, 32, 32}, "18", true},  // the corner
        {&z.CDp[27], {428, 600, 32, 32}, "27", true},
        {&z.Command3, {3, 607, 135, 24}, "www Help", true},
        {&z.Cosmos[engine::kGravityDelay],
         {8, 69, 169, 17},
         "Gravity Velocity",
         true},
        {&z.CDpaper, {188, 116, 35, 16}, "Reset", true},
        {&z.FrameRing, {0, 144, 137, 286}, "", false},
    };
    // Each row needs a widget for its control, the exact rectangle inside the view and visibility
    // relative to the view; a row with an empty text, such as FrameRing, skips the caption check.
    for (const auto& r : rows) {
      QWidget* w = v.WidgetFor(r.c);
      QVERIFY2(w, r.c->FullName().c_str());
      QCOMPARE(w->geometry(), r.geometry);
      QCOMPARE(w->isVisibleTo(&v), r.visible);
      QString text;
      // The text comes from whichever of buttons, labels or line edits the widget is; any other
      // kind leaves it empty.
      if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
      if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
      if (*r.text) QCOMPARE(text, QString(r.text));
    }
    QCOMPARE(v.WidgetFor(&z.CDrepair)->toolTip(),
             QString("Repair orbit line. (The circumference of the body "
                     "inadvertantly damages the pixels of the orbit)"));
    QCOMPARE(static_cast<QCheckBox*>(v.WidgetFor(&z.Cosmos[engine::kNewton]))
                 ->checkState(),
             Qt::Checked);
    // Samples every fourth pixel in each direction; more than 20 distinct colours shows the window
    // was really drawn rather than left a flat fill.
    const QImage shot = v.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
      for (int x = 0; x < shot.width(); x += 4)
        colours.insert(shot.pixel(x, y));
    QVERIFY(colours.size() > 20);
    Save(v, "main-start");
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
