// The program on a real X server with a window manager, the keys and clicks
// coming through the X server as a person's do (xdotool): the windows open
// whole on the screen whatever its size, and sixty presses of Tab after a
// scenario click reach only controls a person sees, so Space then pauses the
// run. scripts/x11-test.sh runs it on Xvfb with openbox at several screen
// sizes, saving screenshots of the whole screen where TESSK_SHOT_DIR says;
// without an X server it is skipped.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include "form/sight.h"
#include "qt/app.h"
#include "qt/view.h"
#include "support/support.h"
#include "ui/intro.h"
#include "ui/zenit.h"

using namespace tessk;

// On a real X server Qt asks the session bus about the desktop (its
// accessibility and theme services), and the bus library keeps a buffer it
// never gives back; that leak is the library's own, not ours, and is not
// reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1\n";
}

namespace {

// Runs xdotool with these arguments and lets the event loop run until it is
// done, so the events it sends reach the program.
bool Xdotool(const QStringList& args) {
  QProcess p;
  p.start("xdotool", args);
  if (!p.waitForStarted(5000)) return false;
  while (p.state() != QProcess::NotRunning) QTest::qWait(10);
  QTest::qWait(50);  // the events it sent are delivered
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Clicks the middle of a widget through the X server.
bool ClickOn(QWidget& w) {
  const QPoint at = w.mapToGlobal(w.rect().center());
  return Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()),
                  "click", "1"});
}

// The whole screen as the X server shows it, saved where TESSK_SHOT_DIR says.
void Shot(const char* name) {
  const QByteArray dir = qgetenv("TESSK_SHOT_DIR");
  if (dir.isEmpty()) return;
  const QSize s = QGuiApplication::primaryScreen()->size();
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QDir(QString(dir))
          .filePath(QString("x11-%1x%2-%3.png")
                        .arg(s.width())
                        .arg(s.height())
                        .arg(name)));
}

// The window stands whole within the screen's free area, at the size of the
// scale it shows.
bool Whole(qt::FormView& v) {
  QTest::qWait(100);  // the window manager has placed it
  const QRect free = v.screen()->availableGeometry();
  return v.size() == v.FormSize() && free.contains(v.frameGeometry());
}

}  // namespace

class X11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != "xcb")
      QSKIP("needs an X server with a window manager (scripts/x11-test.sh)");
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
      QSKIP("needs xdotool");
    qt::InstallDesktopLook();
  }

  // Start, Enter, scenario 1, Tab sixty times, Space: the run pauses, and
  // the fine-tuning boxes under their cover keep their numbers.
  void theProgramThroughTheXServer() {
    form::HeadlessPlatform platform;  // no browser, no message box
    qt::DesktopApp app{platform};
    app.Start();
    ui::FormIntro* intro = app.program().intro();
    qt::FormView* iv = app.ViewOf(intro);
    QVERIFY(QTest::qWaitForWindowActive(iv));
    QVERIFY2(
        Whole(*iv),
        qPrintable(QString("intro %1x%2").arg(iv->width()).arg(iv->height())));
    Shot("intro");

    QVERIFY(Xdotool({"key", "Return"}));
    QTRY_VERIFY(app.program().main());
    Zenit& z = *app.program().main();
    qt::FormView* v = app.ViewOf(&z);
    QVERIFY(QTest::qWaitForWindowActive(v));
    QVERIFY2(Whole(*v), qPrintable(QString("main %1x%2 at %3,%4")
                                       .arg(v->width())
                                       .arg(v->height())
                                       .arg(v->frameGeometry().x())
                                       .arg(v->frameGeometry().y())));
    Shot("main");

    QVERIFY(ClickOn(*v->WidgetFor(&z.CDp[1])));
    QTRY_VERIFY(z.Ti.TimerEnabled());
    QTRY_VERIFY(z.eng.TickCount > 100);
    Shot("run");
    const std::string fine = z.TXfine.Text(), tune = z.TXtune.Text();
    for (int k = 0; k < 60; ++k) {
      QVERIFY(Xdotool({"key", "Tab"}));
      const form::Control* c = z.Focus();
      QVERIFY(c);
      QVERIFY2(form::InSight(*c), c->FullName().c_str());
    }
    const bool typing = z.Editing();
    QVERIFY(Xdotool({"key", "space"}));
    QCOMPARE(z.Ti.TimerEnabled(), typing);
    QCOMPARE(z.TXfine.Text(), fine);
    QCOMPARE(z.TXtune.Text(), tune);
    QTest::qWait(300);
    Shot("tab60-space");
  }
};

QTEST_MAIN(X11Test)
#include "x11_test.moc"
