// Placeholder until this subsystem is built; replaced by its own files.
#include "ui/zenit.h"

namespace tessk {

void Zenit::Command2_Click() {}
void Zenit::Command5_Click() {}
void Zenit::Optim_Click(int) {}
void Zenit::TXt_LostFocus() {}
void Zenit::Asgard() {}
void Zenit::SetBody(int) {}
void Zenit::Ocean(int) {}
void Zenit::Bifrost() {}
void Zenit::Qui_Change() {}
void Zenit::Hsp_Change(int) {}
void Zenit::TXTp_LostFocus(int) {}
void Zenit::Opadd_Click(int) {}
void Zenit::TiF_Timer() {}
void Zenit::WireRunEdit() {}

}  // namespace tessk
