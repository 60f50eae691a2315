// The main window as the program builds it (control table, load handler,
// wiring), driven in virtual time: the start-up timer, scenario clicks and
// the timers that a scenario starts.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "form/form.h"
#include "support/support.h"

namespace tessk::scentest {

constexpr form::Color kRest = form::RGB(208, 255, 128);       // La(0) fore
constexpr form::Color kHighlight = form::RGB(0, 255, 0);      // Label1 fore
constexpr form::Color kWhiteRest = form::RGB(255, 255, 255);  // 23..25
constexpr form::Color kAmberRest = form::RGB(255, 204, 0);    // 26
constexpr form::Color kOrangeRest = form::RGB(255, 128, 0);   // 27

// Resting colour of scenario button k.
constexpr form::Color RestOf(int k) {
  if (k >= 23 && k <= 25) return kWhiteRest;
  if (k == 26) return kAmberRest;
  if (k == 27) return kOrangeRest;
  return kRest;
}

struct ScenarioFixture : ::testing::Test {
  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  Zenit z{rt};
  form::VirtualDriver driver{rt};

  CommandButton& Button(int k) { return z.CDp[static_cast<std::size_t>(k)]; }
  // A person clicks scenario button k.
  void Click(int k) { Button(k).UserClick(); }
  // Runs the start-up timer n ticks.
  void Chase(int n) { ASSERT_EQ(driver.RunTicks(z.Tr, n), n); }

  // Sets physics box k without its click handler (which would not let the
  // Newton box go unticked), to set up a state a user could reach before.
  void SetQuietly(CheckBox& box, int v) {
    const auto handler = box.Click;
    box.Click = nullptr;
    box.SetValue(v);
    box.Click = handler;
  }
};

}  // namespace tessk::scentest
