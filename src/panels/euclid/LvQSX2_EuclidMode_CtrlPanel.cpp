/*
 * Builds, binds and lays out a column of global sequencer controls: a clock slider with its type
 * button, two momentary buttons, five modulatable knobs and two rows of per-track switches. The
 * constructor only creates the look and the tooltips; attachParameters then ties the controls to
 * the parameter tree and installs the functions that turn values into text. Those text functions
 * are plain value-to-string conversions that keep no state. resized places everything from the
 * panel's size alone, handing out heights through a small top-to-bottom allocator, so a short
 * panel shrinks the lowest controls instead of overlapping them.
 */
#include "panels/euclid/LvQSX2_EuclidMode_CtrlPanel.h"

#include "engine/PendingNoteOffList.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/StepColours.h"
#include "panels/euclid/SyncSpdKnobPanel.h"

#include <cmath>
#include <optional>
#include <utility>

namespace
{
    // Stores a drawing hint in the component's property set. Setting a property does not repaint a
    // JUCE component, so a caller that changes one on a visible control has to repaint it as well.
    void setCtrlStyle (juce::Component& c, const juce::Identifier& name, const juce::var& value)
    {
        c.getProperties().set (name, value);
    }

    /** Hands out the rows of a column from top to bottom, each at most what is left. */
    struct Column
    {
        // The next free pixel row. It only moves down and stops at bottom, so left() reaches 0 and
        // later slices come out with no height.
        int y;
        int bottom;

        int left() const noexcept   { return juce::jmax (0, bottom - y); }

        /** The next slice of the wanted height (clipped to what is left); y moves past it. */
        juce::Rectangle<int> take (int x, int width, int wanted)
        {
            // A negative request becomes 0 and one that is too large is cut. With y = 10 and
            // bottom = 30, asking for 50 gives a slice 20 high and leaves y at 30.
            const auto h = juce::jlimit (0, left(), wanted);
            const juce::Rectangle<int> slice (x, y, juce::jmax (0, width), h);
            y += h;
            return slice;
        }

        void skip (int wanted)   { y += juce::jlimit (0, left(), wanted); }
    };
}

LvQSX2_EuclidMode_CtrlPanel::LvQSX2_EuclidMode_CtrlPanel()
{
    styleKnob (veloKnob, "Velo", "Sets the global velocity value");
    styleKnob (gateKnob, "Gate", "Sets the global gate factor");
    styleKnob (swingKnob, "Swing", "Sets the swing depth");
    styleKnob (humanizeKnob, "Humanize", "Sets the humanize depth");
    styleKnob (resetKnob, "Reset", "Sets the reset trigger. After this count, the sequencer will re-start from the first step.");
    // Has to follow styleKnob, which gives every dial a fontsize2 of 1.0 and would overwrite this
    // value.
    setCtrlStyle (humanizeKnob.mainKnob, LvStyleProp::fontsize2, 0.9);

    // The reset knob's own tip is the one shown: its main knob never sees the mouse.
    resetKnob.setTooltip ("Sets the reset count. After this count, the sequencer will re-start from the start step");

    addAndMakeVisible (swingOnOffRow);
    addAndMakeVisible (humanizeOnOffRow);
    swingOnOffRow.setTooltipForAll ("Swing on/off for eack track");
    humanizeOnOffRow.setTooltipForAll ("Huminize on/off for eack track");

    styleClockSlider();
    addAndMakeVisible (clockTypeButton);

    styleReButton (restartButton, "Re-Start", "Forces the master cloick to reset");
    styleReButton (resyncButton, "Re-Sync", "Forces the master cloick to re-sync to a host song position");
}

