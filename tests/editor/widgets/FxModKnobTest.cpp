/*
 * Exercises a modulation slot: a source number paired with a depth slider, set from a menu or by
 * dropping a "modN" handle. Most checks read the slider's colours and properties, since that is
 * where the slot publishes its source, polarity and blink state for drawing. Some tests attach the
 * slot to the processor's parameters and follow the values there, while others leave it unattached
 * and use only the source it holds itself. Polarity and hover changes reach the slot by way of
 * messages, so those tests pump the queue before they judge.
 */
#include "editor/widgets/FxModKnob.h"
#include "editor/widgets/WidgetFixture.h"
#include "lookandfeel/LvStyleProperties.h"

using FxModKnobBehaviour = WidgetFixture;

namespace
{
    // The drag names no source component, so a slot can go only by the description text.
    juce::DragAndDropTarget::SourceDetails drag (const juce::String& description)
    {
        return { description, nullptr, { 2, 2 } };
    }

    juce::String disptext (FxModKnob& slot)   { return slot.depthSlider.getProperties()[LvStyleProp::disptext].toString(); }
    // The fallback of -1 keeps a property that was never set apart from the two polarities, 0 and
    // 1.
    int polindex (FxModKnob& slot)            { return LvStyle::readInteger (slot.depthSlider, LvStyleProp::polindex, -1); }
    int indicator (FxModKnob& slot)           { return LvStyle::readInteger (slot.depthSlider, LvStyleProp::indicator, 0); }

    const juce::String sourceID = "euclid_trk1_rot_modsrc1";
    const juce::String depthID = "euclid_trk1_rot_moddep1";
}

TEST_F (FxModKnobBehaviour, ClearFromTheMenuEmptiesTheSlotAndItsDepth)
{
    FxModKnob slot;
    inEditor (slot, { 10, 10, 24, 24 });
    slot.attachParameters (processor->valueTreeState, sourceID, depthID);

    // Menu ids are one above the source number, because JUCE returns 0 for a dismissed menu: id 4
    // selects source 3, and Clear, with id 1, selects source 0.
    slot.handleSourceMenuResult (4);
    // The depth is moved away from zero so that the reset by Clear can be seen.
    automate (depthID, 0.7f);
    ASSERT_EQ (plainValue (sourceID), 3.0f);
    EXPECT_EQ (disptext (slot), juce::String ("3"));
    EXPECT_EQ (slot.depthSlider.findColour (juce::Slider::trackColourId), juce::Colour (0xffc0c0c0));
    EXPECT_EQ (slot.depthSlider.findColour (juce::Slider::textBoxTextColourId), juce::Colour (0xffd0d0d0));

    slot.handleSourceMenuResult (FxModKnob::clearItem);
    EXPECT_EQ (plainValue (sourceID), 0.0f);
    EXPECT_EQ (plainValue (depthID), 0.0f);
    EXPECT_EQ (disptext (slot), juce::String ("-"));
    EXPECT_EQ (slot.depthSlider.findColour (juce::Slider::trackColourId), juce::Colour (0x00000000));

    // A dismissed menu changes nothing.
    slot.handleSourceMenuResult (7);
    // Id 7 has just set source 6. A result of 0 must be caught before one is subtracted from it,
    // or the slot would be given source -1.
    slot.handleSourceMenuResult (0);
    EXPECT_EQ (plainValue (sourceID), 6.0f);
}

TEST_F (FxModKnobBehaviour, TheMenuListsTheSourcesAtTheEditorsSize)
{
    const auto menu = FxModKnob::createSourceMenu();
    std::vector<std::string> items;

    // The iterator is told to descend into sub-menus, so nested entries would appear in this flat
    // list as well.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        items.push_back ((juce::String (it.getItem().itemID) + " " + it.getItem().text).toStdString());

    // The group titles carry id 0, which JUCE does not return as a choice. The remaining ids run
    // on from 2 to 13 across the three groups, giving sources 1 to 12, the same range that dropped
    // handles may name.
    const std::vector<std::string> expected { "1 Clear", "0 LFO/SAH", "2 LFO/SAH1", "3 LFO/SAH2", "4 LFO/SAH3", "5 LFO/SAH4",
                                              "0 Macro Knob", "6 Knob1", "7 Knob2", "8 Knob3", "9 Knob4",
                                              "0 Macro Button", "10 Button1", "11 Button2", "12 Button3", "13 Button4" };
    EXPECT_EQ (items, expected);

    FxModKnob slot;
    inEditor (slot, { 10, 10, 24, 24 });
    const auto options = slot.createSourceMenuOptions (*editor);
    EXPECT_EQ (options.getMinimumWidth(), 75);
    EXPECT_EQ (options.getStandardItemHeight(), 25);
    EXPECT_EQ (options.getMaximumNumColumns(), 8);
    EXPECT_EQ (options.getTargetComponent(), &slot.depthSlider);
}

