// The about window `FormBrimo`, shown when the main window is closed: its
// "x" buttons and a click on its picture end the program; its web button
// opens the program's help page.
#pragma once

#include <array>

#include "form/controls.h"
#include "form/form.h"

namespace tessk::ui {

class Program;

class FormBrimo : public form::Form {
 public:
  // Without a program (a test), ending only unloads the window and asks the
  // platform to end.
  explicit FormBrimo(form::Runtime& rt, Program* program = nullptr);
  ~FormBrimo() override;

  Program* program = nullptr;

  std::array<form::CommandButton, 2> Command2;  // "x" at both top corners
  form::CommandButton Command1;                 // "visit the help page"

  void Command1_Click();
  void Command2_Click(int Index);
  void Form_Click();

 private:
  void BuildLayout();
  void EndProgram();
};

}  // namespace tessk::ui
