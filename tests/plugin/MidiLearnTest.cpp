#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
juce::MidiBuffer controller (int number, int value, int channel = 1)
{
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), 0);
    return buffer;
}
} // namespace

// The controller maps live in the settings file, so every test here gets a
// configuration folder of its own: a binding saved or learned here must not
// reach another test's processor.
class MidiLearnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.isValid());
        harness = std::make_unique<ProcessorHarness>();
    }

    Lvqsx2AudioProcessor& processor() { return harness->processor; }

    void learn (const juce::String& id, int number, int channel = 1)
    {
        processor().startMidiLearn (id);
        harness->runBlock (controller (number, 100, channel));

        // The binding is stored on the message thread, later on a loaded machine.
        MessagePump::until ([&] { return processor().getAssignedController (id) == number; });
        MessagePump::drain();
    }

    /** Sends one controller value and has the message thread serve it: the
        poll of the audio thread's requests and queues runs now rather than
        at its next tick, then whatever it posted. */
    void send (int number, int value)
    {
        harness->runBlock (controller (number, value));
        processor().timerCallback (Lvqsx2AudioProcessor::audioRequestTimer);
        MessagePump::drain();
    }

    float param (const juce::String& id) { return processor().getParamValue (processor().catalogue.indexOf (id)); }
    void setParam (const juce::String& id, float value) { processor().setParamValue (processor().catalogue.indexOf (id), value); }

    // Declared first so that it outlives the processor, which reads and
    // writes the settings file in it.
    const ScopedTestFolder folder { "lvqsx2-learn-test", ScopedTestFolder::Home::redirect };
    std::unique_ptr<ProcessorHarness> harness;
};

TEST_F (MidiLearnTest, BindingIsSavedInTheCurrentModesMapAndShownInTheMenu)
{
    learn ("swing", 7, 12);
    EXPECT_EQ (param ("swing"), 0.0f) << "the binding controller's value is consumed";
    EXPECT_EQ (processor().getAssignedControllerText ("swing"), juce::String ("Assigned CC: 7"));
    EXPECT_EQ (processor().getAssignedControllerText ("humanize"), juce::String ("Assigned CC: --"));

    processor().saveSettings();
    const auto settings = juce::parseXML (PluginSettingState::getSettingsFile());
    ASSERT_NE (settings, nullptr);

    const auto stored = [&] (const juce::String& key)
    {
        for (auto* e : settings->getChildWithTagNameIterator ("VALUE"))
            if (e->getStringAttribute ("name") == key)
                return e->getStringAttribute ("val");

        return juce::String ("(missing)");
    };

    EXPECT_EQ (stored ("midimapgrid8"), juce::String ("swing"));
    EXPECT_EQ (stored ("midimapeuclid8"), juce::String());

    // Another instance reading the file acts on the binding at once.
    ProcessorHarness restarted;
    restarted.runBlock (controller (7, 127));
    MessagePump::until ([&] { return restarted.processor.getParamValue (restarted.processor.catalogue.indexOf ("swing")) == 1.0f; });
    EXPECT_EQ (restarted.processor.getParamValue (restarted.processor.catalogue.indexOf ("swing")), 1.0f);
}

TEST_F (MidiLearnTest, UnlearnRemovesTheLowestControllerOnly)
{
    learn ("swing", 10);
    learn ("swing", 7);
    learn ("humanize", 20);
    learn ("humanize", 7);
    EXPECT_EQ (processor().gridCcMap[7], juce::String ("humanize")) << "a second ID replaces the first";

    learn ("swing", 7);
    EXPECT_EQ (processor().getAssignedController ("swing"), 7);

    processor().midiUnlearn ("swing");
    EXPECT_TRUE (processor().gridCcMap[7].isEmpty());
    EXPECT_EQ (processor().gridCcMap[10], juce::String ("swing"));
    EXPECT_EQ (processor().getAssignedControllerText ("swing"), juce::String ("Assigned CC: 10"));

    send (10, 127);
    EXPECT_EQ (param ("swing"), 1.0f);
    send (7, 0);
    EXPECT_EQ (param ("swing"), 1.0f) << "controller 7 no longer drives it";
}

TEST_F (MidiLearnTest, ABindingActsOnlyInTheModeItWasLearnedIn)
{
    learn ("swing", 7);

    setParam ("mainmode", 1.0f);
    EXPECT_EQ (processor().getAssignedController ("swing"), -1);
    send (7, 127);
    EXPECT_EQ (param ("swing"), 0.0f);

    setParam ("mainmode", 0.0f);
    send (7, 127);
    EXPECT_EQ (param ("swing"), 1.0f);
}

