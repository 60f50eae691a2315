// The desktop program: intro window, main window, about window.
#include <QApplication>

#include "qt/app.h"
#include "ui/links.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessk");
  tessk::ui::SetProgramDir(
      QApplication::applicationDirPath().toLocal8Bit().toStdString());
  tessk::qt::InstallDesktopLook();
  tessk::qt::DesktopApp desktop;
  desktop.Start();
  return QApplication::exec();
}
