#pragma once

#include "editor/widgets/WidgetFixture.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/LvQSX2_EuclidMode_ChordModeEditPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ChordModePanel.h"

#include <array>
#include <memory>

/** A track's chord mode panel in the open editor, bound to its parameters,
    and the chord edit window it opens in a call-out box. Menus and choosers
    are not shown: their handlers are called directly. */
class ChordFixture : public WidgetFixture
{
protected:
    using Window = LvQSX2_EuclidMode_ChordModeEditPanel;
    using Slots = std::array<int, 5>;

    LvQSX2_EuclidMode_ChordModePanel& chordPanel (int track = 0)
    {
        if (panel == nullptr)
        {
            panel = std::make_unique<LvQSX2_EuclidMode_ChordModePanel> (&processor->euclidData);
            panel->attachParameters (editor->getContext().parameters, editor->getContext().getMainTree(), track);
            inEditor (*panel, { 100, 100, 51, 50 });
        }

        return *panel;
    }

    /** Opens the window from the panel, as "Edit" does. */
    Window& openWindow (int track = 0)
    {
        chordPanel (track).openChordEditWindow();
        auto* window = openCallOutContent<Window>();
        EXPECT_NE (window, nullptr);
        return *window;
    }

    juce::RangedAudioParameter& chordParameter (int track, int slot)
    {
        auto* p = editor->getContext().parameters.getParameter ("euclid_trk" + juce::String (track + 1) + "_chordnote"
                                                                + juce::String (slot + 1));
        jassert (p != nullptr);
        return *p;
    }

    float chordValue (int track, int slot)
    {
        auto& p = chordParameter (track, slot);
        return p.convertFrom0to1 (p.getValue());
    }

    void setChordValue (int track, int slot, float value)
    {
        auto& p = chordParameter (track, slot);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    static Slots slotsOf (Window& window)
    {
        Slots s {};

        for (int k = 0; k < 5; ++k)
            s[(size_t) k] = window.readSlot (k);

        return s;
    }

    static void writeSlots (Window& window, const Slots& values)
    {
        for (int k = 0; k < 5; ++k)
            window.writeSlot (k, values[(size_t) k], juce::sendNotification);
    }

    Slots panelSlots()
    {
        Slots s {};

        for (int k = 0; k < 5; ++k)
            s[(size_t) k] = panel->getNoteMenu (k).getSelectedItemIndex();

        return s;
    }

    /** A click as the user makes it: toggling and the click message. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        MessagePump::drain();
    }

    /** One block of incoming MIDI through the processor, note-ons at velocity 100. */
    void playNotes (std::initializer_list<int> notes)
    {
        auto& p = *processor;

        if (! prepared)
        {
            p.setNonRealtime (true);
            p.prepareToPlay (48000.0, 512);
            prepared = true;
        }

        juce::MidiBuffer midi;
        int at = 0;

        for (const auto n : notes)
            midi.addEvent (juce::MidiMessage::noteOn (1, n, (juce::uint8) 100), at++);

        juce::AudioBuffer<float> audio (2, 512);
        p.processBlock (audio, midi);
    }

    /** How many of the last block's incoming notes went on to the sequencer. */
    int notesPassedOn() const   { return processor->globalData.numMidiTrigEvents; }

    void TearDown() override
    {
        // The window goes with the editor's pop-ups, before the panel it may call.
        closeEditor();
        panel.reset();
        WidgetFixture::TearDown();
    }

    std::unique_ptr<LvQSX2_EuclidMode_ChordModePanel> panel;
    bool prepared = false;
};
