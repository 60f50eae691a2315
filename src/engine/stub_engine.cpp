// Placeholder until this subsystem is built; replaced by its own files.
#include "ui/zenit.h"

namespace tessk {

void Zenit::Ti_Timer() {}
void Zenit::CDrepair_Click() {}
double Zenit::DecayBod(int, double, double) { return 0; }
void Zenit::Newton(int) {}
void Zenit::Bomb(int, int, int, int, int) {}
void Zenit::Horizon() {}
void Zenit::WireEngine() {}

}  // namespace tessk
