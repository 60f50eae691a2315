// A main window with the design-time values of the controls the wave-form
// subsystem reads, a recorder for the text printed on the graph, and small
// helpers to look at the graph's pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"
#include "form/surface.h"
#include "support/support.h"

namespace tessk::wavetest {

constexpr form::Color kWhite = form::RGB(255, 255, 255);
constexpr form::Color kBlack = form::RGB(0, 0, 0);
constexpr form::Color kPenRed = form::RGB(255, 0, 0);
using support::kLampStart;
constexpr form::Color kOlive = form::RGB(128, 128, 0);
constexpr form::Color kGreen = form::RGB(0, 128, 0);
using support::kBody1Colour;
using support::kBody2Colour;
using support::kSpeedColours;

// Records each text printed on a surface instead of drawing it.
class PrintLog : public form::TextRenderer {
 public:
  struct Item {
    std::string text;
    int px;
    int py;
    double points;
    bool bold;
  };
  Extent DrawText(form::Surface&, int px, int py, std::string_view text,
                  double points, bool bold, form::Color) override {
    items.push_back({std::string(text), px, py, points, bold});
    return {static_cast<int>(text.size()) * 6, 12};
  }
  std::vector<Item> items;
};

using support::SelectSpeed;
using support::SetDesignValues;

class WaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDesignValues(z);
    z.Graph().SetTextRenderer(&prints);
  }
  void TearDown() override { z.Graph().SetTextRenderer(nullptr); }

  // Colour of the graph pixel under (x, y) in twips.
  form::Color GraphAt(double x, double y) { return z.Graph().Point(x, y); }
  // Number of graph pixels of colour c.
  int GraphCount(form::Color c) {
    int n = 0;
    for (auto px : z.Graph().Pixels()) n += (px == c);
    return n;
  }
  // Number of graph pixels that are not white.
  int GraphInk() {
    return static_cast<int>(z.Graph().Pixels().size()) - GraphCount(kWhite);
  }

  form::HeadlessPlatform platform;
  form::Runtime rt{platform};
  std::unique_ptr<Zenit> zp = std::make_unique<Zenit>(rt);
  Zenit& z = *zp;
  PrintLog prints;
};

}  // namespace tessk::wavetest