TEST_F (FxModKnobBehaviour, DroppedHandlesSetTheSourceAndItsPolarity)
{
    struct Case
    {
        const char* description;
        int source;
        int polindex;
    };

    // There is one case from each source group: a knob source shows polarity 1 and a button source
    // 0, while the LFO source shows 0 here because its polarity depends on its own switch.
    const Case cases[] { { "mod7", 7, 1 }, { "mod10", 10, 0 }, { "mod1", 1, 0 } };

    // One slot takes the drops in turn, so each drop also has to replace the source and polarity
    // left by the one before.
    FxModKnob slot;
    inEditor (slot, { 10, 10, 24, 24 });
    slot.attachParameters (processor->valueTreeState, sourceID, depthID);

    for (const auto& c : cases)
    {
        ASSERT_TRUE (slot.isInterestedInDragSource (drag (c.description))) << c.description;
        // Entering only lights the background. The drop has to put the slot's own colour back, as
        // no drag exit is sent here.
        slot.itemDragEnter (drag (c.description));
        EXPECT_EQ (slot.depthSlider.findColour (juce::Slider::backgroundColourId), juce::Colour (0x4cffffff));

        slot.itemDropped (drag (c.description));
        EXPECT_EQ (plainValue (sourceID), (float) c.source) << c.description;
        EXPECT_EQ (polindex (slot), c.polindex) << c.description;
        EXPECT_EQ (disptext (slot), juce::String (c.source)) << c.description;
        EXPECT_EQ (slot.depthSlider.findColour (juce::Slider::backgroundColourId), slot.backgroundColour);
    }

    // The accepted numbers are 1 to 12, so 0 and 13 mark both edges. A bare "mod" has no number,
    // and "midifx1" has the form of the handles that unit panels exchange.
    for (const auto* other : { "midifx1", "mod0", "mod13", "mod", "" })
        EXPECT_FALSE (slot.isInterestedInDragSource (drag (other))) << other;
}

TEST_F (FxModKnobBehaviour, AnLfoSourceFollowsItsBipolarSwitch)
{
    FxModKnob slot;
    inEditor (slot, { 10, 10, 24, 24 });
    slot.attachParameters (processor->valueTreeState, sourceID, depthID);
    ASSERT_TRUE (slot.isListening());

    // The switch is set before the drop, so this first check covers the polarity read when a
    // source is chosen. The later ones cover changes that arrive while the source is already
    // shown.
    automate ("lfo2_bi", 1.0f);
    slot.itemDropped (drag ("mod2"));
    EXPECT_EQ (polindex (slot), 1);

    // The host switches the LFO while the slot shows it: the processor's refresh toggle tells the slot.
    automate ("lfo2_bi", 0.0f);
    EXPECT_TRUE (MessagePump::until ([&] { return polindex (slot) == 0; }));

    automate ("lfo2_bi", 1.0f);
    EXPECT_TRUE (MessagePump::until ([&] { return polindex (slot) == 1; }));
}

