// The comparison window on the real view and timers: D on the finished
// construct of scenario 27 brings up the window, whose picture (painted by
// the Qt painting of --strain-png) shows H1 in red over the upper half and
// L1 in green over the lower, with the numbers above it. Set
// TESSK_SCREENSHOT=FILE.png to keep a picture of the window.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "qt/app.h"
#include "qt/strain_chart.h"
#include "qt/view.h"
#include "ui/program.h"
#include "ui/strain_window.h"
#include "ui/zenit.h"
#include "wave/strain_file.h"

using namespace tessk;

class StrainViewTest : public QObject {
  Q_OBJECT

 private slots:
  void DShowsTheComparisonWindow() {
    if (!wave::StrainFilesReadable()) QSKIP("built without HDF5");
    qt::InstallQtStrainPainter();
    form::HeadlessPlatform platform;
    qt::DesktopApp app(platform);
    app.program().ShowMain();
    ui::Zenit* z = app.program().main();
    app.program().StrainWindow().folder = TESSK_STRAIN_DIR;
    z->TXran.SetText("33333");
    z->CDp[27].UserClick();
    // The construct's slide ends the run by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!z->TiA.TimerEnabled() && !z->Ti.TimerEnabled(),
                             120000);
    QVERIFY(z->PressKey("D"));
    ui::FormStrain& w = app.program().StrainWindow();
    qt::FormView* v = app.ViewOf(&w);
    QVERIFY(v);
    QTRY_VERIFY(v->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(
        w.LaStatus.Caption().rfind("GW150914 in H1+L1: SNR 8.92", 0) == 0,
        30000);
    QVERIFY(platform.boxes.empty());
    v->Flush();
    auto* label = qobject_cast<QLabel*>(v->WidgetFor(&w.LaStatus));
    QVERIFY(label);
    QCOMPARE(label->text(), QString::fromStdString(w.LaStatus.Caption()));
    QTest::qWait(100);  // a frame of the view
    const QImage shot = v->grab().toImage();
    if (const QByteArray keep = qgetenv("TESSK_SCREENSHOT"); !keep.isEmpty())
      shot.save(QString::fromLocal8Bit(keep));
    // The picture's curves: red in the upper half, green in the lower.
    const QRect pic = v->WidgetFor(&w.PicStrain)->geometry();
    int red = 0, green = 0;
    for (int y = pic.top(); y < pic.bottom(); ++y)
      for (int x = pic.left(); x < pic.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        const bool upper = y < pic.center().y();
        if (upper && c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
        if (!upper && c.green() > 110 && c.red() < 80 && c.blue() < 110)
          ++green;
      }
    QVERIFY2(red > 300, qPrintable(QString::number(red)));
    QVERIFY2(green > 300, qPrintable(QString::number(green)));
  }
};

QTEST_MAIN(StrainViewTest)
#include "strain_view_test.moc"
