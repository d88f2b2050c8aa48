/*
 * Splits the mouse between two jobs: the right button opens the value window, while other presses
 * and drags go to LvSlider. The window's learn and unlearn requests return as commands, which are
 * passed to the editor with the knob's paramID. The editor is looked up among the parents at each
 * use, so a knob outside an editor ignores these requests.
 */
#include "editor/widgets/FxKnob.h"

#include "editor/LvEditorServices.h"
#include "editor/LvMidiLearnWndw3.h"
#include "editor/LvPopupKeeper.h"
#include "editor/widgets/LvMidiLearnTarget.h"

FxKnob::FxKnob()
{
    // Registered here, the knob keeps listening when an owner refers a value elsewhere.
    for (auto& value : modValues)
        value.addListener (this);
}

FxKnob::~FxKnob()
{
    // Nothing may draw through a look that goes with the owning panel.
    setLookAndFeel (nullptr);

    for (auto& value : modValues)
        value.removeListener (this);
}

LvMidiLearnWndw3* FxKnob::showMidiLearnWindow()
{
    const auto black = palette->getColour (23);
    const juce::Colour light (0xffdddddd);
    auto window = std::make_unique<LvMidiLearnWndw3> (this, getParentComponent(), black, light, black, light, light, black);

    auto* editor = findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
        return nullptr;

    // Both sizes come from the editor's width: at 1260 the window is 144 × 176.
    const auto width = (float) editor->getEditorComponent().getWidth();
    window->setSize ((int) (width * 0.115f), (int) (width * 0.14f));
    window->setAssignedControllerText (LvMidiLearnTarget::getAssignedCcDigits (editor->getProcessor(), paramID));

    // Taken before the move, which empties the unique_ptr. The caller gets a plain pointer without
    // ownership.
    auto* shown = window.get();
    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (window), editor->getEditorComponent().getLocalArea (this, getLocalBounds()), &editor->getEditorComponent());
    box.setColour (juce::BubbleComponent::backgroundColourId, black);
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff707070));
    box.setAlwaysOnTop (true);
    return shown;
}

void FxKnob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        showMidiLearnWindow();
    else
        LvSlider::mouseDown (e);
}

void FxKnob::mouseDrag (const juce::MouseEvent& e)
{
    // The slider saw no press for the right button, so it must not see the drag either.
    if (e.mods.isRightButtonDown() || ! isEnabled())
        return;

    LvSlider::mouseDrag (e);
}

void FxKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! midiStepWheel || e.eventComponent != this || wheel.deltaY == 0.0f)
    {
        // The framework's slider hands a wheel it does not take (or a
        // disabled knob's) on to the parent.
        LvSlider::mouseWheelMove (e, wheel);
        return;
    }

    auto step = (int) getValue();
    // A deltaY of 0.3 adds 1.5: one step is taken and 0.5 waits for the next turn. At 0 or 127 the
    // loops still use up whole steps, so turning back does not first have to work off a backlog.
    wheelRemainder += wheel.deltaY * 5.0f;

    while (wheelRemainder > 1.0f)
    {
        wheelRemainder -= 1.0f;
        step = juce::jlimit (0, 127, step + 1);
    }

    while (wheelRemainder < -1.0f)
    {
        wheelRemainder += 1.0f;
        step = juce::jlimit (0, 127, step - 1);
    }

    setValue (juce::jlimit (0, 127, step), juce::sendNotificationAsync);
}

void FxKnob::handleCommandMessage (int commandId)
{
    if (commandId != startLearnCommand && commandId != removeAssignmentCommand)
        return;

    auto* editor = findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
        return;

    if (commandId == startLearnCommand)
        editor->startMidiLearn (paramID);
    else
        editor->removeMidiAssignment (paramID);
}

// The slider asks this for values coming from the user's gestures; values set by code are not
// snapped.
double FxKnob::snapValue (double attemptedValue, DragMode)
{
    if (snapEnabled && snapLow <= attemptedValue && attemptedValue < snapHigh)
        return snapTarget;

    return attemptedValue;
}

void FxKnob::valueChanged (juce::Value&)
{
    repaint();
}
