// Connects the events of the controls whose handlers live in src/ui.
#include "ui/zenit.h"

namespace tessk {

// Each event is bound to a lambda that captures this, so these bindings are valid only while this
// window lives; array controls also capture their index k, which the handler receives as Index
// (Cosmos[3] calls Cosmos_Click(3)).
void Zenit::WireUi() {
  // Every element of the array gets a handler, but Cosmos_Click ignores any index outside 0..5.
  for (int k = 0; k < static_cast<int>(Cosmos.size()); ++k)
    Cosmos[k].Click = [this, k] { Cosmos_Click(k); };
  HSgrav.Change = [this] { HSgrav_Change(); };
  TXGspeed.LostFocus = [this] { TXGspeed_LostFocus(); };
  ChBlack.Click = [this] { ChBlack_Click(); };
  // Option 0 sets WrapDiv to 2, and every other option sets it to 1.
  for (int k = 0; k < static_cast<int>(Och.size()); ++k)
    Och[k].Click = [this, k] { Och_Click(k); };
  Command6.Click = [this] { Command6_Click(); };

  Text3.Change = [this] { Text3_Change(); };
  Text3.DblClick = [this] { Text3_DblClick(); };
  Text6.DblClick = [this] { Text6_DblClick(); };
  for (int k = 0; k < static_cast<int>(La.size()); ++k)
    La[k].Click = [this, k] { La_Click(k); };

  Command4.Click = [this] { Command4_Click(); };
  CDpaper.Click = [this] { CDpaper_Click(); };
  Chboo.Click = [this] { Chboo_Click(); };
  Chon.Click = [this] { Chon_Click(); };
  Command1.Click = [this] { Command1_Click(); };

  Command3.Click = [this] { Command3_Click(); };
  ImMoon.Click = [this] { ImMoon_Click(); };
  for (int k = 0; k < static_cast<int>(CDwww.size()); ++k)
    CDwww[k].Click = [this, k] { CDwww_Click(k); };
}

}  // namespace tessk
