// A seeded monkey on the real windows: 10000 random but reproducible user
// events (clicks on visible controls, typing into the focused text box, focus
// changes, double clicks, scroll bar moves, scenario buttons, Pause) with the
// timers ticking in virtual time in between; "X" on the main window and on
// the about window come last. A second, short session closes the intro with
// its "X". Replay a failure with TESSK_MONKEY_SEED=<seed> (and optionally
// TESSK_MONKEY_EVENTS=<count>).
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/form.h"
#include "form/rng.h"
#include "qt/text.h"
#include "qt/view.h"
#include "support/support.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/program.h"

using namespace tessk;

namespace {

// Parses the variable as an unsigned number; an unset, empty or non-numeric value such as "abc"
// gives the fallback instead.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const QByteArray v = qgetenv(name);
  bool ok = false;
  const qulonglong n = v.toULongLong(&ok);
  return ok ? n : fallback;
}

// The program with a view for each window, as on the desktop, but with
// message boxes recorded and timers run in virtual time, so that a seed gives
// the same session every time.
class Session {
 public:
  Session() {
    // Every form the program creates gets its own view, and the form's change callback is routed
    // to Changed so the view's visibility keeps following the model.
    program.onFormCreated = [this](form::Form& f) {
      auto* v = new qt::FormView(f);
      views[&f] = v;
      f.onFormChanged = [this](form::Form& ff) { Changed(ff); };
    };
    // The callback is cleared first so no Changed call reaches a view being removed; the view is
    // hidden and detached at once, but deleted later, when Settle sends the deferred-delete
    // events.
    program.onFormDestroyed = [this](form::Form& f) {
      f.onFormChanged = nullptr;
      auto it = views.find(&f);
      if (it == views.end()) return;
      it->second->hide();
      it->second->Detach();
      it->second->deleteLater();
      views.erase(it);
    };
    program.Start();
    Settle();
  }
  // The callbacks are dropped before the loop so the program cannot add or erase entries in views
  // while they are being deleted.
  ~Session() {
    program.onFormCreated = nullptr;
    program.onFormDestroyed = nullptr;
    for (auto& [f, v] : views) {
      v->Detach();
      delete v;
    }
  }

  // Lets Qt deliver what is pending and deletes unloaded windows.
  void Settle() {
    // Order matters: pending Qt events first, then the deferred deletes they queued, then the
    // program's Collect; recorded message boxes are cleared so they do not pile up between events.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    program.Collect();
    platform.boxes.clear();
  }

  // The windows on the screen, in a fixed order.
  std::vector<qt::FormView*> Shown() {
    std::vector<qt::FormView*> out;
    // The fixed intro, main, about order keeps the candidate list, and therefore each seeded pick,
    // the same from run to run; forms that are absent, have no view or are hidden are skipped.
    for (form::Form* f : {static_cast<form::Form*>(program.intro()),
                          static_cast<form::Form*>(program.main()),
                          static_cast<form::Form*>(program.about())}) {
      auto it = views.find(f);
      if (f && it != views.end() && it->second->isVisible())
        out.push_back(it->second);
    }
    return out;
  }

  // Gives nullptr when the form has no view.
  QWidget* WidgetOf(const form::Form* f, const form::Control& c) {
    auto it = views.find(f);
    return it == views.end() ? nullptr : it->second->WidgetFor(&c);
  }

  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  form::VirtualDriver driver{rt};
  Program program{rt};
  std::map<const form::Form*, qt::FormView*> views;

 private:
  void Changed(form::Form& f) {
    qt::FormView* v = views[&f];
    const bool show = f.Visible() && !f.Unloaded();
    // A window that has just appeared is also made active, so later key events and focus changes
    // land in it.
    if (show && !v->isVisible()) {
      v->show();
      v->activateWindow();
      QApplication::setActiveWindow(v);
    } else if (!show && v->isVisible()) {
      v->hide();
    }
  }
};

class Monkey {
 public:
  Monkey(Session& s, std::uint64_t seed) : s_(s) {
    rng_.Seed(static_cast<double>(seed));
  }
  // Leaves the intro's start button alone.
  bool keepIntro = false;

  // Runs one random event; returns what it did.
  std::string Event() {
    // A single draw r chooses the action: below 0.27 advance time by 1..60 ms, then click (30%),
    // double click (5%), typing (15%), focus (10%), scroll bar (5%), a scenario button CDp[1..27]
    // (5%) and Command5 (3%); the last two need the main window and otherwise give "nothing".
    const double r = rng_.Next();
    std::vector<QWidget*> all = Candidates();
    if (r < 0.27) {
      const int ms = 1 + Pick(60);
      s_.driver.Advance(ms);
      return "time +" + std::to_string(ms) + " ms";
    }
    if (r < 0.57) return Click(Any(all), false);
    if (r < 0.62) return Click(Any(all), true);
    if (r < 0.77) return Type();
    if (r < 0.87) return Focus(all);
    if (r < 0.92) return Scroll(all);
    if (r < 0.97 && s_.program.main()) {
      Zenit& z = *s_.program.main();
      // Pick(27) yields 0..26, so the index runs from 1 to 27; a hidden or disabled button becomes
      // nullptr and the event is "click on nothing".
      return Click(Visible(s_.WidgetOf(&z, z.CDp[1 + Pick(27)])), false);
    }
    if (s_.program.main()) {
      Zenit& z = *s_.program.main();
      return Click(Visible(s_.WidgetOf(&z, z.Command5)), false);
    }
    return "nothing";
  }

