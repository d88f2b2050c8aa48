/*
 * Samples eight library shapes into interpolating tables at construction, then answers lookups by
 * clamped waveform index; id 7 comes from getSCurveUp instead of getShape.
 */
#include "panels/euclid/LfoWaveDispTables.h"

LfoWaveDispTables::LfoWaveDispTables()
{
    for (size_t k = 0; k < tables.size(); ++k)
    {
        const auto shape = shapeIds[k] == 7 ? shapes->getSCurveUp() : shapes->getShape (shapeIds[k]);
        tables[k].initialise (shape, 0.0f, 1.0f, (size_t) numPoints);
    }
}

float LfoWaveDispTables::lookup (int waveform, float phase) const noexcept
{
    return tables[(size_t) juce::jlimit (0, numTables - 1, waveform)] (phase);
}
