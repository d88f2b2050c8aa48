#pragma once

#include "editor/widgets/WidgetFixture.h"
#include "model/MidiRecData.h"
#include "panels/midi/DdMidiFileItem.h"
#include "panels/midi/LvQSX2_MidiRecPanel.h"
#include "support/ProcessorHarness.h"

#include <vector>

/** The real processor with its editor open at the base size, played by a
    host transport the test drives block by block (120 BPM, 48 kHz), with the
    recording strip's watchers called directly and the take icons' drag
    replaced by a recorder of the files offered. */
class MidiRecFixture : public WidgetFixture
{
protected:
    static constexpr int blockSize = 512;
    static constexpr double sampleRate = 48000.0;
    static constexpr int samplesPerBar = 96000;

    void SetUp() override
    {
        WidgetFixture::SetUp();
        processor->setPlayHead (&playHead);
        processor->setNonRealtime (true);
        processor->prepareToPlay (sampleRate, blockSize);
        playHead.info.setBpm (120.0);
        playHead.info.setIsPlaying (false);
        playHead.info.setPpqPosition (0.0);

        DdMidiFileItem::setFileDragStarter ([this] (const juce::StringArray& files, bool canMove, juce::Component&)
        {
            draggedFiles.addArray (files);
            draggedCanMove.push_back (canMove);
        });
    }

    void TearDown() override
    {
        DdMidiFileItem::setFileDragStarter (nullptr);
        DdMidiFileItem::setStreamOpener (nullptr);
        WidgetFixture::TearDown();
    }

    LvQSX2_MidiRecPanel& strip()    { return mainPanel().getMidiRecPanel(); }
    MidiRecData& flags()            { return processor->midiRecData; }

    /** Steps 1 and 5 of every block of grid track 0..7 play. */
    void letTrackPlay (int track)
    {
        for (auto& block : processor->gridData.tracks[(size_t) track].snapshots[0].blocks)
        {
            block.stepOn[0] = true;
            block.stepOn[4] = true;
        }
    }

    void runBlock()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);

        if (playHead.info.getIsPlaying())
            playHead.info.setPpqPosition (*playHead.info.getPpqPosition() + blockSize * 2.0 / sampleRate);
    }

    void runSamples (int samples)
    {
        for (int done = 0; done < samples; done += blockSize)
            runBlock();
    }

    void play()    { playHead.info.setIsPlaying (true); playHead.info.setPpqPosition (0.0); }
    void stop()    { playHead.info.setIsPlaying (false); }

    /** What the strip sees at its timers: the state watcher and its update, then the arm watcher. */
    void runWatchers()
    {
        strip().timerCallback (LvQSX2_MidiRecPanel::stateWatcherTimer);
        strip().handleUpdateNowIfNeeded();
        strip().timerCallback (LvQSX2_MidiRecPanel::armWatcherTimer);
    }

    /** Switches the record button as a click does. */
    void clickRecord (bool on)
    {
        strip().getRecordButton().setToggleState (on, juce::sendNotificationSync);
    }

    /** Arms through the strip, plays the bars with the tracks given, stops, and lets take 0 end. */
    void recordBars (std::initializer_list<int> tracks, int bars)
    {
        for (auto t : tracks)
            letTrackPlay (t);

        runBlock();
        clickRecord (true);
        play();
        runSamples (bars * samplesPerBar);
        stop();
        runSamples (4 * blockSize);
        runWatchers();
    }

    std::vector<int> shownIcons()
    {
        std::vector<int> shown;

        for (int n = 0; n < LvQSX2_MidiRecPanel::numTakes; ++n)
        {
            EXPECT_EQ (strip().getTakeIcon (n).isVisible(), strip().getTakeLabel (n).isVisible()) << n;

            if (strip().getTakeIcon (n).isVisible())
                shown.push_back (n);
        }

        return shown;
    }

    bool allArmed (bool armed)
    {
        for (const auto& a : flags().recordArmed)
            if (a != armed)
                return false;

        return true;
    }

    TestPlayHead playHead;
    juce::StringArray draggedFiles;
    std::vector<bool> draggedCanMove;
};