  // Scales a draw from the generator to 0..n-1; the % n keeps a draw that lands exactly on n
  // inside the range. Every caller passes n of at least 1.
  int Pick(int n) { return static_cast<int>(rng_.Next() * n) % n; }

 private:
  // Controls that end the program or close a window are left to the end.
  bool Closes(const form::Control* c) {
    // These controls are kept out of Candidates so random clicks never end the session early; with
    // keepIntro set, the intro's start button is protected as well.
    if (Zenit* z = s_.program.main(); z && c == &z->Command1) return true;
    if (FormIntro* i = s_.program.intro())
      if (c == &i->Command1 || (keepIntro && c == &i->CDstart)) return true;
    if (FormBrimo* a = s_.program.about())
      return c == &a->Command2[0] || c == &a->Command2[1];
    return false;
  }

  std::vector<QWidget*> Candidates() {
    std::vector<QWidget*> out;
    for (qt::FormView* v : s_.Shown()) {
      // Each view is flushed before its widgets' visibility and enabled state are read.
      v->Flush();
      for (form::Control* c : v->model().Controls()) {
        QWidget* w = v->WidgetFor(c);
        if (w && !Closes(c) && w->isVisible() && w->isEnabled())
          out.push_back(w);
      }
    }
    return out;
  }
  QWidget* Visible(QWidget* w) {
    return w && w->isVisible() && w->isEnabled() ? w : nullptr;
  }
  QWidget* Any(const std::vector<QWidget*>& ws) {
    return ws.empty() ? nullptr
                      : ws[static_cast<std::size_t>(
                            Pick(static_cast<int>(ws.size())))];
  }
  static std::string Name(QWidget* w) {
    return w ? w->metaObject()->className() : std::string("none");
  }

  std::string Click(QWidget* w, bool twice) {
    if (!w) return "click on nothing";
    // The click lands at least one pixel inside every edge: for a width of 25, Pick(23) gives
    // 0..22 and x runs from 1 to 23. For widths of 1 or 2, max(1, …) makes x equal to 1.
    const QPoint at(1 + Pick(std::max(1, w->width() - 2)),
                    1 + Pick(std::max(1, w->height() - 2)));
    if (twice) {
      QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
    } else {
      QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The first word of each returned string is what the test tallies as the event's kind.
    return std::string(twice ? "double click " : "click ") + Name(w);
  }

  std::string Type() {
    // Typing only acts on a visible line edit that has focus; anything else counts as a no-op
    // event.
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!e || !e->isVisible()) return "type with no box focused";
    static const char* pieces[] = {"0", "1",   "2", "5",  "15",  "75",
                                   "-", ".",   "e", "9",  "99",  "x",
                                   " ", "abc", "3", "-1", "1e9", "500"};
    // A k of 0 selects all and erases, a k of 1 sends one backspace, and 2 or 3 types between one
    // and three random pieces.
    const int k = Pick(4);
    if (k == 0) {
      QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(e, Qt::Key_Backspace);
      return "clear the focused box";
    }
    if (k == 1) {
      QTest::keyClick(e, Qt::Key_Backspace);
      return "backspace";
    }
    QString text;
    for (int n = 1 + Pick(3); n > 0; --n)
      text += pieces[Pick(std::size(pieces))];
    QTest::keyClicks(e, text);
    return "type \"" + text.toStdString() + "\"";
  }

  std::string Focus(const std::vector<QWidget*>& ws) {
    // Half of the time Tab moves focus on from the focused widget; the other half clicks the
    // centre of a random visible line edit.
    if (Pick(2) == 0) {
      QWidget* f = QApplication::focusWidget();
      if (!f) return "tab with no focus";
      QTest::keyClick(f, Qt::Key_Tab);
      return "tab";
    }
    std::vector<QWidget*> boxes;
    for (QWidget* w : ws)
      if (qobject_cast<QLineEdit*>(w)) boxes.push_back(w);
    QWidget* w = Any(boxes);
    if (!w) return "no box to focus";
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    return "focus a box";
  }

