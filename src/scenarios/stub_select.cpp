// Placeholder until this subsystem is built; replaced by its own files.
#include "ui/zenit.h"

namespace tessk {

void Zenit::CDp_Click(int) {}
void Zenit::KlikBut() {}
void Zenit::Tr_Timer() {}
void Zenit::WireScenarios() { WireRunEdit(); }

}  // namespace tessk
