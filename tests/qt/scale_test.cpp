// The windows at every scale: the whole window inside the view at its
// factor, every control where the model's twips put it; a click on a
// picture gives the model the twips it gives at 1; the graph drawn pixel for
// pixel at 1 (with the line laid over it, as before the view had a scale)
// and in sharp blocks at whole factors; the zoom keys and a
// window resized by its edges; captions that no other control covers.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "form/sight.h"
#include "form/zoom.h"
#include "qt/app.h"
#include "qt/fit.h"
#include "qt/text.h"
#include "qt/view.h"
#include "qt/widgets.h"
#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/zenit.h"

using namespace tessk;

namespace {

// The main window with much to show: a run of scenario 1 with its graph,
// "More Variables" and "Fine Tuning" pressed, paused with the editor open.
struct BusyMain {
  support::Window w;
  Zenit& z = w.z;
  BusyMain() {
    z.TXran.SetText("33333");
    w.Click(1);
    w.Run(1500);
    z.Command6.UserClick();
    z.CDfrab.UserClick();
    z.Command5.UserClick();
  }
};

// The controls of a window whose widget is not where the model's twips put
// it at the view's factor, or lies outside the window's area.
QStringList Misplaced(qt::FormView& v) {
  QStringList out;
  const form::ViewScale s{v.Zoom()};
  const QRect area(QPoint(0, 0), v.FormSize());
  for (const form::Control* c : v.model().Controls()) {
    QWidget* w = v.WidgetFor(c);
    if (!w || !c->Showing() || c->kind() == form::Kind::Line) continue;
    const form::Box b = form::WindowBox(*c);
    const QRect want(s.Px(b.left), s.Px(b.top), s.Px(b.right) - s.Px(b.left),
                     s.Px(b.bottom) - s.Px(b.top));
    const QRect got(w->mapTo(&v, QPoint(0, 0)), w->size());
    if (got != want)
      out << QString("%1 at %2,%3 %4x%5, not %6,%7 %8x%9")
                 .arg(QString::fromStdString(c->FullName()))
                 .arg(got.x())
                 .arg(got.y())
                 .arg(got.width())
                 .arg(got.height())
                 .arg(want.x())
                 .arg(want.y())
                 .arg(want.width())
                 .arg(want.height());
    // What the model keeps within the window shows within it.
    if (b.left >= 0 && b.top >= 0 && b.right <= v.model().WidthTwips() &&
        b.bottom <= v.model().HeightTwips() && !area.contains(got))
      out << QString::fromStdString(c->FullName()) + " outside the window";
  }
  return out;
}

// Where a control's caption or text is painted, in pixels of its widget
// (left and right), or an empty pair when it paints none we can measure.
std::pair<int, int> TextSpan(const form::Control& c, QWidget& w) {
  const QFontMetrics fm(w.font());
  const QString text = qt::TextOf(w);
  if (text.isEmpty() || text.contains('\n')) return {0, 0};
  const int wide = fm.horizontalAdvance(text);
  if (auto* l = qobject_cast<QLabel*>(&w)) {
    if (l->wordWrap() && wide > l->contentsRect().width()) return {0, 0};
    const QRect r = l->contentsRect();
    if (c.Alignment() == form::Align::Right)
      return {r.right() + 1 - wide, r.right() + 1};
    if (c.Alignment() == form::Align::Center) {
      const int x = r.left() + (r.width() - wide) / 2;
      return {x, x + wide};
    }
    return {r.left(), r.left() + wide};
  }
  if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) {
      QStyleOptionButton opt;
      opt.initFrom(b);
      opt.text = text;
      const QRect r = w.style()->subElementRect(
          qobject_cast<QCheckBox*>(&w) ? QStyle::SE_CheckBoxContents
                                       : QStyle::SE_RadioButtonContents,
          &opt, &w);
      if (wide > r.width()) return {0, 0};  // wrapped onto lines
      return {r.left(), r.left() + wide};
    }
    const int x = (w.width() - wide) / 2;
    return {x, x + wide};
  }
  if (qobject_cast<QLineEdit*>(&w)) return {2, 2 + wide};
  return {0, 0};
}

