// The engine tests' fixture over a whole main window, as the program builds
// it (control table, load handler, handlers of every control).
#pragma once

#include "support/engine_fixture.h"
#include "support/support.h"

namespace tessk::testing {

using support::KmPerStep;
using support::kVelScale;
using EngineFixture = support::EngineFixtureT<Zenit>;

}  // namespace tessk::testing
