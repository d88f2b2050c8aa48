/*
 * Notes which mouse button made the click, then continues the normal click handling.
 */
#include "editor/widgets/RndButton.h"

RndButton::RndButton() = default;

RndButton::~RndButton() = default;

void RndButton::clicked (const juce::ModifierKeys& modifiers)
{
    rightClicked = modifiers.isRightButtonDown();
    juce::TextButton::clicked (modifiers);
}