LvQSX2_EuclidMode_CtrlPanel::~LvQSX2_EuclidMode_CtrlPanel()
{
    // The attachments listen to the controls and refer to them, so they go first, while the slider
    // and the buttons still exist.
    clockAttachment.reset();
    buttonAttachments.clear();

    // JUCE expects no component to point at a look-and-feel that is being destroyed. The looks are
    // held apart from the controls, so each control given one is detached here; a newly styled
    // control needs the same.
    clockSlider.setLookAndFeel (nullptr);
    restartButton.setLookAndFeel (nullptr);
    resyncButton.setLookAndFeel (nullptr);

    // The cast gives the list a single element type; without it the reset knob's own type would
    // stop the braces from being deduced.
    for (auto* knob : { &veloKnob, &gateKnob, &swingKnob, &humanizeKnob, static_cast<LvModulatableKnob*> (&resetKnob) })
        knob->mainKnob.setLookAndFeel (nullptr);
}

// Works on two layers: the outer knob is the child that gets the mouse cursor, while its mainKnob
// carries the name, look and colours. The values are common defaults, so anything special to one
// knob is set after this call.
void LvQSX2_EuclidMode_CtrlPanel::styleKnob (LvModulatableKnob& knob, const juce::String& label, const juce::String& tooltip)
{
    addAndMakeVisible (knob);
    knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);

    auto& dial = knob.mainKnob;
    dial.setName (label);
    dial.setTooltip (tooltip);
    dial.setLookAndFeel (&knobLook.getObject());
    knob.setTrackColour (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    dial.setColour (juce::Slider::thumbColourId, juce::Colour (0xffe0e0e0));
    dial.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff505050));

    for (auto& slot : knob.slots)
    {
        slot.setOutlineColour (palette->getColour (25));
        slot.sourceBackgroundColour = juce::Colour (0xff000000);
    }

    dial.setColour (juce::Slider::textBoxTextColourId, palette->getColour (24));
    setCtrlStyle (dial, LvStyleProp::fontsize, 0.33);
    setCtrlStyle (dial, LvStyleProp::fontsize2, 1.0);
}

void LvQSX2_EuclidMode_CtrlPanel::styleClockSlider()
{
    const auto panel = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    addAndMakeVisible (clockSlider);
    clockSlider.setLookAndFeel (&clockLook.getObject());
    clockSlider.setName ("Clock");
    clockSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    clockSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from twelve o'clock, so the sweep goes from 234 degrees at the lower
    // left to 486 (126) at the lower right, 252 degrees in all. The final true stops a drag at the
    // ends instead of letting it wrap from maximum to minimum.
    clockSlider.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    clockSlider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    clockSlider.setColour (juce::Slider::backgroundColourId, panel);
    clockSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
    clockSlider.setColour (juce::Slider::textBoxOutlineColourId, StepColours::brightened (panel, 0.4));
}

void LvQSX2_EuclidMode_CtrlPanel::styleReButton (MomentaryButton& button, const juce::String& text, const juce::String& tooltip)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&reButtonLook.getObject());
    setCtrlStyle (button, LvStyleProp::fontsize, 0.85);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
    button.setColour (juce::TextButton::buttonColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    button.setMomentary (true);
    button.setModeMenuEnabled (false);
    button.setTooltip (tooltip);
}

//==============================================================================
juce::String LvQSX2_EuclidMode_CtrlPanel::clockText (double value)
{
    // The same ten note values as a track's synced speed. Whatever arrives is
    // brought into the table's range before it is truncated.
    if (std::isnan (value))
        value = 0.0;

    // The clamp alone would let NaN through, since every comparison with it is false; that is why
    // it is replaced by 0 beforehand. A value of -3 ends up as 0.
    return SyncSpdKnobPanel::rateText (juce::jlimit (0.0, (double) (numClockTexts - 1), value));
}

// The byte the engine sends for this velocity, so the knob reads what plays.
juce::String LvQSX2_EuclidMode_CtrlPanel::velocityText (double value)
{
    return juce::String (PendingNoteOffList::velocityToByte ((float) value));
}

// The nearest whole percent: a typed 30 comes back from the parameter as 0.2999999 and must read 30.
juce::String LvQSX2_EuclidMode_CtrlPanel::percentText (double value)    { return juce::String (juce::roundToInt (value * 100.0)) + "%"; }

