#pragma once

#include "editor/widgets/LvMidiFxPanelBase.h"
#include "editor/widgets/WidgetFixture.h"
#include "model/ScaleData.h"

#include <set>

/** An open editor whose scale preset folder is a folder of the test's own,
    for the two scale units. The units live in the main panel at the size
    the scale panel gives them. */
class ScaleUnitFixture : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        presets().createDirectory();
        editor->getContext().settings.scalePresetFolder = presets().getFullPathName();
    }

    const LvEditorContext& context()   { return editor->getContext(); }
    juce::ValueTree scaleTree()        { return context().getScaleTree(); }
    ScaleData& scaleModel()            { return context().scaleData; }
    juce::File presets() const         { return folder.folder().getChildFile ("Scale"); }

    static juce::String flagName (int interval)
    {
        const int white[] { 0, 2, 4, 5, 7, 9, 11 };
        const int black[] { 1, 3, 6, 8, 10 };

        for (int n = 0; n < 7; ++n)
            if (white[n] == interval)
                return "scale_type1_wkey" + juce::String (n + 1);

        for (int n = 0; n < 5; ++n)
            if (black[n] == interval)
                return "scale_type1_bkey" + juce::String (n + 1);

        return {};
    }

    /** The flags of the intervals as the tree holds them (1 in, 0 out). */
    void setFlags (const std::set<int>& intervals)
    {
        for (int i = 0; i < 12; ++i)
            scaleTree().setProperty (flagName (i), intervals.count (i) > 0 ? 1 : 0, nullptr);
    }

    std::set<int> flagsInTree()
    {
        std::set<int> in;

        for (int i = 0; i < 12; ++i)
            if (ScaleData::isInScale (scaleTree()[flagName (i)]))
                in.insert (i);

        return in;
    }

    /** A ".scaletype1" file with the flags of the intervals (all twelve written). */
    juce::File writeType1Preset (const juce::String& relativePath, const std::set<int>& intervals)
    {
        juce::XmlElement xml ("Preset");

        for (int i = 0; i < 12; ++i)
            xml.setAttribute (flagName (i), intervals.count (i) > 0 ? 1 : 0);

        const auto file = presets().getChildFile (relativePath + ".scaletype1");
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (xml.writeTo (file));
        return file;
    }

    /** Loads a file of the folder as choosing it in the unit's preset list does. */
    static void loadThroughMenu (LvMidiFxPanelBase& unit, const juce::File& file)
    {
        juce::PopupMenu menu;
        unit.createPresetMenu (menu, false, true);
        const auto index = unit.presetPaths.indexOf (file.getFullPathName());
        ASSERT_GE (index, 0) << file.getFullPathName();
        unit.handlePresetMenuResult (LvMidiFxPanelBase::firstPresetId + index);
    }

    static inline const std::set<int> major { 0, 2, 4, 5, 7, 9, 11 };
    static inline const std::set<int> dorian { 0, 2, 3, 5, 7, 9, 10 };
    static inline const std::set<int> minorPentatonic { 0, 3, 5, 7, 10 };
};
