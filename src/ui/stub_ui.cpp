// Placeholder until this subsystem is built; replaced by its own files.
#include "ui/zenit.h"

namespace tessk {

// Each handler here has an empty body, so the events Zenit::Wire routes to them change no state.
void Zenit::Cosmos_Click(int) {}
void Zenit::HSgrav_Change() {}
void Zenit::TXGspeed_LostFocus() {}
void Zenit::ChBlack_Click() {}
void Zenit::Och_Click(int) {}
void Zenit::Command6_Click() {}
void Zenit::Text3_Change() {}
void Zenit::Text3_DblClick() {}
void Zenit::Text6_DblClick() {}
void Zenit::La_Click(int) {}
void Zenit::Command4_Click() {}
void Zenit::CDpaper_Click() {}
void Zenit::Chboo_Click() {}
void Zenit::Chon_Click() {}
void Zenit::Command1_Click() {}
void Zenit::Command3_Click() {}
void Zenit::ImMoon_Click() {}
void Zenit::CDwww_Click(int) {}
void Zenit::WebBit() {}
// WireUi is empty as well, so calling it connects no events.
void Zenit::WireUi() {}

}  // namespace tessk