// Negative values bring their own minus sign from the number: 0.25 reads "+25%", -0.25 reads
// "-25%", and exactly 0 reads "0%" without a sign.
juce::String LvQSX2_EuclidMode_CtrlPanel::swingText (double value)
{
    // The sign comes from the value, the digits from the rounded percentage: 0.004 reads "+0%".
    return (value > 0.0 ? "+" : "") + percentText (value);
}

// Only exactly 0 shows the dash. Other values lose their fraction, so 16.0 reads "16".
juce::String LvQSX2_EuclidMode_CtrlPanel::resetText (double value)
{
    return value == 0.0 ? juce::String ("-") : juce::String ((int) value);
}

//==============================================================================
void LvQSX2_EuclidMode_CtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree)
{
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    clockTypeButton.attachParameter (parameters, "euclid_clocktype");
    swingOnOffRow.attachTrackParameters (parameters, "_swgonoff");
    humanizeOnOffRow.attachTrackParameters (parameters, "_humonoff");

    // Dropping the former attachments first keeps a repeated call from binding a button twice.
    buttonAttachments.clear();

    for (auto [button, id] : { std::pair<MomentaryButton*, const char*> { &restartButton, "euclid_restart" },
                               std::pair<MomentaryButton*, const char*> { &resyncButton, "euclid_resync" } })
    {
        buttonAttachments.add (new ButtonAttachment (parameters, id, *button));
        button->setParamID (id);
    }

    // Released before the new one is built, because a plain assignment would construct the new
    // attachment while the old one was still bound to the slider. It also leaves no stale binding
    // if the parameter tree has no such parameter.
    clockAttachment.reset();

    if (parameters.getParameter ("euclid_clock") != nullptr)
        clockAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, "euclid_clock", clockSlider);

    clockSlider.setParamID ("euclid_clock");
    // Comes after the attachment, which installs the parameter's own text function on the slider
    // and would replace this one. Assigning the function does not refresh the text, hence the
    // updateText call.
    clockSlider.textFromValueFunction = clockText;
    clockSlider.updateText();

    struct Binding
    {
        LvModulatableKnob& knob;
        const char* id;
        juce::String (*text) (double);
        // Limits in the units of the displayed text, not of the parameter: percentText multiplies
        // by 100, so the gate's limits are 0 and 100. Left empty, neither limit property is set,
        // as for the reset knob.
        std::optional<std::pair<double, double>> displayRange;
        bool bipolar;
    };

    const Binding bindings[] {
        { veloKnob, "euclid_global_velo", velocityText, std::pair { 0.0, 127.0 }, false },
        { gateKnob, "euclid_global_gate", percentText, std::pair { 0.0, 100.0 }, false },
        { swingKnob, "swing", swingText, std::pair { -100.0, 100.0 }, true },
        { humanizeKnob, "humanize", percentText, std::pair { 0.0, 100.0 }, false },
        { resetKnob, "euclid_global_reset", resetText, std::nullopt, false },
    };

    for (const auto& b : bindings)
    {
        // Attaching comes first so that the text function set below is the one that stays.
        b.knob.attachParameter (parameters, b.id);

        auto& dial = b.knob.mainKnob;
        dial.textFromValueFunction = b.text;

        if (b.bipolar)
            setCtrlStyle (dial, LvStyleProp::bipolar, 1);

        if (b.displayRange.has_value())
        {
            setCtrlStyle (dial, "displow", b.displayRange->first);
            setCtrlStyle (dial, "disphigh", b.displayRange->second);
        }

        dial.updateText();
        // The properties set above trigger no redraw of their own, and updateText need not cause
        // one if the text is unchanged.
        dial.repaint();
    }
}

void LvQSX2_EuclidMode_CtrlPanel::updateTrackColours (juce::int32 colourTag)
{
    for (auto* row : { &swingOnOffRow, &humanizeOnOffRow })
    {
        // The tag is stored before the row is told to update, so that the update already finds the
        // new one.
        row->colourTag = colourTag;
        row->updateTrackColours();
    }
}

