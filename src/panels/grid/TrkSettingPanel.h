#pragma once

#include "editor/LvQsx2_GuiBase.h"

/** A grid track's setting panel. A KeyboardMenu2 inside it points its
    call-out box at a wider strip. */
class TrkSettingPanel : public LvQsx2_GuiBase
{
public:
    TrkSettingPanel() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrkSettingPanel)
};
