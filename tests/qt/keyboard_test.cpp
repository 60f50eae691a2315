// The keyboard on the real windows and the real timer driver: no key press
// closes the main window wherever the focus is, Space pauses and continues,
// F runs the steps fast with the numbers of the normal pace, typing into the
// velocity of gravity opens no message box, Enter presses START, F12 saves
// a picture, Ctrl+S and Ctrl+O save and open a run, and a snapshot dropped
// on the window opens. Platform services are recorded (no browser, no modal
// box), except in the picture test, which answers the real file dialog.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <vector>

#include "form/sight.h"
#include "qt/app.h"
#include "qt/driver.h"
#include "qt/view.h"
#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/keys.h"
#include "ui/run_link.h"
#include "ui/snapshot.h"
#include "ui/zenit.h"

using namespace tessk;
using ui::FastForward;
using ui::ToggleFastForward;

namespace {

// The program on the Qt timers with the main window open, its platform
// services recorded.
struct Desktop {
  form::HeadlessPlatform platform;
  qt::DesktopApp app{platform};
  Zenit* z = nullptr;
  qt::FormView* v = nullptr;
  Desktop() {
    app.program().ShowMain();
    z = app.program().main();
    v = app.ViewOf(z);
    v->activateWindow();
    active = QTest::qWaitForWindowActive(v);
  }
  bool active = false;
  QWidget* W(const form::Control& c) const { return v->WidgetFor(&c); }
  // A scenario click with the seed of the command-line runner, whatever the
  // start-up chaser left in the seed box.
  void Start(int scenario) {
    z->TXran.SetText("33333");
    z->CDp[scenario].UserClick();
  }
  bool Open() {
    return app.program().main() == z && !z->Unloaded() && v->isVisible();
  }
};

// The numbers of one step of a run, as the trace of the command-line runner
// has them.
using Row = std::vector<double>;
Row StateOf(const Zenit& z) {
  const auto& e = z.eng;
  const auto& w = z.wave;
  Row r;
  for (int b = 1; b <= 2; ++b)
    r.insert(r.end(), {e.PosX[b], e.PosY[b], e.MomX[b], e.MomY[b], e.Spin[b],
                       e.Grav[b], static_cast<double>(e.Gone[b])});
  r.insert(r.end(),
           {e.Grav[0], w.MountPos, w.MountVel, w.GraphX, z.TXfine.Value(),
            z.TXtune.Value(), static_cast<double>(e.MergeState), e.PairStage,
            static_cast<double>(w.ClockSecs), w.ClockFrac, e.TickCount});
  return r;
}

// Records the state after each tick of the run timer, up to n ticks; then
// stops the timer.
void Record(Zenit& z, std::vector<Row>& rows, std::size_t n) {
  auto step = z.Ti.Tick;
  z.Ti.Tick = [&z, &rows, n, step] {
    step();
    rows.push_back(StateOf(z));
    if (rows.size() >= n) z.Ti.SetTimerEnabled(false);
  };
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qt::InstallDesktopLook(); }

  void windowsAreTitledForTheTaskBar() {
    Desktop d;
    QVERIFY(d.active);
    QCOMPARE(d.v->windowTitle(), QString("Tessk"));
    qt::DesktopApp app{d.platform};
    app.Start();
    QCOMPARE(app.ViewOf(app.program().intro())->windowTitle(),
             QString("Tessk"));
    d.z->Command1.UserClick();
    QCOMPARE(d.app.ViewOf(d.app.program().about())->windowTitle(),
             QString("About Tessk"));
  }

  void enterOnTheIntroPressesStart() {
    form::HeadlessPlatform platform;
    qt::DesktopApp app{platform};
    app.Start();
    qt::FormView* iv = app.ViewOf(app.program().intro());
    QVERIFY(QTest::qWaitForWindowActive(iv));
    QVERIFY(!iv->WidgetFor(&app.program().intro()->Command1)->hasFocus());
    QTest::keyClick(iv, Qt::Key_Return);
    QVERIFY(app.program().main());
    QVERIFY(app.ViewOf(app.program().main())->isVisible());
    QVERIFY(!app.program().Ended());
  }

