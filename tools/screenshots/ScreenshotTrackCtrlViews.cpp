#include "screenshots/ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/LvEditorContext.h"
#include "editor/LvPopupKeeper.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "plugin/PluginProcessor.h"

namespace
{
    /** Track 1 on "C" with tracks 3 and 6 linked to it, the others on their
        own snapshots and master chainers. */
    void setUpTrackControls (Lvqsx2AudioProcessorEditor& editor)
    {
        setParameter (editor, "trk3_snaplink", 1.0f);
        setParameter (editor, "trk6_snaplink", 1.0f);
        setParameter (editor, "trk1_snap", 2.0f);
        setParameter (editor, "trk2_snap", 5.0f);
        setParameter (editor, "trk4_snap", 7.0f);
        setParameter (editor, "trk8_snap", 1.0f);
        // The buttons follow their parameters (100 ms) and the rows reload (50 ms).
        ScreenshotRender::waitUntilSettled (editor);

        setParameter (editor, "trk2_masterchainer", 6.0f);
        setParameter (editor, "trk5_masterchainer", 0.0f);
        setParameter (editor, "trk7_masterchainer", 3.0f);
        // The buttons follow their parameters (100 ms) and the rows reload (50 ms).
        ScreenshotRender::waitUntilSettled (editor);
    }
}

namespace ScreenshotRender
{
juce::Image renderTrackControls (int scale)
{
    return renderEditor (scale, setUpTrackControls);
}

juce::Image renderTrackResetMenu (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& ctrl = editor.getMainPanel().getGridPanel().getTrackPanel (3).getCtrlPanel();
        auto& button = ctrl.getInitialiseButton();

        // Drawn inside the editor rather than on the desktop, where the
        // snapshot would not see it; placed where a click on "E" opens it.
        editor.getPopupKeeper().showMenuAsync (ctrl.createResetMenu(),
                                               ctrl.createResetMenuOptions (editor.getWidth())
                                                   .withParentComponent (&editor)
                                                   .withTargetScreenArea (button.getScreenBounds().withSize (1, 1)
                                                                              .translated (button.getWidth() / 2, button.getHeight() / 2)),
                                               [] (int) {});
    });
}
} // namespace ScreenshotRender
