// The desktop program: intro window, main window, about window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "qt/app.h"

namespace {

// The help page lives next to the program wherever it was installed
// (<prefix>/bin/tessk -> <prefix>/share/doc/tessk), or in the source tree
// when the program runs from a build directory inside it. A help directory
// given in TESSK_HELP_DIR wins.
void FindHelpPage() {
  if (!qEnvironmentVariableIsEmpty("TESSK_HELP_DIR")) return;
  const QDir bin(QApplication::applicationDirPath());
  for (const char* rel : {"../share/doc/tessk", "../doc/help"}) {
    const QString dir = QDir::cleanPath(bin.filePath(rel));
    if (QFileInfo(dir + "/index.html").isFile()) {
      qputenv("TESSK_HELP_DIR", dir.toLocal8Bit());
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessk");
  FindHelpPage();
  tessk::qt::InstallDesktopLook();
  tessk::qt::DesktopApp desktop;
  desktop.Start();
  return QApplication::exec();
}