//==============================================================================
void LvQSX2_EuclidMode_CtrlPanel::resized()
{
    // The layout is proportional and truncates to whole pixels. For a panel of 110 by 800, padX is
    // 7, padY 15, IW 96 and IH 770.
    const auto W = getWidth();
    const auto H = getHeight();
    const auto padX = (int) ((float) W * 0.07f);
    const auto padY = (int) ((float) H * 0.019f);
    const auto IW = juce::jmax (0, W - 2 * padX);
    const auto IH = juce::jmax (0, H - 2 * padY);

    // Knobs and buttons sit one pixel inside the padded area, the switch rows one pixel outside
    // it. In the 110 pixel example that is 8 to 102 against 6 to 104. On a tiny panel w can turn
    // negative, which Column::take clips to 0.
    const auto x = padX + 1;
    const auto w = IW - 2;
    const auto rowX = padX - 1;
    const auto rowW = IW + 2;

    // The top block: clock, clock type and the two buttons, with 6 % left
    // free at its bottom.
    const auto T = (int) ((float) IH * 0.19f);
    // With IH = 770, T is 146 and U0 is 145 - 8 = 137, so the block runs from 16 to 153. The clock
    // gets 34 of that.
    const auto U0 = juce::jmax (0, (T - 1) - (int) ((float) (T - 1) * 0.06f));
    Column top { padY + 1, padY + 1 + U0 };

    clockSlider.setBounds (top.take (x, w, (int) ((float) U0 * 0.25f)));

    // A share of what the clock left, split into a gap and the button: 103 left gives r2 = 37, a
    // gap of 8 and a button 29 high.
    const auto r2 = (int) ((float) top.left() * 0.36f);
    top.skip ((int) ((float) r2 * 0.23f));
    clockTypeButton.setBounds (top.take (x, w, r2 - (int) ((float) r2 * 0.23f)));

    top.skip (juce::jmax ((int) ((float) clockTypeButton.getHeight() * 0.28f), 2));
    const auto U3 = top.left();
    const auto restart = top.take (x, w, (int) ((float) U3 * 0.43f));
    restartButton.setBounds (restart);

    // Same height as the restart button unless less remains, and aligned to the block's bottom.
    // With U3 = 58, restart takes 95 to 119 and resync 129 to 153, leaving a gap of 10. It
    // bypasses Column, so it clips its width itself.
    const auto resyncHeight = juce::jmin (U3 - restart.getHeight(), restart.getHeight());
    resyncButton.setBounds (x, restart.getY() + U3 - resyncHeight, juce::jmax (0, w), resyncHeight);

    // The knobs, each after a space, lowest first to shrink on a short panel.
    const auto k = (int) ((float) IH * 0.12f);
    const auto s = (int) ((float) k * 0.15f);
    Column column { padY + T, padY + IH };

    column.skip (s);
    veloKnob.setBounds (column.take (x, w, k));
    column.skip (s);
    gateKnob.setBounds (column.take (x, w, k));

    // Derived from the height the gate knob really got, not from k, so the groups shrink too once
    // the column has run short.
    const auto groupHeight = (int) ((float) gateKnob.getHeight() * 1.5f);

    for (auto [knob, row] : { std::pair<LvModulatableKnob*, TrkOnOffButton*> { &swingKnob, &swingOnOffRow },
                              std::pair<LvModulatableKnob*, TrkOnOffButton*> { &humanizeKnob, &humanizeOnOffRow } })
    {
        column.skip (s);
        // Knob and switch row share a nested column that cannot pass the end of the outer one. A
        // group of 138 holds a knob of 92, a gap of 2 and a row of 44.
        Column group { column.y, column.y + juce::jmin (groupHeight, column.left()) };
        knob->setBounds (group.take (x, w, k));
        group.skip (2);
        row->setBounds (group.take (rowX, rowW, group.left()));
        // Slices taken from the group do not advance the outer column, so it is moved past the
        // group by hand; otherwise the next knob would land on top of this one.
        column.y = group.bottom;
    }

    column.skip (s);
    resetKnob.setBounds (column.take (x, w, k));
}