TEST_F (MidiLearnTest, LearningEndsAfterTenSecondsWithoutAController)
{
    processor().startMidiLearn ("swing");
    ASSERT_TRUE (processor().isTimerRunning (Lvqsx2AudioProcessor::learnTimer));
    EXPECT_EQ (static_cast<juce::MultiTimer&> (processor()).getTimerInterval (Lvqsx2AudioProcessor::learnTimer), 10000);

    // What timer 4 does when the ten seconds are over.
    processor().timerCallback (Lvqsx2AudioProcessor::learnTimer);
    EXPECT_FALSE (processor().learnArmed.load());
    EXPECT_FALSE (processor().isTimerRunning (Lvqsx2AudioProcessor::learnTimer));

    send (7, 127);
    EXPECT_EQ (processor().getAssignedController ("swing"), -1) << "nothing was bound";
    EXPECT_EQ (param ("swing"), 0.0f) << "an unbound controller is no value";
}

TEST_F (MidiLearnTest, ArmingAgainBeforeTheBindingIsStoredKeepsTheBoundId)
{
    processor().startMidiLearn ("swing");
    harness->runBlock (controller (7, 100));
    processor().startMidiLearn ("humanize");
    MessagePump::until ([&] { return processor().activeCcMap[7].isNotEmpty(); });
    ASSERT_TRUE (MessagePump::until ([&] { return ! processor().isTimerRunning (Lvqsx2AudioProcessor::learnTimer); }));
    MessagePump::drain();

    EXPECT_EQ (processor().gridCcMap[7], juce::String ("swing"));
    EXPECT_EQ (processor().activeCcMap[7], juce::String ("swing"));
}

// A learned random trigger fires only at the controller's top value, runs its
// randomise operation on the message thread and tells the editor what changed.
TEST_F (MidiLearnTest, RandomTriggersRunTheirOperationAndPostTheirCommand)
{
    struct Case
    {
        const char* id;
        int expectedCommand; // -1: none
        const char* changedParam; // a parameter the operation sets, or nullptr
    };

    const Case cases[] {
        { "grid_rnd3", 10, nullptr },
        { "g_t2_b5_rnd", 9, nullptr },
        { "chner8_rnd", 23, nullptr },
        { "stepsliderrnd", 24, nullptr },
        { "euclid_rnd1", -1, "euclid_trk1_steps" },
    };

    juce::Array<int> commands;
    processor().onEditorCommand = [&] (int command) { commands.add (command); };
    setParam ("chner8_size", 126.0f);
    setParam ("trk2_size5", 7.0f);
    processor().mainTree.setProperty ("tk1rndmx", 32, nullptr);

    int number = 20;

    for (const auto& c : cases)
    {
        learn (c.id, number);
        ASSERT_EQ (processor().getAssignedController (c.id), number) << c.id;

        juce::Random seeds (number);
        const auto seed = seeds.nextInt64();
        processor().randomSeedSource = [seed] { return seed; };

        const auto tree = processor().mainTree.toXmlString();
        const auto before = c.changedParam != nullptr ? param (c.changedParam) : 0.0f;
        commands.clear();

        send (number, 126);
        EXPECT_EQ (processor().mainTree.toXmlString(), tree) << c.id;
        EXPECT_TRUE (commands.isEmpty()) << c.id;

        send (number, 127);

        if (c.changedParam != nullptr)
            EXPECT_NE (param (c.changedParam), before) << c.id;
        else
            EXPECT_NE (processor().mainTree.toXmlString(), tree) << c.id;

        EXPECT_EQ (commands, c.expectedCommand < 0 ? juce::Array<int>() : juce::Array<int> ({ c.expectedCommand })) << c.id;
        ++number;
    }

    // "grid_rnd3" randomises grid track 3 and nothing else.
    processor().randomSeedSource = nullptr;
    const auto& names = StateTreeNames::get();
    juce::StringArray before;

    for (int t = 0; t < 8; ++t)
        before.add (processor().mainTree.getChildWithName (names.trackNode[(size_t) t]).toXmlString());

    for (int attempt = 0; attempt < 4; ++attempt)
        send (20, 127);

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ (processor().mainTree.getChildWithName (names.trackNode[(size_t) t]).toXmlString() != before[t], t == 2) << t;
}
