/*
 * Shows one track's step-mode editor inside a viewport and decides whether a request builds,
 * switches or closes it. showTrackPage compares the request with the editor's track and page; a
 * close blanks the page at once and leaves the rest to closeTimer, whose callback tells the main
 * panel. Disabling blanks the page too, but the editor object stays until another track replaces
 * it or the panel is destroyed.
 */
#include "panels/euclid/LvQSX2_EuclidMode_BottomStepModeEditPanel.h"

#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

LvQSX2_EuclidMode_BottomStepModeEditPanel::LvQSX2_EuclidMode_BottomStepModeEditPanel (juce::ValueTree tree,
                                                                                      Qsx2EuclidModeData& model,
                                                                                      ScaleData& scale)
    : euclidModel (model), stateTree (tree), backgroundColour (palette->getColour (12)), scaleData (scale)
{
    addAndMakeVisible (viewport);
    setComponentID ("euclidbsmepanel");
    viewport.getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffcccccc));
    viewport.getHorizontalScrollBar().setColour (juce::ScrollBar::backgroundColourId, backgroundColour);
}

LvQSX2_EuclidMode_BottomStepModeEditPanel::~LvQSX2_EuclidMode_BottomStepModeEditPanel()
{
    // The viewport lets go of the editor before it is deleted, since the unique_ptr, not the
    // viewport, owns it.
    viewport.setViewedComponent (nullptr, false);
    editor.reset();
    stopTimer (closeTimer);
}

void LvQSX2_EuclidMode_BottomStepModeEditPanel::showTrackPage (std::array<juce::uint8, 4> stepModeFlags, int track, int page)
{
    if (editor != nullptr && editor->getTrackIndex() == track)
    {
        // While the panel is disabled, a repeated request counts as opening, not closing.
        if (isEnabled() && editor->getCurrentPage() == page)
        {
            // The button of the page on show was pressed again: close.
            editor->setPage (LvQSX2_EuclidMode_StepModeEditPanel2::emptyPage);
            startTimer (closeTimer, 30);
        }
        else
        {
            editor->setPage (page);
        }

        return;
    }

    auto fresh = std::make_unique<LvQSX2_EuclidMode_StepModeEditPanel2> (stepModeFlags, stateTree, euclidModel, scaleData,
                                                                         track);
    // The old editor leaves the viewport before the assignment deletes it; passing false keeps
    // ownership with the unique_ptr.
    viewport.setViewedComponent (nullptr, false);
    editor = std::move (fresh);
    addAndMakeVisible (*editor);
    editor->setPage (page);
    viewport.setViewedComponent (editor.get(), false);
    editor->setBounds (contentBounds);
    editor->applyTrackColour (trackColour);
}

void LvQSX2_EuclidMode_BottomStepModeEditPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void LvQSX2_EuclidMode_BottomStepModeEditPanel::resized()
{
    // Kept in a member because editors built later take the same bounds; jmax stops the size going
    // negative below two pixels.
    contentBounds = { 1, 1, juce::jmax (getWidth() - 2, 0), juce::jmax (getHeight() - 2, 0) };
    viewport.setBounds (contentBounds);
    viewport.setScrollBarThickness (getLookAndFeel().getDefaultScrollbarWidth());

    if (editor != nullptr)
        editor->setBounds (contentBounds);
}

void LvQSX2_EuclidMode_BottomStepModeEditPanel::enablementChanged()
{
    if (! isEnabled() && editor != nullptr)
        editor->setPage (LvQSX2_EuclidMode_StepModeEditPanel2::emptyPage);
}

void LvQSX2_EuclidMode_BottomStepModeEditPanel::handleCommandMessage (int commandId)
{
    if (commandId == 2000 && editor != nullptr)
        editor->postCommandMessage (2000);
}

void LvQSX2_EuclidMode_BottomStepModeEditPanel::timerCallback (int timerId)
{
    if (timerId != closeTimer)
        return;

    // JUCE timers repeat, so stopping it here makes the close run once.
    stopTimer (closeTimer);

    if (auto* main = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        main->closeStepModeEditPanel();

    if (editor != nullptr)
        editor->setPage (LvQSX2_EuclidMode_StepModeEditPanel2::emptyPage);
}