// Captions and texts that a control drawn over them covers, by the model's
// order of drawing, at the view's factor.
QStringList Covered(qt::FormView& v) {
  QStringList out;
  for (const form::Control* c : v.model().Controls()) {
    QWidget* w = v.WidgetFor(c);
    if (!w || !form::InSight(*c) || !form::OneLine(*c)) continue;
    const auto [x0, x1] = TextSpan(*c, *w);
    if (x1 <= x0) continue;
    const QPoint at = w->mapTo(&v, QPoint(0, 0));
    // The band a line of the caption lies in: the middle third.
    const int third = w->height() / 3;
    const QRect text(at.x() + x0, at.y() + third, x1 - x0,
                     std::max(1, w->height() - 2 * third));
    for (const form::Control* d : v.model().Controls()) {
      QWidget* dw = v.WidgetFor(d);
      if (!dw || d == c || !d->Showing() || !form::Opaque(*d) ||
          !form::DrawnOver(*d, *c))
        continue;
      const QRect over(dw->mapTo(&v, QPoint(0, 0)), dw->size());
      if (over.intersects(text))
        out << QString("\"%1\" of %2 under %3")
                   .arg(qt::TextOf(*w), QString::fromStdString(c->FullName()),
                        QString::fromStdString(d->FullName()));
    }
  }
  return out;
}

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qt::InstallDesktopLook(); }

  // Factors set directly, and fitted from the free area of a laptop and a
  // projector screen.
  void wholeWindowInsideTheView_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::newRow("0.9") << 0.9 << 0 << 0;
    QTest::newRow("2") << 2.0 << 0 << 0;
    QTest::newRow("0.5") << 0.5 << 0 << 0;
    QTest::newRow("3") << 3.0 << 0 << 0;
    QTest::newRow("1366 x 738 free") << 0.0 << 1366 << 738;
    QTest::newRow("1280 x 720 free") << 0.0 << 1280 << 720;
  }
  void wholeWindowInsideTheView() {
    QFETCH(double, factor);
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    BusyMain m;
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    ui::FormIntro intro(rt);
    ui::FormBrimo about(rt);
    for (form::Form* f :
         {static_cast<form::Form*>(&m.z), static_cast<form::Form*>(&intro),
          static_cast<form::Form*>(&about)}) {
      qt::FormView v(*f);
      v.show();
      if (screenWidth > 0)
        f->FitTo({screenWidth, screenHeight}, {0, 0});
      else
        f->SetZoom(factor);
      v.Flush();
      const form::ViewScale s{f->Zoom()};
      const QSize whole(s.Px(f->WidthTwips()), s.Px(f->HeightTwips()));
      QCOMPARE(v.FormSize(), whole);
      QTRY_COMPARE(v.size(), whole);
      if (screenWidth > 0) {
        QVERIFY(v.width() <= screenWidth && v.height() <= screenHeight);
        QVERIFY(v.width() == screenWidth || v.height() == screenHeight ||
                f->Zoom() == 1);  // the largest that fits
      }
      const QStringList wrong = Misplaced(v);
      QVERIFY2(wrong.isEmpty(), qPrintable(QString::fromStdString(f->Name()) +
                                           ": " + wrong.join("\n")));
      // The window is drawn, not left blank.
      const QImage shot = v.grab().toImage();
      QCOMPARE(shot.size(), whole);
      QSet<QRgb> colours;
      for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
          colours.insert(shot.pixel(x, y));
      QVERIFY(colours.size() > 10);
    }
  }

  // A click on the graph and on the window's background at a point that
  // shows the same twips at every factor gives the model those twips.
  void aClickOnAScaledPictureGivesTheSameTwips() {
    BusyMain m;
    Zenit& z = m.z;
    qt::FormView v(z);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    std::vector<QPointF> graph, window;
    z.Pict.MouseUp = [&](double x, double y) { graph.emplace_back(x, y); };
    z.MouseUp = [&](double x, double y) { window.emplace_back(x, y); };
    // Twips of the graph whose place in the window (Pict stands at 3360,
    // 9555) is a whole number of pixels at every factor below: multiples
    // of 150 twips in the window.
    const QPointF points[] = {{1590, 645}, {10590, 1545}, {90, 45}};
    for (double f : {1.0, 0.9, 2.0, 0.5, 3.0}) {
      z.SetZoom(f);
      v.Flush();
      const form::ViewScale s{f};
      QWidget* pict = v.WidgetFor(&z.Pict);
      for (const QPointF& t : points) {
        const QPoint at(s.Px(3360 + t.x()) - s.Px(3360),
                        s.Px(9555 + t.y()) - s.Px(9555));
        QTest::mouseClick(pict, Qt::LeftButton, {}, at);
        QVERIFY(!graph.empty());
        QCOMPARE(graph.back(), t);
      }
      // The background between the scenario buttons and the display.
      QTest::mouseClick(&v, Qt::LeftButton, {}, QPoint(s.Px(2700), s.Px(4500)));
      QVERIFY(!window.empty());
      QCOMPARE(window.back(), QPointF(2700, 4500));
    }
    QCOMPARE(graph.size(), std::size_t{15});
  }

  // The graph at 1 is the graph's surface pixel for pixel, as it always
  // was; at a whole factor every surface pixel is a sharp block.
  void theGraphIsItsSurfaceAtEveryFactor() {
    BusyMain m;
    Zenit& z = m.z;
    qt::FormView v(z);
    v.show();
    const QImage surface =
        qt::SurfaceImage(z.Graph()).convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        ink += (surface.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
    QVERIFY2(ink > 500, qPrintable(QString::number(ink)));  // curves, text
    for (int f : {1, 2, 3}) {
      z.SetZoom(f);
      v.Flush();
      const QImage shot =
          v.WidgetFor(&z.Pict)->grab().toImage().convertToFormat(
              QImage::Format_RGB32);
      QCOMPARE(shot.size(), surface.size() * f);
      int wrong = 0;
      for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
          wrong += (shot.pixel(x, y) & 0xFFFFFFu) !=
                   (surface.pixel(x / f, y / f) & 0xFFFFFFu);
      QVERIFY2(wrong == 0,
               qPrintable(QString("%1 pixels at %2").arg(wrong).arg(f)));
    }
    // Below 1 the graph is smoothed, not thinned out: its ink still shows.
    z.SetZoom(0.75);
    v.Flush();
    const QImage small = v.WidgetFor(&z.Pict)->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
    int smallInk = 0;
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x)
        smallInk += qGray(small.pixel(x, y)) < 250;
    QVERIFY2(smallInk > ink / 3, qPrintable(QString::number(smallInk)));
  }

  // At 1 the graph with a line laid over it (the published wave-form's, as
  // G lays it) is what the view drew before it had a scale: the surface
  // pixel for pixel, then the line two pixels wide and smoothed through
  // the points at 15 twips a pixel, broken where a point is missing.
  void theGraphAtOneIsDrawnAsBefore() {
    BusyMain m;
    Zenit& z = m.z;
    form::PictureBox::Overlay line;
    line.color = form::RGB(150, 40, 220);
    for (int k = 0; k <= 80; ++k) {
      const bool gap = k == 40;
      line.x.push_back(gap ? std::nan("") : 120.0 * k + 37);
      line.y.push_back(gap ? std::nan("") : 1500 + 900 * std::sin(k / 7.0));
    }
    z.Pict.SetOverlay(line);
    qt::FormView v(z);
    v.show();
    z.SetZoom(1);
    v.Flush();
    QImage want =
        qt::SurfaceImage(z.Graph()).convertToFormat(QImage::Format_RGB32);
    {
      QPainter p(&want);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(qt::Q(line.color), 2));
      for (std::size_t from : {std::size_t{0}, std::size_t{41}}) {
        QPolygonF run;
        for (std::size_t i = from; i < from + 40; ++i)
          run << QPointF(line.x[i] / 15, line.y[i] / 15);
        p.drawPolyline(run);
      }
    }
    const QImage shot = v.WidgetFor(&z.Pict)->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
    QCOMPARE(shot.size(), want.size());
    int wrong = 0, violet = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        wrong += shot.pixel(x, y) != want.pixel(x, y);
        violet += shot.pixel(x, y) == qt::Q(line.color).rgb();
      }
    QVERIFY2(wrong == 0, qPrintable(QString("%1 pixels").arg(wrong)));
    QVERIFY2(violet > 100, qPrintable(QString::number(violet)));  // drawn
  }

  // Ctrl++, Ctrl+- and Ctrl+0 on the desktop's main window, fitted to a
  // 1280 x 720 projector; then the window dragged larger by its frame takes
  // the factor that fits it and the shape of the window.
  void zoomKeysAndResizingByTheFrame() {
    form::HeadlessPlatform platform;
    qt::DesktopApp app{platform};
    app.program().ShowMain();
    Zenit& z = *app.program().main();
    qt::FormView& v = *app.ViewOf(&z);
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    z.FitTo({1280, 720}, {0, 0});
    QTRY_COMPARE(v.size(), QSize(960, 720));
    const struct {
      Qt::Key key;
      double factor;
      QSize size;
    } steps[] = {{Qt::Key_Plus, 1, {1024, 768}},
                 {Qt::Key_Plus, 1.25, {1280, 960}},
                 {Qt::Key_Minus, 1, {1024, 768}},
                 {Qt::Key_Minus, 0.75, {768, 576}},
                 {Qt::Key_0, 0.9375, {960, 720}}};
    for (const auto& s : steps) {
      QTest::keyClick(&v, s.key, Qt::ControlModifier);
      QCOMPARE(z.Zoom(), s.factor);
      QTRY_COMPARE(v.size(), s.size);
    }
    // Pressed quickly, the keys leave the window at the size of the last.
    for (Qt::Key k : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus})
      QTest::keyClick(&v, k, Qt::ControlModifier);
    QCOMPARE(z.Zoom(), 1.25);
    QTRY_COMPARE(v.size(), QSize(1280, 960));
    QTest::qWait(300);
    QCOMPARE(z.Zoom(), 1.25);
    QCOMPARE(v.size(), QSize(1280, 960));
    // A window manager gives the window another size: the form shows whole
    // at once, and a moment later the window takes the form's shape.
    v.resize(1500, 900);
    QTRY_COMPARE(z.Zoom(), 900.0 / 768);
    QVERIFY(Misplaced(v).isEmpty());
    QTRY_COMPARE(v.size(), QSize(1200, 900));
    v.resize(200, 100);  // below the smallest: half the full size
    QTRY_COMPARE(v.size(), QSize(512, 384));
    QCOMPARE(z.Zoom(), form::kZoomMin);
  }

  // No caption or text is covered by a control drawn over it, at any
  // factor the keys reach and at the fitted ones, in the busy main window
  // and on the construct's panel.
  void captionsAreUncoveredAtEveryScale() {
    BusyMain m;
    support::Window construct;
    construct.Click(27);
    construct.Run(100);
    for (Zenit* z : {&m.z, &construct.z}) {
      qt::FormView v(*z);
      v.show();
      QStringList covered;
      for (double f : {0.5, 0.75, 0.9, 0.9375, 0.9609375, 1.0, 1.25, 1.5, 1.75,
                       2.0, 2.25, 2.5, 2.75, 3.0}) {
        z->SetZoom(f);
        v.Flush();
        for (const QString& s : Covered(v))
          covered << QString("at %1: %2").arg(f).arg(s);
      }
      QVERIFY2(covered.isEmpty(), qPrintable(covered.join('\n')));
    }
  }
};

QTEST_MAIN(ScaleTest)
#include "scale_test.moc"
