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

    /** The open call-out box over the editor, or nullptr. */
    juce::CallOutBox* box()
    {
        for (auto* child : editor->getChildren())
            if (auto* b = dynamic_cast<juce::CallOutBox*> (child))
                if (b->isCurrentlyModal (false))
                    return b;

        return nullptr;
    }

    /** The overwrite question in the open box, or nullptr. */
    LvOverWritePresetWndw2* question()
    {
        auto* b = box();
        return b != nullptr ? dynamic_cast<LvOverWritePresetWndw2*> (b->getChildComponent (0)) : nullptr;
    }
};
