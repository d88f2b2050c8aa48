#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvQsx2_SeqCtrlNameList.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LvEditorServices;
class LvEditorContext;

/** The common base of the editor's panels, windows and composite widgets.

    It bundles what a panel needs of the framework, with empty defaults: an
    asynchronous updater, numbered timers (each panel owns its ids) and the
    slider, button, combo-box and value listener interfaces, so a subclass
    registers itself with its own children and overrides only the callbacks it
    uses. It holds the shared colour palette and the shared list of
    sequencer-control names for its whole life.

    A panel reaches the processor, its settings and the models only through
    the editor above it (getEditor / getContext); with no editor above it,
    anything that needs the processor does nothing.
*/
class LvQsx2_GuiBase : public juce::Component,
                       public juce::AsyncUpdater,
                       public juce::MultiTimer,
                       public juce::Slider::Listener,
                       public juce::Button::Listener,
                       public juce::ComboBox::Listener,
                       public juce::Value::Listener
{
public:
    LvQsx2_GuiBase();

    /** Releases the name list, then the palette; the timers and a pending
        update die with their bases. Subclasses stop their own timers first. */
    ~LvQsx2_GuiBase() override;

    //==============================================================================
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}
    void valueChanged (juce::Value&) override {}
    void handleAsyncUpdate() override {}
    void timerCallback (int) override {}

    //==============================================================================
    /** Asks the panel to show its state again; by default refreshView. */
    virtual void requestRefresh();

    /** The overwrite question's answer: 0 overwrite, 1 save as new. */
    virtual void handleOverwriteChoice (int choice);

    /** Re-reads the track colours. A widget that shows a track colour recolours
        itself; a container copies colourTag into each child and forwards. */
    virtual void updateTrackColours();

    virtual void refreshView();

    /** Places the children of a composite widget; called from its resized. */
    virtual void layoutChildren();

    /** Makes a child rotary knob with the sequencer-control arc of 1.2π to 2.8π. */
    virtual void setupKnob (juce::Slider& slider, juce::LookAndFeel& lookAndFeel,
                            const juce::String& name, const juce::String& tooltip);

    //==============================================================================
    /** The first editor among the parents, or nullptr. */
    LvEditorServices* getEditor() const;

    /** What the editor hands its panels, or nullptr without an editor above. */
    const LvEditorContext* getContext() const;

    /** Track 0..7's colour (clamped): the user's, from the settings through
        the editor, or the palette's default without an editor above. */
    juce::Colour getTrackColour (int track) const;

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvQsx2_SeqCtrlNameList> nameList;
    juce::int32 colourTag = 0;
    double knobDragOffset = 0.033;
    double barDragOffset = 0.041;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQsx2_GuiBase)
};
