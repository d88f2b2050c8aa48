/*
 * Lets one modulation slot choose a source and a depth. The menu, a drop and the attached
 * parameter all set sourceSlider, whose change callback runs updateSourceDisplay; that restyles
 * depthSlider and reports colour and polarity to the enclosing LvModulatableKnob. Depth changes go
 * to the same owner directly. The editor's shared hover and LFO values can be followed only once
 * an editor is above the knob, so connecting is tried after a delay, on hierarchy changes and on
 * resizing until it succeeds.
 */
#include "editor/widgets/FxModKnob.h"

#include "editor/LvEditorContext.h"
#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "editor/widgets/LvMidiLearnTarget.h"
#include "editor/widgets/LvModulatableKnob.h"
#include "lookandfeel/LvStyleProperties.h"

FxModKnob::PopupSlider::PopupSlider (FxModKnob& o)
    : owner (o)
{
}

FxModKnob::PopupSlider::~PopupSlider()
{
    // The look is a shared object that may go away with its last user, so the slider lets go of it
    // first.
    setLookAndFeel (nullptr);
}

void FxModKnob::PopupSlider::mouseDown (const juce::MouseEvent& e)
{
    // The slider never sees the right press, so opening the menu starts no depth gesture.
    if (e.mods.isRightButtonDown())
        owner.showSourceMenu();
    else
        juce::Slider::mouseDown (e);
}

void FxModKnob::PopupSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The right button chooses a source; it never moves the depth.
    if (! e.mods.isRightButtonDown())
        juce::Slider::mouseDrag (e);
}

double FxModKnob::PopupSlider::snapValue (double attemptedValue, DragMode)
{
    if (attemptedValue > 0.495 && attemptedValue < 0.505)
        return 0.5;

    return attemptedValue;
}

//==============================================================================
FxModKnob::FxModKnob()
    : depthSlider (*this)
{
    indicatorColours.fill (juce::Colour (0xffc0c0c0));

    // Both lists are indexed by source - 1: source 1 has the text "1" and the drop name "mod1" at
    // index 0. Source 0 means none and has no entry.
    for (int source = 1; source <= LvQsx2_ModSourceNameList::numSources; ++source)
    {
        sourceTexts.add (juce::String (source));
        dropNames.add ("mod" + juce::String (source));
    }

    depthSlider.setName ("Mod");
    depthSlider.setTooltip ("Modulation of this parameter. Right click to assign a modulation source. Left click to adjust amount.");
    depthSlider.setLookAndFeel (&knobLook.getObject());
    depthSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    depthSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    depthSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The two angles lie evenly around 2 pi, which is straight up, so a depth of 0 points to the
    // top and the full sweep is 342 degrees.
    depthSlider.setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
    depthSlider.setRange (-1.0, 1.0, 0.0);
    depthSlider.setValue (0.0, juce::dontSendNotification);
    depthSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff87ceeb));
    depthSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    depthSlider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff000000));
    depthSlider.setColour (juce::Slider::backgroundColourId, backgroundColour);
    depthSlider.setVelocityModeParameters (1.0, 1, knobDragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    depthSlider.setTextValueSuffix ({});
    addAndMakeVisible (depthSlider);

    // Unbound, the source slider already takes the sources' range.
    sourceSlider.setRange (0.0, 12.0, 1.0);

    depthSlider.onValueChange = [this]
    {
        // Looked up at each change, so a knob placed outside an LvModulatableKnob simply reports
        // to nobody.
        if (auto* owner = findParentComponentOfClass<LvModulatableKnob>())
            owner->setSlotDepth (slotIndex, depthSlider.getValue());
    };

    sourceSlider.onValueChange = [this] { updateSourceDisplay(); };

    hoverValue.addListener (this);
    lfoRefreshValue.addListener (this);

    // No parent exists yet, so this call styles the slider but reaches no owner.
    updateSourceDisplay();

    // The knob may be deleted before the delay ends; the safe pointer then turns the callback into
    // a no-op.
    juce::Component::SafePointer<FxModKnob> safeThis (this);
    juce::Timer::callAfterDelay (connectDelayMs, [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->connectToEditor();
    });
}

FxModKnob::~FxModKnob()
{
    stopTimer (spareTimer);
    stopTimer (blinkTimer);
    hoverValue.removeListener (this);
    lfoRefreshValue.removeListener (this);
}

//==============================================================================
void FxModKnob::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& sourceID,
                                  const juce::String& depthID)
{
    // The old attachments go first, so a slider is never bound to two parameters at once.
    depthAttachment.reset();
    sourceAttachment.reset();
    depthAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, depthID, depthSlider);
    sourceAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, sourceID, sourceSlider);
    // Needed when the parameter already equals the slider's value, since no change callback runs
    // then.
    updateSourceDisplay();
}

