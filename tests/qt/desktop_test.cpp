// The desktop program as a person uses it, on real Qt timers: the intro
// leads to the main window by START or by its timer, a scenario click starts
// a run that draws on the window and the graph, Pause opens the editor, a
// message box holds the run, "X" leads to the about window, which ends the
// program; a run's link on the command line opens that run. Screenshots are
// saved when TESSK_SHOT_DIR is set.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "qt/app.h"
#include "qt/view.h"
#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"

using namespace tessk;

namespace {

void Save(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("TESSK_SHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString(dir) + "/" + name + ".png");
}

// The display area where the orbits are drawn, in pixels.
const QRect kDisplay(180, 40, 650, 550);

int LitPixels(const form::Surface& s, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      n += (s.Pixels()[static_cast<std::size_t>(y * s.WidthPx() + x)] &
            0xFFFFFFu) != 0;
  return n;
}

// Pixels of a grab that are not the given background colour.
int PixelsOtherThan(const QImage& img, QRgb back) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      n += (img.pixel(x, y) & 0xFFFFFFu) != (back & 0xFFFFFFu);
  return n;
}

// Runs ticks of a timer as the driver does, without waiting for it.
void RunTicks(form::Runtime& rt, form::Timer& t, int n) {
  for (int k = 0; k < n; ++k) {
    form::Runtime::BusyScope busy(rt);
    t.Fire_Tick();
  }
}

struct MainWindow {
  qt::DesktopApp app;
  Zenit* z = nullptr;
  qt::FormView* v = nullptr;
  MainWindow() {
    app.program().ShowMain();
    z = app.program().main();
    v = app.ViewOf(z);
  }
  QWidget* W(const form::Control& c) const { return v->WidgetFor(&c); }
  void Click(const form::Control& c) {
    QTest::mouseClick(W(c), Qt::LeftButton);
  }
};

}  // namespace

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qt::InstallDesktopLook(); }

  void startButtonOpensMainWindow() {
    qt::DesktopApp app;
    app.Start();
    FormIntro* intro = app.program().intro();
    QVERIFY(intro);
    QPointer<qt::FormView> iv = app.ViewOf(intro);
    QVERIFY(QTest::qWaitForWindowExposed(iv));
    // As large as fits the screen's free area, at most its full size.
    QCOMPARE(iv->size(), iv->FormSize());
    QVERIFY(iv->width() <= 1024 && iv->height() <= 768);
    QVERIFY(iv->screen()->availableGeometry().contains(iv->frameGeometry()));
    Save(*iv, "intro");
    QTest::mouseClick(iv->WidgetFor(&intro->CDstart), Qt::LeftButton);
    Zenit* z = app.program().main();
    QVERIFY(z);
    QVERIFY(app.ViewOf(z)->isVisible());
    // The intro is closed at once and deleted between events.
    QVERIFY(iv.isNull() || !iv->isVisible());
    QTRY_VERIFY(iv.isNull());
    QVERIFY(!app.program().intro());
  }

  // `tessk LINK` opens the main window with the link's run at its tick; a
  // bad link says why and the intro shows. The desktop's L puts a link on
  // the clipboard.
  void linkArgumentOpensItsRun() {
    form::HeadlessPlatform p;
    qt::DesktopApp app(p);
    app.StartLink("#scenario=5&seed=3&tick=300&pause");
    Zenit* z = app.program().main();
    QVERIFY(z);
    QVERIFY(!app.program().intro());
    QVERIFY(QTest::qWaitForWindowExposed(app.ViewOf(z)));
    QCOMPARE(z->wave.RecordTicks, std::int64_t{300});
    QVERIFY(!z->Ti.TimerEnabled());  // paused there
    QVERIFY(p.boxes.empty());

    form::HeadlessPlatform q;
    qt::DesktopApp bad(q);
    bad.StartLink("#scenario=40");
    QVERIFY(bad.program().intro());
    QVERIFY(!bad.program().main());
    QCOMPARE(q.boxes.size(), std::size_t{1});
    QVERIFY2(q.boxes[0].text.find("'40'") != std::string::npos,
             q.boxes[0].text.c_str());

    qt::QtPlatform desktop;
    desktop.CopyLink("#scenario=3&seed=9&tick=25");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("#scenario=3&seed=9&tick=25"));
  }

  void introTimerOpensMainWindowAtSixtiethTick() {
    qt::DesktopApp app;
    app.Start();
    FormIntro* intro = app.program().intro();
    int ticks = 0;
    intro->TimIntro.Tick = [&ticks, intro] {
      ++ticks;
      intro->TimIntro_Timer();
    };
    intro->TimIntro.SetInterval(2);  // 60 ticks without waiting 30 s
    QTRY_VERIFY_WITH_TIMEOUT(app.program().main(), 5000);
    QCOMPARE(ticks, 60);
    QTest::qWait(50);
    QCOMPARE(ticks, 60);  // the timer never fires again
    QVERIFY(!app.program().intro());
    QVERIFY(app.ViewOf(app.program().main())->isVisible());
  }

  // A scenario click on the widget starts the run on the real timers: the
  // orbits reach the window's surface and the screen, the trace reaches the
  // graph. Pause stops the steps and opens the editor; Continue closes it.
  void scenarioClickRunsPauseOpensEditor() {
    MainWindow m;
    Zenit& z = *m.z;
    z.SetZoom(1);  // the window's pixels are the surface's
    QVERIFY(QTest::qWaitForWindowExposed(m.v));
    const QImage graphBefore = m.W(z.Pict)->grab().toImage();
    const int graphInkBefore =
        PixelsOtherThan(graphBefore, qRgb(255, 255, 255));
    m.Click(z.CDp[1]);
    QVERIFY(z.Ti.TimerEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(z.eng.TickCount > 20, 3000);
    QTest::qWait(50);  // a frame to show it

    const int lit = LitPixels(z.Screen(), kDisplay);
    QVERIFY(lit > 0);
    // What is drawn is on the screen: the grabbed window shows the surface's
    // pixels wherever no control covers them.
    const QImage shot = m.v->grab().toImage();
    int shown = 0;
    for (int y = kDisplay.top(); y <= kDisplay.bottom(); ++y)
      for (int x = kDisplay.left(); x <= kDisplay.right(); ++x) {
        const std::uint32_t p = z.Screen().Pixels()[static_cast<std::size_t>(
            y * z.Screen().WidthPx() + x)];
        if (p != 0) shown += (shot.pixel(x, y) & 0xFFFFFFu) == p;
      }
    QVERIFY2(shown > lit * 9 / 10,
             qPrintable(QString("%1 of %2 lit pixels").arg(shown).arg(lit)));
    const QImage graph = m.W(z.Pict)->grab().toImage();
    QVERIFY(PixelsOtherThan(graph, qRgb(255, 255, 255)) > graphInkBefore);

    m.Click(z.Command5);  // Pause
    QVERIFY(!z.Ti.TimerEnabled());
    const double paused = z.eng.TickCount;
    QTest::qWait(60);
    QCOMPARE(z.eng.TickCount, paused);
    const form::Control* editor[] = {&z.TxTyp,   &z.TXTOden, &z.Qui, &z.TXTp[4],
                                     &z.TXTp[0], &z.LabTab,  &z.Chon};
    for (const form::Control* c : editor)
      QVERIFY2(m.W(*c)->isVisible(), c->FullName().c_str());
    Save(*m.v, "editor-paused");
    m.Click(z.Command5);  // Continue
    QVERIFY(z.Ti.TimerEnabled());
    QVERIFY(!m.W(z.TxTyp)->isVisible());
    QTRY_VERIFY(z.eng.TickCount > paused);
  }

  // A message box raised while the step timer runs holds every tick until it
  // is closed; the run then goes on.
  void messageBoxHoldsTheRun() {
    MainWindow m;
    Zenit& z = *m.z;
    m.Click(z.CDp[1]);
    QTRY_VERIFY(z.eng.TickCount > 2);
    double atClose = -1;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(300, [&] {
      atClose = z.eng.TickCount;
      if (auto* box =
              qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->close();
      }
    });
    const double atOpen = z.eng.TickCount;
    m.app.rt().MsgBox("Line one\rline two", "A title", form::MsgIcon::Critical);
    QCOMPARE(atClose, atOpen);
    QCOMPARE(title, QString("A title"));
    QCOMPARE(text, QString("Line one\nline two"));
    QCOMPARE(icon, QMessageBox::Critical);
    QTRY_VERIFY(z.eng.TickCount > atOpen);
  }

  // Screenshots of a run some way in; what they show is checked by eye, the
  // test makes sure the run got there and drew.
  void runScreenshots_data() {
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("shot");
    QTest::newRow("scenario 1") << 1 << 2000 << "scenario1-2000";
    // The construct releases its probes at tick 936.
    QTest::newRow("construct released") << 27 << 1000 << "scenario27-release";
  }
  void runScreenshots() {
    QFETCH(int, scenario);
    QFETCH(int, ticks);
    QFETCH(QString, shot);
    MainWindow m;
    Zenit& z = *m.z;
    m.Click(z.CDp[scenario]);
    form::Timer& timer = scenario == 27 ? z.TiA : z.Ti;
    QVERIFY(timer.TimerEnabled());
    RunTicks(m.app.rt(), timer, ticks);
    m.v->Flush();
    QVERIFY(LitPixels(z.Screen(), kDisplay) > 0);
    QVERIFY(PixelsOtherThan(m.W(z.Pict)->grab().toImage(),
                            qRgb(255, 255, 255)) > 0);
    if (scenario == 27) {
      QVERIFY(m.W(z.FrAlien)->isVisible());
      QVERIFY(m.W(z.CDprobe[1])->isVisible());
    }
    Save(*m.v, qPrintable(shot));
  }

  // "X" replaces the main window by the about window; its "x" buttons and a
  // click on its picture end the program.
  void aboutWindowEndsProgram_data() {
    QTest::addColumn<int>("target");  // a Command2 index, -1 the picture
    QTest::newRow("left x") << 0;
    QTest::newRow("picture") << -1;
  }
  void aboutWindowEndsProgram() {
    QFETCH(int, target);
    MainWindow m;
    QPointer<qt::FormView> mainView = m.v;
    m.Click(m.z->Command1);
    FormBrimo* about = m.app.program().about();
    QVERIFY(about);
    qt::FormView* av = m.app.ViewOf(about);
    QVERIFY(QTest::qWaitForWindowExposed(av));
    QCOMPARE(av->size(), QSize(465, 686));
    QTRY_VERIFY(mainView.isNull());
    QVERIFY(!m.app.program().main());
    if (target == 0) Save(*av, "about");
    if (target >= 0)
      QTest::mouseClick(av->WidgetFor(&about->Command2[target]),
                        Qt::LeftButton);
    else
      QTest::mouseClick(av, Qt::LeftButton, {}, QPoint(230, 400));
    QVERIFY(m.app.program().Ended());
    QVERIFY(!av->isVisible());
    // The program's event loop is asked to end (quit() ends only the
    // application's own loop, so run it).
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(3000);
    QCOMPARE(QApplication::exec(), 0);
  }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
