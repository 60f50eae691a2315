#include "math/elementary.h"
#include "math/slow.h"

namespace tessk::math {

double Sin(double x) { return SlowSin(x); }
double Cos(double x) { return SlowCos(x); }

}  // namespace tessk::math
