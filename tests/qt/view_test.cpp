// The generic Qt binding: a model change reaches the widget; a click, typed
// text and a focus loss reach the model's handlers; a greyed box shows as
// partly checked; the window surface is painted; message boxes hold timers;
// late ticks are made up.
#include "qt/view.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "form/form.h"
#include "qt/driver.h"

using namespace tessk;

namespace {

struct Model : form::Form {
  explicit Model(form::Runtime& rt)
      : Form(rt, "M", 3000, 3000, form::RGB(0, 0, 0)) {
    CreateSurface();
    box.Attach(*this, "Box", -1, nullptr);
    box.SetGeometry(100, 100, 1200, 300);
    box.SetMaxLength(3);
    other.Attach(*this, "Other", -1, nullptr);
    other.SetGeometry(100, 500, 1200, 300);
    check.Attach(*this, "Check", 0, nullptr);
    check.SetGeometry(100, 900, 1200, 300);
    frame.Attach(*this, "Fr", -1, nullptr);
    frame.SetGeometry(1500, 100, 1400, 1400);
    opt0.Attach(*this, "Opt", 0, &frame);
    opt0.SetGeometry(60, 60, 900, 300);
    opt1.Attach(*this, "Opt", 1, &frame);
    opt1.SetGeometry(60, 400, 900, 300);
    button.Attach(*this, "Btn", -1, nullptr);
    button.SetGeometry(100, 1300, 1200, 375);
    button.SetCaption("Go");
    label.Attach(*this, "Lab", -1, nullptr);
    label.SetGeometry(100, 1800, 1200, 300);
    label.SetCaption("hello");
    bar.Attach(*this, "Bar", -1, nullptr);
    bar.SetGeometry(100, 2200, 1200, 200);
    bar.SetMax(10);
    timer.Attach(*this, "T", -1, nullptr);
    timer2.Attach(*this, "T2", -1, nullptr);
  }
  form::TextBox box, other;
  form::CheckBox check;
  form::Frame frame;
  form::OptionButton opt0, opt1;
  form::CommandButton button;
  form::Label label;
  form::ScrollBar bar;
  form::Timer timer, timer2;
};

}  // namespace

class ViewTest : public QObject {
  Q_OBJECT

 private slots:
  void modelChangesReachWidgets() {
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    Model m(rt);
    qt::FormView v(m);
    v.show();
    m.label.SetCaption("changed");
    m.check.SetValue(2);
    m.box.SetText("12345");  // code keeps the whole text
    m.button.SetVisible(false);
    v.Flush();
    QCOMPARE(static_cast<QLabel*>(v.WidgetFor(&m.label))->text(),
             QString("changed"));
    QCOMPARE(static_cast<QCheckBox*>(v.WidgetFor(&m.check))->checkState(),
             Qt::PartiallyChecked);
    QCOMPARE(static_cast<QLineEdit*>(v.WidgetFor(&m.box))->text(),
             QString("12345"));
    QVERIFY(!v.WidgetFor(&m.button)->isVisible());
    QCOMPARE(v.WidgetFor(&m.opt0)->parentWidget(), v.WidgetFor(&m.frame));
    QCOMPARE(v.WidgetFor(&m.box)->geometry(), QRect(6, 6, 80, 20));
  }

  void userInputReachesHandlers() {
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    Model m(rt);
    qt::FormView v(m);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    int clicks = 0, checks = 0, lost = 0, opts = 0, bars = 0;
    m.button.Click = [&] { ++clicks; };
    m.check.Click = [&] { ++checks; };
    m.box.LostFocus = [&] { ++lost; };
    m.opt1.Click = [&] { ++opts; };
    m.bar.Change = [&] { ++bars; };
    QTest::mouseClick(v.WidgetFor(&m.button), Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(v.WidgetFor(&m.check), Qt::LeftButton);
    QCOMPARE(checks, 1);
    QCOMPARE(m.check.Value(), 1);
    auto* edit = static_cast<QLineEdit*>(v.WidgetFor(&m.box));
    edit->setFocus();
    lost = 0;  // the box may have had the focus from the start
    QTest::keyClicks(edit, "98765");
    QCOMPARE(m.box.Text(), std::string("987"));  // the box's maximum length
    v.WidgetFor(&m.other)->setFocus();
    QCOMPARE(lost, 1);
    QTest::mouseClick(v.WidgetFor(&m.opt1), Qt::LeftButton);
    QCOMPARE(opts, 1);
    QVERIFY(m.opt1.Value());
    static_cast<QScrollBar*>(v.WidgetFor(&m.bar))
        ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(m.bar.Value(), 1);
    QCOMPARE(bars, 1);
  }

  // The chosen option clicked again stays chosen and runs its handler; a
  // box whose handler refuses the new value shows the value it kept.
  void widgetsShowWhatTheModelDecided() {
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    Model m(rt);
    qt::FormView v(m);
    v.show();
    int opts = 0;
    m.opt0.Click = [&] { ++opts; };
    m.check.Click = [&] {
      if (m.check.Value() == 0) m.check.SetValue(2);
    };
    m.check.SetValue(1);
    m.opt0.SetValue(true);
    v.Flush();
    auto* radio = static_cast<QRadioButton*>(v.WidgetFor(&m.opt0));
    QVERIFY(radio->isChecked());
    for (int k = 1; k <= 2; ++k) {
      QTest::mouseClick(radio, Qt::LeftButton);
      QCOMPARE(opts, 1 + k);
      QVERIFY(m.opt0.Value());
      QVERIFY(radio->isChecked());
    }
    QVERIFY(!static_cast<QRadioButton*>(v.WidgetFor(&m.opt1))->isChecked());
    auto* box = static_cast<QCheckBox*>(v.WidgetFor(&m.check));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(m.check.Value(), 2);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);
  }

