// The desktop program: intro window, main window, about window.
#include <QApplication>
#include <QStyleFactory>

#include "qt/app.h"
#include "qt/pictures.h"
#include "qt/text.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessk");
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setWindowIcon(tessk::qt::WindowIcon());
  tessk::qt::InstallQtTextRenderer();
  tessk::qt::DesktopApp desktop;
  desktop.Start();
  return QApplication::exec();
}
