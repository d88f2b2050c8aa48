#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** Draws a window's resize corner as diagonal grip lines, where the base
    leaves it invisible. Set on a whole window, it also gives that window's
    title bar and menus this instance's own colours.
*/
class LvCLAF_ResizeCorner : public LvCLAF_Base
{
public:
    LvCLAF_ResizeCorner() = default;
    ~LvCLAF_ResizeCorner() override = default;

    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ResizeCorner)
};
