#include "math/elementary.h"
#include "math/slow.h"

namespace tessk::math {

double Pow(double x, double y) { return SlowPow(x, y); }

}  // namespace tessk::math
