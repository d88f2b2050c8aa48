/*
 * Times the shared idle and busy grid cases, processor and engine.
 */
#include "ModeCases.h"

LVQSX2_MODE_BENCHMARKS (ModeCases::idleGrid, "gridIdle");
LVQSX2_MODE_BENCHMARKS (ModeCases::busyGrid, "gridWorstCase");
