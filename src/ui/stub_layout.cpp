// Placeholder until the control table is built; replaced by its own file.
#include "ui/zenit.h"

namespace tessk {

void Zenit::BuildLayout() { Pict.CreateSurface(RGB(255, 255, 255)); }

}  // namespace tessk
