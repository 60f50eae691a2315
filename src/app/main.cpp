// The desktop program: intro window, main window, about window. Named on the
// command line (as a file manager names it), a snapshot file opens at once
// in the main window instead of the intro; so does a run's link
// (`tessk '#scenario=12&seed=7&tick=4000'`), run to its tick.
#include <QApplication>
#include <QStringList>

#include "qt/app.h"
#include "qt/driver.h"
#include "ui/links.h"
#include "ui/run_link.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessk");
  tessk::ui::SetProgramDir(
      tessk::qt::FilePath(QApplication::applicationDirPath()));
  tessk::qt::InstallDesktopLook();
  tessk::qt::DesktopApp desktop;
  const QStringList args = QApplication::arguments();
  if (args.size() < 2)
    desktop.Start();
  else if (const std::string a = args.at(1).toStdString();
           tessk::ui::LooksLikeRunLink(a))
    desktop.StartLink(a);
  else
    desktop.StartWith(tessk::qt::FilePath(args.at(1)));
  return QApplication::exec();
}
