// The intro window `FormIntro`: a full-screen title page with a start button.
// Its timer opens the main window by itself after 60 ticks of 500 ms.
#pragma once

#include <array>
#include <cstdint>

#include "form/controls.h"
#include "form/form.h"

namespace tessk::ui {

class Program;

class FormIntro : public form::Form {
 public:
  // Builds the controls and connects their handlers; the timer runs from
  // here. Without a program (a test), the start button only closes the intro
  // and "X" only asks the platform to end.
  explicit FormIntro(form::Runtime& rt, Program* program = nullptr);
  ~FormIntro() override;

  Program* program = nullptr;

  // Dark bars along the top, bottom, left and right edges.
  std::array<form::Label, 4> Label1;
  form::PictureBox Picture1;  // title banner
  form::TextBox Text1;        // subtitle
  form::CommandButton CDstart;
  form::CommandButton Command1;  // "X"
  form::Timer TimIntro;

  // Ticks of TimIntro so far.
  std::int32_t IntroTicks = 0;

  void TimIntro_Timer();
  void CDstart_Click();
  void Command1_Click();

 private:
  void BuildLayout();
  void WireKeys();
};

}  // namespace tessk::ui
