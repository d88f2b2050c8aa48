/*
 * Builds a new processor for each test or case and checks it as a host would see it: bus layouts,
 * fixed answers, parameter values and processed blocks. Values set through the processor are read
 * back from its models, which covers the path from parameter to model. The two gate tests call
 * prepareToPlay before processBlock, and pumping messages between the two calls decides which side
 * of the gate is seen. The host test sets a static override that has to be in place before
 * construction.
 */
#include "plugin/HostTypeQuery.h"
#include "plugin/PluginProcessor.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// List order becomes bus order. An empty list gives that side no bus, which differs from one bus
// holding disabled(): the first has bus count 0, the second has count 1 with no channels.
Layout makeLayout (std::initializer_list<juce::AudioChannelSet> inputs,
                   std::initializer_list<juce::AudioChannelSet> outputs)
{
    Layout layout;
    for (const auto& set : inputs)
        layout.inputBuses.add (set);
    for (const auto& set : outputs)
        layout.outputBuses.add (set);
    return layout;
}
} // namespace

TEST (PluginProcessor, AcceptsOnlyStereoOutWithoutInput)
{
    Lvqsx2AudioProcessor processor;

    struct Case
    {
        const char* what;
        Layout layout;
        bool supported;
    };

    // The first two rows cover both forms of having no input. The mono and stereo input rows keep
    // a valid stereo output, so they fail if the check looks at the output alone.
    const Case cases[] = {
        { "stereo out, no input", makeLayout ({}, { juce::AudioChannelSet::stereo() }), true },
        { "stereo out, disabled input", makeLayout ({ juce::AudioChannelSet::disabled() }, { juce::AudioChannelSet::stereo() }), true },
        { "mono input", makeLayout ({ juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() }), false },
        { "stereo input", makeLayout ({ juce::AudioChannelSet::stereo() }, { juce::AudioChannelSet::stereo() }), false },
        { "mono out", makeLayout ({}, { juce::AudioChannelSet::mono() }), false },
        { "no output bus", makeLayout ({}, {}), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.supported) << c.what;
}

TEST (PluginProcessor, HostFacingAnswers)
{
    Lvqsx2AudioProcessor processor;

    EXPECT_EQ (processor.getName(), juce::String ("LV-QSX2"));
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
    // isinf also accepts negative infinity, so the sign needs its own check.
    EXPECT_GT (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), juce::String ("Preset")) << "hosts refuse a program without a name";
    EXPECT_EQ (processor.getBusCount (true), 0);
    // Stops here on a wrong count, because the next line dereferences the bus pointer.
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), juce::String ("Output"));
    EXPECT_EQ (processor.getTotalNumOutputChannels(), 2);
}

TEST (PluginProcessor, ModSourcePolarity)
{
    Lvqsx2AudioProcessor processor;
    const auto lfo2Bipolar = processor.catalogue.indexOf ("lfo2_bi");
    // A negative index means the ID was not found and must not reach setParamValue.
    ASSERT_GE (lfo2Bipolar, 0);

    processor.setParamValue (lfo2Bipolar, 1.0f);
    EXPECT_TRUE (processor.isModSourceBipolar (1));
    processor.setParamValue (lfo2Bipolar, 0.0f);
    EXPECT_FALSE (processor.isModSourceBipolar (1));

    // lfo2_bi is 0 by now, so a true answer here shows that these indices do not follow that
    // switch.
    for (int macroKnob = 4; macroKnob <= 7; ++macroKnob)
        EXPECT_TRUE (processor.isModSourceBipolar (macroKnob));

    for (int other : { -1, 8, 12, 100 })
        EXPECT_FALSE (processor.isModSourceBipolar (other)) << other;
}

TEST (PluginProcessor, StartsFromEveryParameterDefault)
{
    Lvqsx2AudioProcessor processor;

    ASSERT_EQ (processor.paramIDs.size(), 1001);
    EXPECT_EQ (processor.getParamValue (6), 36.0f);
    EXPECT_EQ (processor.getParamValue (1000), 1.0f);

    for (int i = 0; i < LvParamBase::numParams; ++i)
    {
        // ASSERT ends the test at the first mismatch, so one shifted entry does not report a
        // failure for each index after it.
        ASSERT_EQ (processor.paramIDs[i], processor.catalogue.getID (i)) << i;
        ASSERT_EQ (processor.getParamValue (i), processor.catalogue.getDefault (i)) << i;
    }

    // The defaults reached the models through the listener.
    const auto& global = processor.globalData;
    EXPECT_TRUE ((bool) global.hostSync);
    EXPECT_EQ ((int) global.channel[0], 1);
    EXPECT_EQ ((float) global.trackNote[7].value, 48.0f);
    EXPECT_TRUE ((bool) global.swingOn[3]);
}

TEST (PluginProcessor, ParameterChangesReachTheListener)
{
    Lvqsx2AudioProcessor processor;

    processor.setParamValue (1, 0.25f);
    // No messages are pumped in between, so the change has to arrive within the setParamValue
    // call.
    EXPECT_FLOAT_EQ ((float) processor.globalData.swing, 0.25f);
}

TEST (PluginProcessor, NeverProcessesBeforeTheStartGate)
{
    Lvqsx2AudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> audio (2, 512);
    audio.clear();
    // Without a non-zero sample the silence check would also pass if processBlock left the buffer
    // untouched.
    audio.setSample (0, 10, 0.5f);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);

    processor.processBlock (audio, midi);

    EXPECT_FALSE (processor.isReadyToProcess());
    EXPECT_EQ (midi.getNumEvents(), 1) << "the host's MIDI stays as it was";
    EXPECT_EQ (audio.getMagnitude (0, 512), 0.0f) << "the output is silent";
}

TEST (PluginProcessor, StartGateAndFirstLoadWindowFollowTheirTimers)
{
    Lvqsx2AudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    ASSERT_TRUE (MessagePump::until ([&] { return processor.isReadyToProcess(); }));
    // Read this before pumping again, since further messages let the window close too.
    EXPECT_TRUE (processor.firstLoadWindow.load()) << "the first-load window outlasts the start gate";

    juce::AudioBuffer<float> audio (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);
    processor.processBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty()) << "once processing, the output replaces the host's MIDI";

    ASSERT_TRUE (MessagePump::until ([&] { return ! processor.firstLoadWindow.load(); }));
}

TEST (PluginProcessor, StartNearBeatOnlyInLogicAndSteinbergHosts)
{
    struct Case
    {
        juce::PluginHostType::HostType host;
        bool startsNearBeat;
    };

    const Case cases[] = {
        { juce::PluginHostType::AppleLogic, true },
        { juce::PluginHostType::SteinbergCubase10_5, true },
        { juce::PluginHostType::SteinbergCubase5Bridged, true },
        { juce::PluginHostType::SteinbergNuendoGeneric, true },
        { juce::PluginHostType::SteinbergWavelab8, true },
        { juce::PluginHostType::SteinbergTestHost, true },
        { juce::PluginHostType::Reaper, false },
        { juce::PluginHostType::BitwigStudio, false },
        { juce::PluginHostType::UnknownHost, false },
    };

    for (const auto& c : cases)
    {
        // startNearBeat is read straight after construction, so the override must come first.
        HostTypeQuery::overrideForTesting (c.host);
        Lvqsx2AudioProcessor processor;
        EXPECT_EQ (processor.engine.startNearBeat, c.startsNearBeat) << (int) c.host;
    }

    // The override is static and would carry over into later tests. A failed EXPECT does not leave
    // the loop, so this reset still runs.
    HostTypeQuery::overrideForTesting (std::nullopt);
}
