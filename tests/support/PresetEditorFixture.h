#pragma once

#include "editor/LvOverWritePresetWndw2.h"
#include "support/EditorFixture.h"

/** The editor fixture with a preset folder of the test's own and a look at
    the overwrite question the editor may have open. */
class PresetEditorFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        presets().createDirectory();
    }

    juce::File presets() const   { return folder.folder().getChildFile ("presets"); }

    /** The overwrite question in the open box, or nullptr. */
    LvOverWritePresetWndw2* question()   { return openCallOutContent<LvOverWritePresetWndw2>(); }
};
