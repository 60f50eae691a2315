// tessk-web-pictures DIR: writes the pictures of the program's windows as
// the page shows them, drawn by the desktop's own picture code, as PNG
// files into DIR: <id>-<width>x<height>.png for every picture a control or
// window shows at its size, cursor-<id>.png for the mouse cursors and
// icon.png (run by scripts/web.sh when it builds the page).
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSet>
#include <cstdio>

#include "form/form.h"
#include "qt/pictures.h"
#include "ui/about.h"
#include "ui/intro.h"
#include "ui/program.h"
#include "ui/zenit.h"

namespace {

int Px(double twips) { return static_cast<int>(twips) / 15; }

bool Save(const QString& dir, const QString& id, int w, int h,
          QSet<QString>& done) {
  const QString name = QString("%1-%2x%3.png").arg(id).arg(w).arg(h);
  if (done.contains(name) || w <= 0 || h <= 0) return true;
  done.insert(name);
  return tessk::qt::Picture(id, w, h).save(QDir(dir).filePath(name), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessk-web-pictures DIR\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(dir);
  tessk::form::HeadlessPlatform platform;
  tessk::form::Runtime rt(platform);
  tessk::ui::Program program(rt);
  program.Start();
  program.ShowMain();
  program.ShowAbout();
  QSet<QString> done, cursors;
  bool ok = true;
  for (tessk::form::Form* f :
       {static_cast<tessk::form::Form*>(program.intro()),
        static_cast<tessk::form::Form*>(program.main()),
        static_cast<tessk::form::Form*>(program.about())}) {
    if (!f) continue;
    if (!f->Picture().empty())
      ok &= Save(dir, QString::fromStdString(f->Picture()),
                 f->WidthTwips() / 15, f->HeightTwips() / 15, done);
    for (const tessk::form::Control* c : f->Controls()) {
      if (!c->Picture().empty())
        ok &= Save(dir, QString::fromStdString(c->Picture()), Px(c->Width()),
                   Px(c->Height()), done);
      if (!c->Cursor().empty())
        cursors.insert(QString::fromStdString(c->Cursor()));
    }
  }
  for (const QString& id : cursors) {
    const QCursor cur = tessk::qt::Cursor(id);
    ok &= cur.pixmap().save(QDir(dir).filePath("cursor-" + id + ".png"), "PNG");
  }
  ok &= tessk::qt::WindowIcon().pixmap(64, 64).save(
      QDir(dir).filePath("icon.png"), "PNG");
  return ok ? 0 : 1;
}