void FxModKnob::setTrackColour (juce::Colour colour)
{
    // Kept as well as set on the slider, because the display without a source and the end of a
    // drag return to this colour.
    backgroundColour = colour;
    depthSlider.setColour (juce::Slider::backgroundColourId, colour);
    depthSlider.repaint();
    repaint();
}

void FxModKnob::setOutlineColour (juce::Colour colour)
{
    outlineColour = colour;
    depthSlider.setColour (juce::Slider::rotarySliderOutlineColourId, colour);
}

int FxModKnob::getSource() const
{
    return (int) sourceSlider.getValue();
}

void FxModKnob::updateSourceDisplay()
{
    const auto s = getSource();

    depthSlider.getProperties().set (LvStyleProp::disptext, s < 1 ? juce::String ("-") : sourceTexts[s - 1]);
    depthSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    // Default-constructed, this is fully transparent, and that is what the owner receives for a
    // slot without a source.
    juce::Colour sourceColour;

    if (s != 0)
    {
        sourceColour = indicatorColours[0];
        // Keeps about 74% of each channel's distance to 255, so the text is lighter than the
        // track: 192 becomes 255 - 63 × 0.7407 = 208.
        const auto brighten = [] (juce::uint8 c) { return (juce::uint8) (int) (255.0f - (float) (255 - c) * 0.7407407f); };

        depthSlider.setColour (juce::Slider::trackColourId, sourceColour);
        depthSlider.setColour (juce::Slider::textBoxTextColourId,
                               juce::Colour (brighten (sourceColour.getRed()), brighten (sourceColour.getGreen()),
                                             brighten (sourceColour.getBlue()), sourceColour.getAlpha()));
        depthSlider.setColour (juce::Slider::textBoxBackgroundColourId, sourceBackgroundColour);
    }
    else
    {
        // The depth stays: only the user's "Clear" clears it (handleSourceMenuResult).
        depthSlider.setColour (juce::Slider::trackColourId, juce::Colour (0x00000000));
        depthSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0x00000000));
        depthSlider.setColour (juce::Slider::textBoxBackgroundColourId, backgroundColour);
        depthSlider.setMouseCursor (juce::MouseCursor::NormalCursor);
    }

    auto bipolar = false;

    if (s > 0)
    {
        if (auto* editor = getEditor())
        {
            // The editor counts sources from 0, so source 5 is asked for as 4. Without an editor
            // the owner is told unipolar.
            bipolar = editor->isModSourceBipolar (s - 1);
            depthSlider.getProperties().set (LvStyleProp::polindex, bipolar ? 1 : 0);
        }
    }

    if (auto* owner = findParentComponentOfClass<LvModulatableKnob>())
        owner->setSlotSource (slotIndex, sourceColour, bipolar);

    depthSlider.repaint();
}

//==============================================================================
juce::PopupMenu FxModKnob::createSourceMenu()
{
    // A dismissed menu returns 0, so item IDs are the source plus one: sources 1..4 have IDs 2..5,
    // 5..8 have 6..9, and 9..12 have 10..13. handleSourceMenuResult takes the one off again.
    juce::PopupMenu menu;
    menu.addItem (clearItem, "Clear");

    const auto addGroup = [&menu] (const juce::String& title, const juce::String& itemStem, int firstSource)
    {
        juce::PopupMenu group;

        for (int k = 0; k < 4; ++k)
            group.addItem (firstSource + k + 1, itemStem + juce::String (k + 1));

        menu.addSubMenu (title, group);
    };

    addGroup ("LFO/SAH", "LFO/SAH", 1);
    addGroup ("Macro Knob", "Knob", 5);
    addGroup ("Macro Button", "Button", 9);
    return menu;
}

juce::PopupMenu::Options FxModKnob::createSourceMenuOptions (const juce::Component& editor)
{
    // The framework draws the menu at the knob's scale: sizes in its units grow with the editor once.
    const auto width = LvMidiLearnTarget::getEditorWidthForMenu (editor, depthSlider);
    // The height follows the editor's proportions, and the test avoids dividing by a zero width.
    // With a menu width of 1260 in a 1260 × 785 editor, the menu is at least 75 wide with items 25
    // high.
    const auto height = editor.getWidth() > 0 ? width * (float) editor.getHeight() / (float) editor.getWidth() : 0.0f;

    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (width * 0.06f))
        .withStandardItemHeight ((int) (height * 0.033f))
        .withMaximumNumColumns (8)
        .withTargetComponent (&depthSlider)
        .withTargetScreenArea (depthSlider.getScreenBounds());
}

bool FxModKnob::showSourceMenu()
{
    if (! isEnabled())
        return false;

    auto* editor = getEditor();

    if (editor == nullptr)
        return false;

    // The menu stays open after this method returns, and the knob may be gone when the choice
    // arrives.
    juce::Component::SafePointer<FxModKnob> safeThis (this);
    LvPopupKeeper::showMenuAsync (depthSlider, createSourceMenu(), createSourceMenuOptions (editor->getEditorComponent()), [safeThis] (int result)
    {
        if (safeThis != nullptr)
            safeThis->handleSourceMenuResult (result);
    });

    return true;
}

