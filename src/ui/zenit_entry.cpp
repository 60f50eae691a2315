// Handlers of the surface-point fields of the "Details" panel and of the
// clickable labels La(3) and La(0).
#include <string>

#include "ui/zenit.h"

namespace tessk::ui {

void Zenit::Text3_Change() {
  // Points drawn with the old count would stay on the display, so every
  // change starts from a blank window.
  ClearWindow();
  const double n = form::Val(Text3.Text());
  // At least three points per ring; writing "3" runs this handler once more,
  // which clears again and accepts it. The upper limit (32) is applied where
  // the points are drawn.
  if (n < 3) Text3.SetText("3");
}

void Zenit::Text3_DblClick() {
  // A random count of points per ring, 3..32.
  const double r = rt().rng().Next();
  const auto n = form::FloorInt<int>(r * 30) + 3;
  Text3.SetText(std::to_string(n));
  ClearWindow();
}

void Zenit::Text6_DblClick() {
  // Steps the number of rings 1, 2, ..., 6, 1, ...; "0", a non-number or
  // anything above 5 goes to 1 (anything below 0 moves up by one).
  auto n = form::CInt<std::int64_t>(form::Val(Text6.Text()));
  n = n <= 5 ? n + 1 : 1;
  Text6.SetText(std::to_string(n));
  ClearWindow();
}

void Zenit::La_Click(int Index) {
  if (Index == 3) {
    // The radius of the major pair becomes the radius of the minor bodies
    // at the next start.
    Text1.SetText(Text5.Text());
  } else if (Index == 0) {
    scenarios.Asgard();  // show the selected body in the editor again
  }
}

}  // namespace tessk::ui
