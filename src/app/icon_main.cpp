// tessk-icon SIZE FILE: writes the program's icon, drawn by the program's
// own code, as a SIZE x SIZE PNG (run at build time for installation).
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "qt/pictures.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  bool ok = false;
  const int size = args.size() == 3 ? args[1].toInt(&ok) : 0;
  if (!ok || size <= 0) {
    fprintf(stderr, "usage: tessk-icon SIZE FILE.png\n");
    return 2;
  }
  const QPixmap icon = tessk::qt::Picture("planet_blue", size, size);
  return icon.save(args[2], "PNG") ? 0 : 1;
}
