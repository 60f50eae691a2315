#include "ui/zenit.h"

namespace tessk {

Zenit::Zenit(form::Runtime& rt, Program* p)
    : Form(rt, "Zenit", 15360, 11520, RGB(0, 0, 0)), program(p) {
  CreateSurface();
  BuildLayout();
  WireEngine();
  WireWave();
  WireScenarios();
  WireUi();
  Form_Load();
}

Zenit::~Zenit() = default;

}  // namespace tessk
