// The desktop program: intro window, main window, about window. Named on the
// command line (as a file manager names it), a snapshot file opens at once
// in the main window instead of the intro.
#include <QApplication>
#include <QStringList>

#include "qt/app.h"
#include "qt/driver.h"
#include "ui/links.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessk");
  tessk::ui::SetProgramDir(
      tessk::qt::FilePath(QApplication::applicationDirPath()));
  tessk::qt::InstallDesktopLook();
  tessk::qt::DesktopApp desktop;
  const QStringList args = QApplication::arguments();
  if (args.size() > 1)
    desktop.StartWith(tessk::qt::FilePath(args.at(1)));
  else
    desktop.Start();
  return QApplication::exec();
}
