#include "screenshots/ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/LvEditorContext.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
    struct TrackSetting
    {
        const char* name;
        int note;
        int channel;
    };

    // Every track named, on its own note and channel; track 8 keeps no name.
    const TrackSetting settings[] {
        { "Kick", 36, 10 }, { "Snare", 38, 10 }, { "Hat", 42, 10 }, { "Bass", 24, 2 },
        { "Lead", 72, 3 },  { "Pad", 60, 4 },    { "Perc", 127, 16 }, { "", 0, 1 },
    };


    /** Names, notes and channels in every row, as a user would set them. */
    void setUpTrackSettings (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& grid = editor.getMainPanel().getGridPanel();

        for (int t = 0; t < 8; ++t)
        {
            const auto prefix = "trk" + juce::String (t + 1);
            setParameter (editor, prefix + "_note", (float) settings[t].note);
            setParameter (editor, prefix + "_ch", (float) (settings[t].channel - 1));

            auto& label = grid.getTrackPanel (t).getCtrlPanel().getSettingPanel().getNameLabel();
            label.setText (settings[t].name, juce::sendNotification);
        }

        // The menus and labels follow on the message thread.
        ScreenshotRender::waitUntilSettled (editor);
    }
}

namespace ScreenshotRender
{
juce::Image renderTrackSettings (int scale)
{
    return renderEditor (scale, setUpTrackSettings);
}

juce::Image renderTrackNotePopup (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        setUpTrackSettings (editor);

        // Track 5's note menu, opened as a click opens it: its keyboard in a
        // call-out box inside the editor.
        auto& panel = editor.getMainPanel().getGridPanel().getTrackPanel (4).getCtrlPanel().getSettingPanel();
        panel.getNoteMenu().showPopup();
        ScreenshotRender::waitUntilSettled (editor);
    });
}
} // namespace ScreenshotRender