  // Space, Enter and Escape with the focus on every control that can take
  // it, and on the window itself, before and during a run: the window stays.
  void noKeyClosesTheMainWindow() {
    Desktop d;
    QVERIFY(d.active);
    QVERIFY(d.W(d.z->CDrepair)->hasFocus());
    QCOMPARE(d.W(d.z->Command1)->focusPolicy(), Qt::NoFocus);
    for (bool running : {false, true}) {
      if (running) d.Start(1);
      for (form::Control* c : d.z->Controls()) {
        QWidget* w = d.W(*c);
        if (!w || !w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape}) {
          w->setFocus();
          QTest::keyClick(w, key);
          d.app.program().Collect();
          QVERIFY2(d.Open(), c->FullName().c_str());
        }
      }
    }
    QVERIFY(d.platform.urls.empty());  // no key pressed a web button either
  }

  // L copies the link of the run, through the window's own shortcut.
  void lCopiesTheLinkOfTheRun() {
    Desktop d;
    QVERIFY(d.active);
    std::string why;
    QVERIFY(d.z->session.Open(
        *ui::ParseRunLink("#scenario=3&seed=9&tick=25&pause", nullptr), &why));
    QTest::keyClick(d.v, Qt::Key_L);
    QCOMPARE(d.platform.links,
             std::vector<std::string>{"#scenario=3&seed=9&tick=25"});
  }

  void spacePausesAndContinues() {
    Desktop d;
    QVERIFY(d.active);
    Zenit& z = *d.z;
    d.Start(1);
    QTRY_VERIFY(z.eng.TickCount > 3);
    QTest::keyClick(d.v, Qt::Key_Space);
    QVERIFY(!z.Ti.TimerEnabled());
    QVERIFY(d.W(z.TxTyp)->isVisible());
    const double paused = z.eng.TickCount;
    QTest::qWait(50);
    QCOMPARE(z.eng.TickCount, paused);
    QTest::keyClick(d.v, Qt::Key_Space);
    QVERIFY(z.Ti.TimerEnabled());
    QTRY_VERIFY(z.eng.TickCount > paused);
    QVERIFY(d.Open());
  }

  // A read-out (a locked box) with the focus takes no keys: Space pauses;
  // a box the person can type into takes Space and F as text.
  void keysThatTypeGoToABoxThatTakesText() {
    Desktop d;
    QVERIFY(d.active);
    Zenit& z = *d.z;
    d.Start(1);
    d.W(z.TXvolight[1])->setFocus();
    QTest::keyClick(d.W(z.TXvolight[1]), Qt::Key_Space);
    QVERIFY(!z.Ti.TimerEnabled());
    QTest::keyClick(d.W(z.TXvolight[1]), Qt::Key_Space);
    QVERIFY(z.Ti.TimerEnabled());
    auto* rate = static_cast<QLineEdit*>(d.W(z.TXt));
    rate->setFocus();
    rate->end(false);
    QTest::keyClick(rate, Qt::Key_Space);
    QTest::keyClick(rate, Qt::Key_F);
    QCOMPARE(z.TXt.Text(), std::string("15 f"));
    QVERIFY(z.Ti.TimerEnabled());
    QVERIFY(!FastForward(z));
    QTest::keyClick(rate, Qt::Key_F12);  // types nothing: the key works
    QCOMPARE(d.platform.pictures.size(), std::size_t{1});
  }

  // F on the window: the run takes many steps per tick, and its numbers
  // are step for step those of a run at the normal pace.
  void fastForwardKeepsTheNumbersOfTheNormalPace() {
    constexpr std::size_t kSteps = 4000;
    std::vector<Row> fast, normal;
    {
      Desktop d;
      QVERIFY(d.active);
      d.Start(1);
      Record(*d.z, fast, kSteps);
      // Turns of the event loop: many steps run within one of them.
      int turns = 0, mostPerTurn = 0, stepsThisTurn = 0, lastTurn = -1;
      QTimer probe;
      connect(&probe, &QTimer::timeout, [&] { ++turns; });
      probe.start(0);
      auto step = d.z->Ti.Tick;
      d.z->Ti.Tick = [&] {
        stepsThisTurn = turns == lastTurn ? stepsThisTurn + 1 : 1;
        lastTurn = turns;
        mostPerTurn = std::max(mostPerTurn, stepsThisTurn);
        step();
      };
      QTest::keyClick(d.v, Qt::Key_F);
      QVERIFY(FastForward(*d.z));
      QVERIFY(d.W(d.z->LaFast)->isVisible());
      QTRY_COMPARE_WITH_TIMEOUT(fast.size(), kSteps, 20000);
      QVERIFY2(mostPerTurn > 20, qPrintable(QString::number(mostPerTurn)));
      QTest::keyClick(d.v, Qt::Key_F);
      QVERIFY(!FastForward(*d.z));
      QVERIFY(!d.W(d.z->LaFast)->isVisible());
    }
    {
      Desktop d;
      QVERIFY(d.active);
      d.Start(1);
      Record(*d.z, normal, kSteps);
      while (normal.size() < kSteps) {
        form::Runtime::BusyScope busy(d.app.rt());
        d.z->Ti.Fire_Tick();
      }
    }
    for (std::size_t k = 0; k < kSteps; ++k)
      QVERIFY2(fast[k] == normal[k], qPrintable(QString::number(k)));
  }

  // A step that shows a message box ends its batch: the event loop runs
  // before the next step.
  void aMessageBoxEndsTheBatch() {
    Desktop d;
    QVERIFY(d.active);
    Zenit& z = *d.z;
    d.Start(1);
    ToggleFastForward(z);
    int ticks = 0;
    bool boxShown = false, loopRan = false;
    int next = 0;  // 1: the loop ran before the next step, -1: it did not
    auto step = z.Ti.Tick;
    z.Ti.Tick = [&] {
      step();
      ++ticks;
      if (boxShown && next == 0) next = loopRan ? 1 : -1;
      if (ticks == 300) {
        boxShown = true;
        QTimer::singleShot(0, [&] { loopRan = true; });
        z.rt().MsgBox("stop", "title");
      }
    };
    QTRY_VERIFY(next != 0);
    QCOMPARE(next, 1);
    QCOMPARE(d.platform.boxes.size(), std::size_t{1});
  }

  // With "Gravity Velocity" ticked, emptying the box and typing "1", "12"
  // while the run goes on opens no message box; the new velocity counts
  // once the box is left.
  void typingTheVelocityOfGravityOpensNoBox() {
    Desktop d;
    QVERIFY(d.active);
    Zenit& z = *d.z;
    d.Start(2);  // gravity delay with its panel
    QCOMPARE(z.Cosmos[engine::kGravityDelay].Value(), 1);
    QTRY_VERIFY(d.W(z.TXGspeed)->isVisible());
    auto* box = static_cast<QLineEdit*>(d.W(z.TXGspeed));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    const double at = z.eng.TickCount;
    QTRY_VERIFY(z.eng.TickCount > at + 3);
    for (const char* key : {"1", "2"}) {
      QTest::keyClicks(box, key);
      const double now = z.eng.TickCount;
      QTRY_VERIFY(z.eng.TickCount > now + 3);
    }
    QCOMPARE(z.TXGspeed.Text(), std::string("12"));
    QVERIFY(d.platform.boxes.empty());
    QCOMPARE(z.Cosmos[engine::kGravityDelay].Value(), 1);
    d.W(z.TXt)->setFocus();
    QCOMPARE(z.TXGspeed.CommittedValue(), 12.0);
    QVERIFY(d.platform.boxes.empty());
  }

  // F12 grabs the window and saves it where the file dialog says, under
  // the proposed name.
  void f12SavesAPictureOfTheWindow() {
    QTemporaryDir dir;
    qt::DesktopApp app;
    app.program().ShowMain();
    Zenit& z = *app.program().main();
    qt::FormView* v = app.ViewOf(&z);
    QVERIFY(QTest::qWaitForWindowExposed(v));
    QString proposed;
    QTimer::singleShot(200, [&] {
      auto* dialog =
          qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
      dialog->setDirectory(dir.path());
      QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::keyClick(v, Qt::Key_F12);
    QCOMPARE(proposed, QString("tessk-0-0.png"));
    const QImage shot(dir.filePath(proposed));
    QCOMPARE(shot.size(), v->size());  // the window as it shows
  }

  // F12 while a run goes: the picture saved is the window at the step its
  // name says, also when steps ran since the last frame was shown.
  void f12PicturesTheStepInItsName() {
    QTemporaryDir dir;
    qt::DesktopApp app;
    app.program().ShowMain();
    Zenit& z = *app.program().main();
    qt::FormView* v = app.ViewOf(&z);
    QVERIFY(QTest::qWaitForWindowExposed(v));
    z.TXran.SetText("33333");
    z.CDp[1].UserClick();
    QTRY_VERIFY(z.wave.RecordTicks > 50);
    z.Ti.SetTimerEnabled(false);   // the steps below are the last
    QTest::qWait(50);              // a frame shows the run as it stands
    for (int k = 0; k < 3; ++k) {  // steps the next frame would show
      form::Runtime::BusyScope busy(app.rt());
      z.Ti.Fire_Tick();
    }
    const QString clock = QString::fromStdString(z.LaTime.Caption());
    QString proposed;
    QTimer::singleShot(200, [&] {
      auto* dialog =
          qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
      dialog->setDirectory(dir.path());
      QMetaObject::invokeMethod(dialog, "accept");
    });
    QTest::keyClick(v, Qt::Key_F12);
    QCOMPARE(proposed, QString::fromStdString(ui::PictureName(z)));
    const QImage saved =
        QImage(dir.filePath(proposed)).convertToFormat(QImage::Format_RGB32);
    v->activateWindow();  // active again after the dialog, as when saved
    QVERIFY(QTest::qWaitForWindowActive(v));
    v->Flush();  // every change shown: the window at that step
    QCOMPARE(static_cast<QLabel*>(v->WidgetFor(&z.LaTime))->text(), clock);
    QVERIFY(saved == v->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }

  // The person's way to the fault of the hidden boxes: scenario 1, Tab
  // sixty times, Space. Tab reaches only controls a person sees; Space
  // pauses the run (or goes into the box in view); the hidden fine-tuning
  // boxes keep their numbers. Once "Fine Tuning" uncovers them, Tab
  // reaches them.
  void tabGoesOnlyWhereAPersonSees() {
    Desktop d;
    QVERIFY(d.active);
    Zenit& z = *d.z;
    d.Start(1);
    const std::string fine = z.TXfine.Text(), tune = z.TXtune.Text();
    const auto tab = [&] {
      QWidget* at = QApplication::focusWidget();
      QTest::keyClick(at ? at : d.v, Qt::Key_Tab);
      return z.Focus();
    };
    for (int k = 0; k < 60; ++k) {
      const form::Control* c = tab();
      QVERIFY(c);
      QVERIFY2(form::InSight(*c), c->FullName().c_str());
      QCOMPARE(QApplication::focusWidget(), d.W(*c));
    }
    const bool typing = z.Editing();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(z.Ti.TimerEnabled(), typing);
    QCOMPARE(z.TXfine.Text(), fine);
    QCOMPARE(z.TXtune.Text(), tune);
    z.CDfrab.UserClick();  // "Fine Tuning"
    bool reached = false;
    for (int k = 0; k < 100 && !reached; ++k) reached = tab() == &z.TXtune;
    QVERIFY(reached);
    QCOMPARE(QApplication::focusWidget(), d.W(z.TXtune));
  }

  // G during scenario 27 lays the published wave-form over the graph in its
  // violet, with the figures in the graph's tooltip; Reset takes it away.
  void gLaysTheEventOverTheGraph() {
    Desktop d;
    QVERIFY(d.active);
    d.Start(27);
    ToggleFastForward(*d.z);
    QTRY_VERIFY_WITH_TIMEOUT(d.z->wave.RecordTicks > 1000, 10000);
    QWidget* graph = d.W(d.z->Pict);
    const auto violet = [](const QImage& img) {
      int n = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
          const QColor c = img.pixelColor(x, y);
          n += c.red() > 100 && c.green() < 90 && c.blue() > 180;
        }
      return n;
    };
    QCOMPARE(violet(graph->grab().toImage()), 0);
    QTest::keyClick(d.v, Qt::Key_G);
    QVERIFY(d.z->Pict.ToolTip().starts_with("GW150914 match 0."));
    QCOMPARE(graph->toolTip(), QString::fromStdString(d.z->Pict.ToolTip()));
    const QImage shot = graph->grab().toImage();
    // The template spans hundreds of ticks at 3 twips (a fifth of a pixel)
    // each: a line across a good part of the graph.
    QVERIFY2(violet(shot) > 150, qPrintable(QString::number(violet(shot))));
    const QByteArray dir = qgetenv("TESSK_SHOT_DIR");
    if (!dir.isEmpty()) d.v->grab().save(QString(dir) + "/gw150914_g.png");
    d.z->CDpaper.UserClick();  // Reset
    QTest::qWait(50);
    QCOMPARE(violet(graph->grab().toImage()), 0);
    QCOMPARE(graph->toolTip(), QString());
  }

  // Ctrl+S in the middle of a fast-forwarded run, then Ctrl+O of that file:
  // the fresh window takes the old one's place, titled with the file's name,
  // and its next 500 steps are those the old window took after the save;
  // then both windows look the same.
  void ctrlSAndCtrlOGoOnInAFreshWindow() {
    QTemporaryDir dir;
    const std::string path =
        qt::FilePath(QDir(dir.path()).filePath("run.tessk"));
    constexpr std::size_t kSteps = 500;
    Desktop d;
    QVERIFY(d.active);
    d.Start(12);
    QTest::keyClick(d.v, Qt::Key_F);
    QTRY_VERIFY_WITH_TIMEOUT(d.z->eng.TickCount > 2000, 10000);
    d.platform.savePaths = {path};
    QTest::keyClick(d.v, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(d.v->windowTitle(), QString("run.tessk - Tessk"));
    QCOMPARE(d.platform.proposed.size(), std::size_t{1});
    std::vector<Row> straight, opened;
    Record(*d.z, straight, kSteps);
    QTRY_COMPARE_WITH_TIMEOUT(straight.size(), kSteps, 20000);
    QTest::qWait(100);  // a few frames show the last steps
    const QImage before = d.v->grab().toImage();

    d.platform.openPaths = {path};
    QTest::keyClick(d.v, Qt::Key_O, Qt::ControlModifier);
    Zenit* z = d.app.program().main();
    QVERIFY(z != d.z);
    QVERIFY(d.platform.boxes.empty());
    Record(*z, opened, kSteps);
    qt::FormView* v = d.app.ViewOf(z);
    QVERIFY(v);
    QVERIFY(QTest::qWaitForWindowExposed(v));
    QCOMPARE(v->windowTitle(), QString("run.tessk - Tessk"));
    QVERIFY(FastForward(*z));
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), kSteps, 20000);
    for (std::size_t k = 0; k < kSteps; ++k)
      QVERIFY2(opened[k] == straight[k], qPrintable(QString::number(k)));
    QTest::qWait(100);
    const QImage after = v->grab().toImage();
    QCOMPARE(after.size(), before.size());
    QVERIFY(after == before);
    QTRY_VERIFY(!d.app.ViewOf(d.z));  // the old window is gone
  }

  // A snapshot file dropped on the main window opens in its place; a drag
  // that carries no local file is not taken.
  void aDroppedSnapshotOpens() {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("dropped.tessk");
    Desktop d;
    QVERIFY(d.active);
    d.Start(1);
    QTRY_VERIFY(d.z->eng.TickCount > 10);
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      const std::string bytes = ui::SaveSnapshot(*d.z);
      f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QMimeData text;
    text.setText("not a file");
    QDragEnterEvent refused(QPoint(500, 300), Qt::CopyAction, &text,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.v, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &file,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d.v, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &file, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(d.v, &drop);
    Zenit* z = d.app.program().main();
    QVERIFY(z != d.z);
    QVERIFY(d.platform.boxes.empty());
    QCOMPARE(d.app.ViewOf(z)->windowTitle(), QString("dropped.tessk - Tessk"));
    const double at = z->eng.TickCount;
    QTRY_VERIFY(z->eng.TickCount > at);  // the run goes on
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