  std::string Scroll(const std::vector<QWidget*>& ws) {
    std::vector<QScrollBar*> bars;
    for (QWidget* w : ws)
      if (auto* b = qobject_cast<QScrollBar*>(w)) bars.push_back(b);
    if (bars.empty()) return "no scroll bar";
    QScrollBar* b =
        bars[static_cast<std::size_t>(Pick(static_cast<int>(bars.size())))];
    static const QAbstractSlider::SliderAction actions[] = {
        QAbstractSlider::SliderSingleStepAdd,
        QAbstractSlider::SliderSingleStepSub,
        QAbstractSlider::SliderPageStepAdd,
        QAbstractSlider::SliderPageStepSub,
        QAbstractSlider::SliderToMinimum,
        QAbstractSlider::SliderToMaximum};
    // Applies one of six random slider actions to a randomly chosen visible, enabled scroll bar.
    b->triggerAction(actions[Pick(std::size(actions))]);
    return "scroll";
  }

  Session& s_;
  form::Rng rng_;
};

}  // namespace

class MonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qt::InstallQtTextRenderer(); }

  void randomEventsThenCloseEveryWindow() {
    const std::uint64_t seed = EnvNumber("TESSK_MONKEY_SEED", 20261212);
    const auto events = EnvNumber("TESSK_MONKEY_EVENTS", 10000);
    qInfo("monkey seed %llu, %llu events",
          static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(events));
    // This prefix goes into every failure message, so a failing seed can be replayed.
    const QByteArray where = "seed " + QByteArray::number(seed);

    Session s;
    Monkey m(s, seed);
    QVERIFY2(s.program.intro(), where);
    // A few events on the intro window, then its start button.
    for (int k = 0; k < 20; ++k) {
      m.Event();
      s.Settle();
    }
    // The 20 events may already have pressed the start button, since it is only protected when
    // keepIntro is set; it is clicked here only if the main window does not exist yet.
    if (!s.program.main()) {
      FormIntro& intro = *s.program.intro();
      QTest::mouseClick(s.WidgetOf(&intro, intro.CDstart), Qt::LeftButton);
      s.Settle();
    }
    QVERIFY2(s.program.main() && s.program.main()->Visible(), where);

    std::string last;
    std::map<std::string, int> kinds;
    for (std::uint64_t k = 0; k < events; ++k) {
      last = m.Event();
      // Events are tallied by their first word, so "time +12 ms" counts under "time".
      ++kinds[last.substr(0, last.find(' '))];
      s.Settle();
      // Closes keeps the main window's "X" out of reach, so the main window must still exist and
      // be loaded after every event.
      QVERIFY2(s.program.main() && !s.program.main()->Unloaded(),
               where + " event " + QByteArray::number(k) + ": " + last.c_str());
    }

    QString summary;
    for (const auto& [kind, n] : kinds)
      summary += QString(" %1: %2;").arg(kind.c_str()).arg(n);
    qInfo("events:%s", qPrintable(summary));

    // The window still runs a scenario.
    Zenit& z = *s.program.main();
    // When Command5 is showing and both timers are stopped, it is clicked once before the check
    // that scenario 3 makes the timer run.
    if (z.Command5.Visible() && !z.Ti.TimerEnabled() && !z.TiA.TimerEnabled())
      z.Command5.UserClick();
    QTest::mouseClick(s.WidgetOf(&z, z.CDp[3]), Qt::LeftButton);
    const double t0 = z.eng.TickCount;
    s.driver.Advance(1000);
    // After 1000 ms of virtual time, Ti must be enabled and the engine's TickCount must have moved
    // on.
    QVERIFY2(z.Ti.TimerEnabled() && z.eng.TickCount != t0, where);

    // "X" on the main window opens the about window; its "x" ends it all.
    QTest::mouseClick(s.WidgetOf(&z, z.Command1), Qt::LeftButton);
    s.Settle();
    QVERIFY2(!s.program.main(), where);
    FormBrimo* about = s.program.about();
    QVERIFY2(about && about->Visible(), where);
    QTest::mouseClick(s.WidgetOf(about, about->Command2[0]), Qt::LeftButton);
    s.Settle();
    // Ending must call the platform's quit exactly once.
    QVERIFY2(s.program.Ended() && s.platform.quits == 1, where);
  }

  void xOnTheIntroEndsWithoutAMainWindow() {
    Session s;
    // With keepIntro set and a seed of 7, neither of the intro's buttons can be hit; the scenario
    // and Command5 branches need a main window, so 50 events leave the intro up.
    Monkey m(s, 7);
    m.keepIntro = true;
    for (int k = 0; k < 50; ++k) {
      m.Event();
      s.Settle();
    }
    QVERIFY(!s.program.main());
    FormIntro& intro = *s.program.intro();
    QTest::mouseClick(s.WidgetOf(&intro, intro.Command1), Qt::LeftButton);
    s.Settle();
    QVERIFY(s.program.Ended());
    QCOMPARE(s.platform.quits, 1);
    QVERIFY(!s.program.main());
  }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
