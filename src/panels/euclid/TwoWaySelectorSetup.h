#pragma once

#include "editor/widgets/LvSelectorRow.h"

/** Two joined buttons in the Euclidean panels' style: light when on, the
    panel showing through when off, framed in light grey of the alpha. */
LvSelectorRow::Setup makeTwoWaySelectorSetup (const juce::StringArray& texts, const juce::StringArray& tooltips,
                                              double fontSize, juce::uint8 outlineAlpha);
