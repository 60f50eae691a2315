// The desktop program.
#include <QApplication>
#include <QStyleFactory>

#include "form/form.h"
#include "qt/driver.h"
#include "qt/pictures.h"
#include "qt/view.h"
#include "ui/zenit.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setWindowIcon(tessk::qt::WindowIcon());
  tessk::qt::InstallQtTextRenderer();
  tessk::qt::QtPlatform platform;
  tessk::form::Runtime rt(platform);
  tessk::qt::QtDriver driver(rt);
  tessk::Zenit zenit(rt);
  tessk::qt::FormView view(zenit);
  view.show();
  return QApplication::exec();
}
