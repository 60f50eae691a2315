// A main window in the state a scenario click leaves just before it presses
// Go: the standard pair of the engine tests, the body kinds and minor bodies
// as a scenario writes them, the body count and minor radius fields, and the
// start-up chaser stopped. Timers run in virtual time.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_fixture.h"
#include "form/form.h"
#include "support/support.h"

namespace tessk::testing {

struct RunFixture : EngineFixture {
  form::VirtualDriver drv{rt};

  RunFixture() { ScenarioState(5); }

  // The state a click on scenario `no` leaves before Go.
  void ScenarioState(float no) {
    z.Tr.SetTimerEnabled(false);
    z.scen.ScenarioNo = no;
    z.TXn.SetText("2");
    z.Text1.SetText("15");
    e.BodyType[1] = 1;
    e.BodyType[2] = 2;
    for (int i = 3; i < kBodies; ++i) {
      e.BodyType[i] = 3;
      e.Gone[i] = 1;
    }
  }

  void Go() { z.Command2.Press(); }
  void Pause() { z.Command5.Press(); }

  // Go, then Pause: the editor is open on the body last chosen.
  void StartPaused() {
    Go();
    Pause();
  }

  // A person types into a box and leaves it (the focus goes to the "Clear"
  // button, which does nothing until clicked).
  void Type(form::TextBox& box, const char* text) {
    box.SetFocus();
    box.UserSetText(text);
    z.Command4.SetFocus();
  }

  bool EditorOpen() const { return z.TxTyp.Visible(); }

  // The controls of the editor that Pause shows and continuing hides.
  std::vector<form::Control*> EditorControls() {
    std::vector<form::Control*> v = {&z.TxTyp,  &z.TXTOden, &z.La[0],
                                     &z.La[16], &z.Qui,     &z.Frame2,
                                     &z.Chon,   &z.LabTab,  &z.Shark};
    for (int k = 0; k <= 4; ++k) {
      v.push_back(&z.TXTp[k]);
      v.push_back(&z.Label6[k]);
    }
    return v;
  }
};

}  // namespace tessk::testing
