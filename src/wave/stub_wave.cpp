// Placeholder until this subsystem is built; replaced by its own files.
#include "ui/zenit.h"

namespace tessk {

// Defines each of these Zenit members with an empty body, so a call returns at once and changes no
// state; the members that take an int leave it unnamed and ignore it, whatever value is passed.
void Zenit::TikTok() {}
void Zenit::Bloop() {}
void Zenit::BothBinary() {}
void Zenit::ReTune(int) {}
void Zenit::CDfrab_Click() {}
void Zenit::Sketch() {}
void Zenit::SinFin() {}
void Zenit::Scend() {}
void Zenit::RedLine() {}
void Zenit::GreenLine() {}
void Zenit::BlueLine() {}
void Zenit::OraLine() {}
void Zenit::TurqLine() {}
void Zenit::GreyLine() {}
void Zenit::BlackLine() {}
void Zenit::GrooLine() {}
void Zenit::YeLine() {}
void Zenit::OpLIGO_Click(int) {}
void Zenit::LaTime_Click() {}
void Zenit::AlbertE(int) {}
void Zenit::LaChirp_Click(int) {}
void Zenit::TiA_Timer() {}
void Zenit::PicLigo_Click() {}
void Zenit::DisCalc() {}
void Zenit::RotaP(int) {}
void Zenit::WireWave() {}

}  // namespace tessk