void FxModKnob::handleSourceMenuResult (int result)
{
    // Drops a dismissed menu (0) and numbers above the last source's ID.
    if (result <= 0 || result > LvQsx2_ModSourceNameList::numSources + 1)
        return;

    sourceSlider.setValue (result - 1, juce::sendNotificationSync);

    // Choosing another source keeps the depth; "Clear" also zeroes it, even if the source was
    // already 0. The synchronous notification carries the zero to the owner.
    if (result == clearItem)
        depthSlider.setValue (0.0, juce::sendNotificationSync);
}

//==============================================================================
bool FxModKnob::connectToEditor()
{
    if (listening)
        return true;

    auto* editor = getEditor();

    if (editor == nullptr)
        return false;

    // Listeners stay registered on our own values while they refer elsewhere.
    listening = true;
    hoverValue.referTo (editor->getContext().modHoverValue);
    // referTo notifies listeners at once when the source changes, so valueChanged runs inside this
    // call and refreshes the display.
    lfoRefreshValue.referTo (editor->getContext().lfoRefreshValue);
    return true;
}

void FxModKnob::parentHierarchyChanged()
{
    // With an editor now above, the source's polarity can be read and the slot's owner reached, so
    // the display is built again.
    if (! listening && connectToEditor())
        updateSourceDisplay();
}

void FxModKnob::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void FxModKnob::resized()
{
    if (! listening && connectToEditor())
        updateSourceDisplay();

    depthSlider.setBounds (getLocalBounds());
}

void FxModKnob::timerCallback (int timerID)
{
    if (timerID == spareTimer)
    {
        stopTimer (spareTimer);
        return;
    }

    if (timerID != blinkTimer)
        return;

    stopTimer (blinkTimer);
    // Restarting with blinkMs replaces the firstBlinkMs interval that valueChanged used for the
    // first tick.
    startTimer (blinkTimer, blinkMs);

    // An indicator that was never set reads as 0, so the first tick lights it and later ticks
    // alternate.
    const auto lit = LvStyle::readInteger (depthSlider, LvStyleProp::indicator, 0);
    depthSlider.getProperties().set (LvStyleProp::indicator, 1 - lit);
    depthSlider.repaint();
}

void FxModKnob::valueChanged (juce::Value& value)
{
    // The callback's Value may be a copy, so it is recognised by its shared source and not by its
    // address.
    if (value.refersToSameSourceAs (lfoRefreshValue))
    {
        // An LFO's polarity may have changed.
        updateSourceDisplay();
        return;
    }

    const auto s = getSource();
    // A name missing from the list gives -1 + 1 = 0, which cannot match because s must be above 0.
    const auto hovered = sourceNames->getNames().indexOf (hoverValue.toString()) + 1;

    if (s > 0 && hovered == s)
    {
        startTimer (blinkTimer, firstBlinkMs);
        return;
    }

    // Also for a slot cleared while it blinked: the blinking must not outlive the hover.
    stopTimer (blinkTimer);

    // The blinking may have stopped in its lit phase, and no later tick would turn the indicator
    // off.
    if (LvStyle::readInteger (depthSlider, LvStyleProp::indicator, 0) == 1)
    {
        depthSlider.getProperties().set (LvStyleProp::indicator, 0);
        depthSlider.repaint();
    }
}

//==============================================================================
bool FxModKnob::acceptsDescription (const SourceDetails& details) const
{
    return dropNames.contains (details.description.toString());
}

bool FxModKnob::isInterestedInDragSource (const SourceDetails& details)
{
    // A disabled knob declines the drag, so the framework does not offer it the item.
    return isEnabled() && acceptsDescription (details);
}

void FxModKnob::itemDragEnter (const SourceDetails& details)
{
    if (acceptsDescription (details))
    {
        // White at about 30% opacity marks the target. backgroundColour stays untouched, so
        // itemDragExit can restore it.
        depthSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0x4cffffff));
        depthSlider.repaint();
    }
}

void FxModKnob::itemDragExit (const SourceDetails&)
{
    depthSlider.setColour (juce::Slider::backgroundColourId, backgroundColour);
    depthSlider.repaint();
}

void FxModKnob::itemDropped (const SourceDetails& details)
{
    const auto k = dropNames.indexOf (details.description.toString());

    if (k < 0 || ! isEnabled())
        return;

    // The index is one less than the source: "mod3" is found at 2 and selects source 3. The depth
    // is left as it was.
    sourceSlider.setValue (k + 1, juce::sendNotificationSync);
    // Dropping the source already chosen changes no value and triggers no callback, so the display
    // is refreshed explicitly.
    updateSourceDisplay();
    // The framework may not call itemDragExit after a drop, so the highlight is removed here too.
    depthSlider.setColour (juce::Slider::backgroundColourId, backgroundColour);
    depthSlider.repaint();
}