  void greyedBoxClickedBecomesTicked() {
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    Model m(rt);
    m.check.SetValue(2);
    qt::FormView v(m);
    v.show();
    QTest::mouseClick(v.WidgetFor(&m.check), Qt::LeftButton);
    QCOMPARE(m.check.Value(), 1);
    QCOMPARE(static_cast<QCheckBox*>(v.WidgetFor(&m.check))->checkState(),
             Qt::Checked);
  }

  void surfaceIsPainted() {
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    Model m(rt);
    qt::FormView v(m);
    v.show();
    m.surface()->PSet(15 * 190, 15 * 190, form::RGB(255, 0, 0));
    const QImage img = v.grab().toImage();
    QCOMPARE(img.pixelColor(190, 190), QColor(255, 0, 0));
  }

  // Nothing changes, nothing is shown again: an idle window gets no frame
  // and wakes the program up for none (no timer runs). A pixel drawn on the
  // surface repaints the box around that pixel only.
  void framesShowOnlyWhatChanged() {
    form::HeadlessPlatform p;
    form::Runtime rt(p);
    Model m(rt);
    qt::FormView v(m);
    struct Paints : QObject {
      int frames = 0, wakeUps = 0;
      QRegion region;
      QObject* view = nullptr;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Timer) ++wakeUps;
        if (o == view && e->type() == QEvent::UpdateRequest) ++frames;
        if (o == view && e->type() == QEvent::Paint)
          region += static_cast<QPaintEvent*>(e)->region();
        return false;
      }
    } paints;
    paints.view = &v;
    qApp->installEventFilter(&paints);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QTest::qWait(100);
    paints.frames = paints.wakeUps = 0;
    paints.region = QRegion();
    QTest::qWait(300);
    QCOMPARE(paints.frames, 0);
    QCOMPARE(paints.wakeUps, 0);
    m.surface()->PSet(15 * 150, 15 * 120, form::RGB(255, 0, 0));
    v.ScheduleFrame();  // as after a tick
    QTRY_VERIFY(!paints.region.isEmpty());
    QVERIFY2(QRect(148, 118, 5, 5).contains(paints.region.boundingRect()),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(paints.region.boundingRect().x())
                            .arg(paints.region.boundingRect().y())
                            .arg(paints.region.boundingRect().width())
                            .arg(paints.region.boundingRect().height())));
    QTest::qWait(100);
    QCOMPARE(paints.frames, 1);
    qApp->removeEventFilter(&paints);
  }

  void messageBoxHoldsTimers() {
    qt::QtPlatform platform;
    form::Runtime rt(platform);
    qt::QtDriver driver(rt);
    Model m(rt);
    int ticks = 0;
    bool inBox = false, reentered = false;
    m.timer.Tick = [&] {
      ++ticks;
      if (inBox) reentered = true;
      if (ticks == 1) {
        inBox = true;
        // Close the box from outside after 150 ms of its modal loop.
        QTimer::singleShot(150, [] {
          if (auto* w = QApplication::activeModalWidget()) w->close();
        });
        rt.MsgBox("stop", "title");
        inBox = false;
      }
    };
    int otherTicksInBox = 0;
    m.timer2.Tick = [&] { otherTicksInBox += inBox; };
    m.timer.SetInterval(5);
    m.timer.SetTimerEnabled(true);
    m.timer2.SetInterval(5);
    m.timer2.SetTimerEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 3000);
    QVERIFY(driver.Skipped() > 0);  // ticks were due while the box was open
    QVERIFY(!reentered);
    QCOMPARE(otherTicksInBox, 0);
  }

  // The event loop held up outside any tick (a long paint): the late tick
  // brings the ticks owed meanwhile, at most four in a row; after a long
  // stall the owed ticks are dropped instead.
  void lateTicksAreMadeUp_data() {
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    QTest::newRow("short stall") << 7 << 3 << 4;
    QTest::newRow("long stall") << 80 << 1 << 1;
  }
  void lateTicksAreMadeUp() {
    QFETCH(int, stallMs);
    QFETCH(int, least);
    QFETCH(int, most);
    qt::QtPlatform platform;
    form::Runtime rt(platform);
    qt::QtDriver driver(rt);
    Model m(rt);
    int ticks = 0;
    m.timer.Tick = [&] { ++ticks; };
    m.timer.SetInterval(2);
    m.timer.SetTimerEnabled(true);
    QTRY_VERIFY(ticks >= 1);
    const int before = ticks;
    QElapsedTimer stall;
    stall.start();
    while (stall.elapsed() < stallMs) {
    }
    QCoreApplication::processEvents();
    QVERIFY2(ticks - before >= least && ticks - before <= most,
             qPrintable(QString::number(ticks - before)));
  }
};

QTEST_MAIN(ViewTest)
#include "view_test.moc"
