#include "math/elementary.h"
#include "math/slow.h"

namespace tessk::math {

double Atan(double x) { return SlowAtan(x); }

}  // namespace tessk::math