TEST_F (FxModKnobBehaviour, HoveringItsOwnSourceBlinksUntilTheHoverMovesOn)
{
    FxModKnob slot;
    inEditor (slot, { 10, 10, 24, 24 });
    slot.itemDropped (drag ("mod3"));

    // Moving to another source and switching the hover off must both end the blinking. The second
    // round also shows that a stopped slot starts again with the short first interval.
    for (const auto* leave : { "mod4", "off" })
    {
        editor->setModSourceHover ("mod3");
        ASSERT_TRUE (MessagePump::until ([&] { return slot.isTimerRunning (FxModKnob::blinkTimer); })) << leave;
        // On a loaded run the quick first blink may already have fired inside the same pump.
        EXPECT_TRUE (slot.getTimerInterval (FxModKnob::blinkTimer) == FxModKnob::firstBlinkMs || indicator (slot) == 1) << leave;

        // After its first tick the timer goes over to the regular interval. Seeing 1, then 0, then
        // 1 again proves a repeating blink and not a single flash.
        ASSERT_TRUE (MessagePump::until ([&] { return indicator (slot) == 1; })) << leave;
        EXPECT_EQ (slot.getTimerInterval (FxModKnob::blinkTimer), FxModKnob::blinkMs);
        ASSERT_TRUE (MessagePump::until ([&] { return indicator (slot) == 0; })) << leave;
        ASSERT_TRUE (MessagePump::until ([&] { return indicator (slot) == 1; })) << leave;

        editor->setModSourceHover (leave);
        ASSERT_TRUE (MessagePump::until ([&] { return ! slot.isTimerRunning (FxModKnob::blinkTimer); })) << leave;
        // The indicator must end at 0 even if the hover left during the lit half of a blink.
        EXPECT_EQ (indicator (slot), 0) << leave;
    }

    // Another slot's source does not blink this one: the hover reaches the
    // slots through a Value, whose notice is posted.
    editor->setModSourceHover ("mod5");
    // Nothing is expected to change, so there is no condition to wait for. Without the drain the
    // check would pass simply because the notice had not arrived yet.
    MessagePump::drain();
    EXPECT_FALSE (slot.isTimerRunning (FxModKnob::blinkTimer));
}

TEST_F (FxModKnobBehaviour, AClearedSlotStopsBlinking)
{
    FxModKnob slot;
    inEditor (slot, { 10, 10, 24, 24 });
    slot.itemDropped (drag ("mod3"));

    editor->setModSourceHover ("mod3");
    ASSERT_TRUE (MessagePump::until ([&] { return indicator (slot) == 1; }));

    // The slot is cleared while it blinks, so when the hover goes off it no longer holds source 3.
    // Stopping must not depend on the hover still matching the slot's source, or the timer would
    // run on.
    slot.handleSourceMenuResult (FxModKnob::clearItem);
    editor->setModSourceHover ("off");
    ASSERT_TRUE (MessagePump::until ([&] { return ! slot.isTimerRunning (FxModKnob::blinkTimer); }));
    EXPECT_EQ (indicator (slot), 0);
}

TEST_F (FxModKnobBehaviour, DepthSnapsToHalfButNotToTheCentre)
{
    struct Case
    {
        double dragged;
        double lands;
    };

    // Both edges of the window are excluded: 0.4951 and 0.5049 land on 0.5, but 0.495 and 0.505
    // stay. Values close to zero are kept so that small depths can be set, and -0.5 has no window
    // of its own.
    const Case cases[] { { 0.4951, 0.5 }, { 0.5049, 0.5 }, { 0.5, 0.5 }, { 0.495, 0.495 }, { 0.505, 0.505 },
                         { 0.001, 0.001 }, { -0.001, -0.001 }, { -0.5, -0.5 } };

    FxModKnob slot;

    for (const auto& c : cases)
        EXPECT_EQ (slot.depthSlider.snapValue (c.dragged, juce::Slider::absoluteDrag), c.lands) << c.dragged;
}

TEST_F (FxModKnobBehaviour, ADisabledSlotOpensNoMenuAndTakesNoDrop)
{
    juce::Component parent;
    FxModKnob slot;
    parent.addAndMakeVisible (slot);
    inEditor (parent, { 10, 10, 40, 40 });
    slot.setBounds (0, 0, 24, 24);

    // The enabled slot is tried first, so that the refusals below can only come from disabling it.
    ASSERT_TRUE (slot.isInterestedInDragSource (drag ("mod1")));
    ASSERT_TRUE (slot.showSourceMenu());
    editor->getPopupKeeper().closeAll();

    // JUCE counts a component as disabled when one of its parents is, so the slot has to refuse in
    // both cases.
    for (auto* disabled : std::initializer_list<juce::Component*> { &slot, &parent })
    {
        disabled->setEnabled (false);
        EXPECT_FALSE (slot.showSourceMenu());
        EXPECT_FALSE (slot.isInterestedInDragSource (drag ("mod1")));
        // The drop is delivered even though the slot showed no interest, which means itemDropped
        // has to check for itself.
        slot.itemDropped (drag ("mod1"));
        EXPECT_EQ (slot.getSource(), 0);
        // Switched on again so that the next round has just one disabled component.
        disabled->setEnabled (true);
    }

    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 0);

    FxModKnob alone;
    EXPECT_FALSE (alone.showSourceMenu()) << "no editor above";
}
