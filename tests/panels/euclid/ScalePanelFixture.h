#pragma once

#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/ScaleUnitFixture.h"

/** The scale panel and the octave and transpose panel as the editor's
    Euclidean view holds them; euclidean() shows that view, so the panels
    sit under the editor. */
class ScalePanelFixture : public ScaleUnitFixture
{
protected:
    LvQSX2_EuclidMode_MainPanel& euclidView()                  { return mainPanel().getEuclidPanel(); }
    LvQSX2_EuclidMode_ScalePanel& scalePanel()                 { return euclidView().getScalePanel(); }
    LvQSX2_EuclidMode_ScaleType1MainPanel& typePanel()         { return scalePanel().getTypePanel(); }
    LvQSX2_EuclidMode_OctTpPanel& octTpPanel()                 { return euclidView().getOctTpPanel(); }

    void euclidean()
    {
        setMainMode (1);
        ASSERT_NE (scalePanel().getEditor(), nullptr);
    }

    static void click (juce::Button& button)
    {
        button.triggerClick();
        MessagePump::drain();
    }

    /** The Euclidean view's note-name redraws since countNoteRepaintsFromNow. */
    int noteRepaints()               { return euclidView().getNoteRepaintCount() - noteRepaintBase; }
    void countNoteRepaintsFromNow()  { noteRepaintBase = euclidView().getNoteRepaintCount(); }

    int noteRepaintBase = 0;

    /** The selector's follow timer has run and nothing else is pending. */
    static bool settled (LvSelectorRow& row)   { return ! row.isFollowPending(); }
};
