// Replays seeded sessions through the processor and compares every MIDI byte
// it plays, and the sample it plays it at, with dumps recorded earlier. The
// engines may change how they work out their notes; what they play must not.
//
// To record the dumps again (only when the output is meant to change), run
// with LVQSX2_RECORD_ENGINE_DUMPS=1; the files land in tests/fixtures/engine-dumps
// (gzip: zcat shows them).

#include "engine/EngineSeeds.h"
#include "plugin/PluginProcessor.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr juce::int64 seedBase = 5100;

/** What the host tells the processor, moved on block by block. */
struct Transport
{
    bool playing = true;
    double bpm = 132.0;
    double ppq = 0.0;
    bool looping = false;
    double loopStart = 0.0;
    double loopEnd = 0.0;

    // The loop points are filled in even while looping is false; the flag alone says whether they
    // apply.
    juce::AudioPlayHead::PositionInfo position() const
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setIsPlaying (playing);
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsLooping (looping);
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });
        return info;
    }

    void advance (int numSamples)
    {
        if (! playing)
            return;

        // Samples become quarter notes: 512 samples at 132 bpm are 512 * 132 / 60 / 48000, about
        // 0.0235. A stopped transport keeps its position.
        ppq += numSamples * bpm / 60.0 / sampleRate;

        // The overshoot carries into the next pass, so the loop keeps its exact length on average
        // although it only turns at block edges. One subtraction is enough because a block is much
        // shorter than the loops used here: 4096 samples at 174 bpm are about 0.25 beats.
        if (looping && ppq >= loopEnd)
            ppq = loopStart + (ppq - loopEnd);
    }
};

struct Session;

/** Something the host or the user does, at the first block starting at or after `at`. */
struct Action
{
    // Session time. A list of actions must be in ascending order, because playSession walks it
    // with a single index and a late entry would hold back those behind it.
    double seconds;
    std::function<void (Session&)> apply;
};

struct Session
{
    Lvqsx2AudioProcessor& processor;
    Transport transport;

    void setMode (int mode)
    {
        processor.setParamValue (processor.catalogue.indexOf ("mainmode"), (float) mode);
    }

    // Starts the loop on the whole beat at or before the current position, so the position is
    // already inside it. In the grid session this happens a little before beat 38, which gives a
    // loop from 37 to 39.5.
    void loopFromHere (double beats)
    {
        transport.loopStart = std::floor (transport.ppq);
        transport.loopEnd = transport.loopStart + beats;
        transport.looping = true;
    }
};

// Gives a target two sources in the range 1 to 12, five apart, the second pulling the other way at
// half depth. For first = 9 they are 10 and 1 + 14 % 12 = 3. updateModulated comes last so that it
// sees the finished settings.
void modulateBy (ModTargetRecord& mod, int first, float depth)
{
    mod.source1 = 1 + first % 12;
    mod.depth1 = depth;
    mod.source2 = 1 + (first + 5) % 12;
    mod.depth2 = -0.5f * depth;
    mod.updateModulated();
}

//==============================================================================
void setUpGrid (Lvqsx2AudioProcessor& p)
{
    auto& global = p.globalData;
    global.swing = 0.45;
    global.humanize = 0.6;

    for (int t = 0; t < 8; ++t)
    {
        const auto track = (size_t) t;
        // The two patterns differ so that the tracks mix the settings: 0, 2 and 6 have both swing
        // and humanize, 3 and 5 only swing, 4 only humanize, 1 and 7 neither.
        global.swingOn[track] = t % 3 != 1;
        global.humanizeOn[track] = t % 2 == 0;
        global.channel[track] = 1 + t % 3; // tracks share channels, so cuts and retriggers meet
        global.trackNote[track].value = 48 + (t % 4) * 3;

        auto& record = p.gridData.tracks[track];
        record.snapshots[0].masterChainer = t % 3;
        record.snapshots[1].masterChainer = (t + 1) % 8;

        for (int snap = 0; snap < 2; ++snap)
        {
            for (int b = 0; b < 8; ++b)
            {
                auto& block = record.snapshots[(size_t) snap].blocks[(size_t) b];
                block.size = (t + b + snap) % 8;
                block.dir = (t + b) % 4;

                for (int i = 0; i < 8; ++i)
                {
                    const auto s = (size_t) i;
                    // Numbers the steps 0 to 511 within a snapshot, and the formulas below derive
                    // every setting from that number, so the data is varied but the same on each
                    // run. The second snapshot is shifted by 7, which gives the same step other
                    // values. Track 1, block 2, step 3 of the first snapshot is k = 83: on,
                    // velocity 67, gate 119, pitch -6, probability 100, shift 19, roll 1.
                    const auto k = t * 64 + b * 8 + i + snap * 7;
                    // Drops every fifth step, and on track 7 the odd ones as well, so that the
                    // tracks leave rests.
                    block.stepOn[s] = k % 5 != 2 && (t != 7 || i % 2 == 0);
                    block.velocity[s] = (float) (20 + (k * 37) % 108);
                    block.gate[s] = (float) (10 + (k * 23) % 150);
                    block.pitch[s] = (float) ((k * 7) % 25 - 12);
                    block.probability[s] = k % 4 == 0 ? 55.0f : 100.0f;
                    block.shift[s] = (float) ((k * 13) % 101 - 50);
                    // Every sixth step rolls, with counts cycling through 2 to 8; k = 12 gives 4.
                    block.roll[s] = k % 6 == 0 ? 2 + (k / 6) % 7 : 1;
                }
            }
        }
    }

    for (int c = 0; c < 8; ++c)
    {
        auto& chainer = p.chainerData.chainers[(size_t) c];

        for (int snap = 0; snap < 2; ++snap)
        {
            auto& record = chainer.snapshots[(size_t) snap];
            record.speed = (c + snap * 2) % 5;
            record.dir = (c + snap) % 6;
            // Sizes run from 3 to 10, yet all 16 steps are filled below, so a larger size would
            // still find defined steps.
            record.size = 3 + c;

            for (int n = 0; n < 16; ++n)
            {
                // Since 3 and 8 share no factor, any eight steps in a row name all eight blocks:
                // chainer 0 goes 0, 3, 6, 1, 4, 7, 2, 5.
                record.stepBlock[(size_t) n] = (n * 3 + c) % 8;
                record.stepSnap[(size_t) n] = n % 5 == 4 ? 2 : 0;
            }
        }
    }
}

std::vector<Action> gridActions()
{
    // The edits go straight into the processor's records between two blocks, on the thread that
    // also calls processBlock. Together they cover pattern edits, tempo changes, position jumps,
    // looping, a stop and restart, a mode change and muting. The last one comes at 5.6 s, early
    // enough for its effect to be recorded before the session ends.
    return {
        { 0.6, [] (Session& s) { s.processor.gridData.tracks[2].snapshots[0].blocks[1].stepOn[3] = false;
                                 s.processor.gridData.tracks[4].snapshots[0].blocks[0].roll[0] = 5; } },
        { 0.9, [] (Session& s) { s.transport.bpm = 97.0; } },
        { 1.3, [] (Session& s) { s.transport.ppq = 37.3; } },
        { 1.7, [] (Session& s) { s.loopFromHere (2.5); } },
        { 2.2, [] (Session& s) { s.processor.chainerData.chainers[0].snap = 1;
                                 s.processor.gridData.tracks[3].snap = 1; } },
        { 3.0, [] (Session& s) { s.transport.looping = false; s.transport.bpm = 174.0; } },
        { 3.3, [] (Session& s) { s.transport.playing = false; } },
        { 3.6, [] (Session& s) { s.transport.playing = true; s.transport.ppq = 8.0; } },
        { 3.9, [] (Session& s) { s.processor.globalData.swing = -0.7; s.processor.globalData.mute[1] = true;
                                 s.processor.chainerData.chainers[1].snapshots[0].speed = 4;
                                 // The speed was written directly into the record, so the flag
                                 // that announces the change is raised by hand.
                                 s.processor.chainerData.chainers[1].speedChanged = true; } },
        { 4.4, [] (Session& s) { s.setMode (1); } },
        { 4.8, [] (Session& s) { s.setMode (0); s.transport.bpm = 61.0; } },
        { 5.4, [] (Session& s) { s.processor.globalData.globalMute = true; } },
        { 5.6, [] (Session& s) { s.processor.globalData.globalMute = false; s.processor.globalData.humanize = 1.0; } },
    };
}

//==============================================================================
void setUpEuclid (Lvqsx2AudioProcessor& p)
{
    p.setParamValue (p.catalogue.indexOf ("mainmode"), 1.0f);
    p.setParamValue (p.catalogue.indexOf ("scale_onoff"), 1.0f);
    p.scaleData.on = true;

    auto& global = p.globalData;
    auto& euclid = p.euclidData;
    global.swing = 0.3;
    global.humanize = 0.5;
    modulateBy (global.swingMod, 0, 0.3f);
    modulateBy (global.humanizeMod, 1, 0.2f);

    for (int i = 0; i < 4; ++i)
    {
        auto& unit = p.lfoSahData.units[(size_t) i];
        unit.on = true;
        unit.mode = i % 2;
        unit.wave = i;
        unit.sahMode = i % 3;
        unit.sync = i % 2;
        unit.bipolar = i >= 2;
        unit.rate = 0.35f + 0.15f * (float) i;
        unit.jitter = i == 3 ? 0.4f : 0.0f;
    }

    p.macroData.knob[0] = 0.4f;
    p.macroData.knob[1] = -0.6f;
    p.macroData.button[2] = true;

    euclid.clock = 6;
    euclid.globalVelocity = 0.8f;
    euclid.globalGate = 0.5f;
    // Runs on through all the modulated targets so that neighbours get different source pairs; the
    // pairs repeat after 12. Inserting a modulateBy call shifts the sources of every later target
    // and so changes the recorded output.
    int k = 0;
    modulateBy (euclid.globalVelocityMod, k++, 0.2f);
    modulateBy (euclid.globalGateMod, k++, 0.3f);
    modulateBy (euclid.globalTransposeMod, k++, 0.1f);

    for (int t = 0; t < 8; ++t)
    {
        auto& track = euclid.tracks[t];
        // Track 6 starts off so that the action at 5.2 s has a track to switch on.
        track.on = t != 6;
        track.steps = 7 + 3 * t;
        // Pulses grow more slowly than steps, from 3 of 7 on track 0 to 17 of 28 on track 7, so no
        // track has more pulses than steps.
        track.pulses = 3 + 2 * t;
        track.rotation = t % 3;
        track.direction = t % 4;
        track.chordMode = t % 3 == 0;
        track.velocity = 0.7f;
        track.gate = 0.4f + 0.05f * (float) t;
        track.probability = t % 2 == 0 ? 1.0f : 0.6f;
        track.slurProbability = t == 5 ? 0.5f : 0.0f;
        // The first four tracks share speed 64; tracks 4 to 7 get 80, 90, 100 and 110.
        track.speed = t < 4 ? 64 : 40 + 10 * t;
        track.speedRange = t % 3;
        track.syncSpeedOn = t == 2;
        track.syncSpeedValue = 8;

        for (int n = 0; n < EuclidTrackRecord::numChordNotes; ++n)
            track.chordNote[n] = 48 + 4 * n + t;

        modulateBy (track.pitchMod, k++, 0.2f);
        modulateBy (track.velocityMod, k++, 0.3f);
        modulateBy (track.gateMod, k++, 0.25f);

        if (t == 4)
            modulateBy (track.speedMod, k++, 0.2f);

        if (t == 5)
            modulateBy (track.rotationMod, k++, 0.3f);

        // Steps, pulses and rotation were written directly, so the pattern is marked as out of
        // date by hand. The pulse edit in euclidActions does the same.
        track.patternDirty = true;
        global.channel[(size_t) t] = 1 + t % 4;
        global.swingOn[(size_t) t] = t % 2 == 1;
        global.humanizeOn[(size_t) t] = t % 3 != 2;
    }
}

std::vector<Action> euclidActions()
{
    // Besides edits and transport changes, this list leaves the mode at 4.0 s and comes back at
    // 4.3 s with a resync request, so the dump also covers resuming with notes and clocks left
    // from before.
    return {
        { 0.5, [] (Session& s) { s.processor.euclidData.tracks[1].pulses = 2; s.processor.euclidData.tracks[1].patternDirty = true; } },
        { 0.8, [] (Session& s) { s.transport.bpm = 151.0; s.processor.macroData.knob[0] = -0.2f; } },
        { 1.2, [] (Session& s) { s.transport.ppq = 21.7; } },
        { 1.6, [] (Session& s) { s.loopFromHere (3.0); } },
        { 2.0, [] (Session& s) { s.processor.euclidData.clock = 7; s.processor.euclidData.tracks[3].speed = 90; } },
        { 2.7, [] (Session& s) { s.transport.looping = false; s.processor.lfoSahData.units[0].rate = 0.9f; } },
        { 3.0, [] (Session& s) { s.transport.playing = false; } },
        { 3.3, [] (Session& s) { s.transport.playing = true; s.transport.ppq = 4.0; s.transport.bpm = 88.0; } },
        { 3.6, [] (Session& s) { s.processor.euclidData.restartRequest = true; s.processor.macroData.button[2] = false; } },
        { 4.0, [] (Session& s) { s.setMode (0); } },
        { 4.3, [] (Session& s) { s.setMode (1); s.processor.euclidData.resyncRequest = true; } },
        { 4.7, [] (Session& s) { s.processor.euclidData.tracks[0].on = false; s.processor.globalData.mute[2] = true; } },
        { 5.2, [] (Session& s) { s.processor.euclidData.tracks[6].on = true; s.processor.euclidData.clockType = 1; } },
    };
}

struct ModeCase
{
    // Becomes part of the dump's file name, so a renamed mode no longer finds its recordings.
    const char* name;
    std::function<void (Lvqsx2AudioProcessor&)> setUp;
    std::function<std::vector<Action>()> actions;
};

// The order matters: the repeatability test takes entry 0 as the grid session and entry 1 as the
// Euclidean one.
const std::vector<ModeCase>& modeCases()
{
    static const std::vector<ModeCase> cases {
        { "grid", setUpGrid, gridActions },
        { "euclid", setUpEuclid, euclidActions },
    };
    return cases;
}

constexpr double sessionSeconds = 6.0;
// From single samples to blocks far longer than a step of a fast roll, with 37 so that block edges
// fall at uneven places. Each size has its own dump, since actions and transport jumps land on
// block edges and so the sessions really differ.
const std::vector<int> blockSizes { 1, 37, 64, 512, 4096 };

/** Plays the session and returns one line per MIDI event: the sample in the
    session, then its bytes in hex. */
std::string playSession (const ModeCase& mode, int blockSize)
{
    // The replay spans the processor's whole life: it begins before the constructor runs, and the
    // inner scope destroys the processor before endReplay. Seeds drawn at any point in between
    // therefore belong to the replay.
    EngineSeeds::beginReplay (seedBase);

    std::string dump;
    {
        // Declared before the processor so that it is destroyed after it; the processor holds a
        // pointer to it until the setPlayHead (nullptr) below.
        TestPlayHead playHead;
        Lvqsx2AudioProcessor processor;
        processor.setPlayHead (&playHead);
        processor.setNonRealtime (true);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        // Runs after prepareToPlay, so that preparing cannot undo the settings before the first
        // block.
        mode.setUp (processor);

        Session session { processor, {} };
        auto actions = mode.actions();
        size_t nextAction = 0;

        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        const auto end = (juce::int64) (sessionSeconds * sampleRate);
        char line[64];

        // The last block may run past the end: 288000 samples take 71 blocks of 4096, or 290816
        // samples, and events from the excess are dumped too.
        for (juce::int64 at = 0; at < end; at += blockSize)
        {
            // An action waits for a block start. The one at 0.6 s is due at sample 28800, which
            // blocks of 1 hit exactly, while blocks of 4096 apply it at 32768. The while loop lets
            // several due actions share one block.
            while (nextAction < actions.size() && (juce::int64) (actions[nextAction].seconds * sampleRate) <= at)
                actions[nextAction++].apply (session);

            playHead.info = session.transport.position();
            // The buffer is input as well as output, so events left from the last block would be
            // fed back in.
            midi.clear();
            processor.processBlock (audio, midi);

            for (const auto metadata : midi)
            {
                auto length = std::snprintf (line, sizeof (line), "%lld", (long long) (at + metadata.samplePosition));

                // A byte takes three characters, and the margin of 4 leaves room for one more plus
                // the terminator. A note-on at sample 48000 reads "48000 90 3c 64"; a message too
                // long for the line is cut short.
                for (int b = 0; b < metadata.numBytes && length < (int) sizeof (line) - 4; ++b)
                    length += std::snprintf (line + length, sizeof (line) - (size_t) length, " %02x", metadata.data[b]);

                dump.append (line, (size_t) length);
                dump.push_back ('\n');
            }

            // Moves on only after the block has played, because the position given to the
            // processor belongs to the block's first sample.
            session.transport.advance (blockSize);
        }

        processor.setPlayHead (nullptr);
    }

    EngineSeeds::endReplay();
    return dump;
}

juce::File dumpFile (const ModeCase& mode, int blockSize)
{
    return juce::File (LVQSX2_FIXTURES_DIR).getChildFile ("engine-dumps")
        .getChildFile (juce::String (mode.name) + "-" + juce::String (blockSize) + ".txt.gz");
}

std::string readDump (const juce::File& file)
{
    juce::FileInputStream raw (file);

    if (! raw.openedOk())
        return {};

    // The false leaves ownership with this function, as raw lives on the stack and must not be
    // deleted by the decompressor.
    juce::GZIPDecompressorInputStream unzipped (&raw, false, juce::GZIPDecompressorInputStream::gzipFormat);
    return unzipped.readEntireStreamAsString().toStdString();
}

void writeDump (const juce::File& file, const std::string& dump)
{
    file.getParentDirectory().createDirectory();
    // A FileOutputStream on an existing file starts at its end, so without this a new recording
    // would be appended to the old one.
    file.deleteFile();
    juce::FileOutputStream raw (file);
    // Declared after raw and so destroyed first, which lets the compressor write the end of its
    // stream while the file is still open.
    juce::GZIPCompressorOutputStream zipped (raw, 9, juce::GZIPCompressorOutputStream::windowBitsGZIP);
    zipped.write (dump.data(), dump.size());
}

std::vector<std::string> linesOf (const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream (text);

    for (std::string line; std::getline (stream, line);)
        lines.push_back (line);

    return lines;
}

/** Where the two dumps part, with a few lines of each around it. */
std::string firstDifference (const std::string& expected, const std::string& actual)
{
    const auto want = linesOf (expected);
    const auto got = linesOf (actual);
    size_t i = 0;

    // If one dump is merely the start of the other, this stops at the shorter one's length, and
    // the missing side is printed as "-".
    while (i < want.size() && i < got.size() && want[i] == got[i])
        ++i;

    std::ostringstream text;
    text << "recorded " << want.size() << " events, played " << got.size()
         << "; first difference at event " << i << " (sample, bytes):\n";

    // The indices are unsigned, so i - 3 would wrap to a huge number for a difference in the first
    // three events.
    const auto from = i >= 3 ? i - 3 : 0;

    for (auto k = from; k < i + 4; ++k)
    {
        text << (k == i ? "> " : "  ") << "recorded: " << (k < want.size() ? want[k] : "-")
             << "   played: " << (k < got.size() ? got[k] : "-") << "\n";
    }

    return text.str();
}
} // namespace

TEST (EngineOutputDump, SessionsPlayExactlyWhatWasRecorded)
{
    const auto recording = juce::SystemStats::getEnvironmentVariable ("LVQSX2_RECORD_ENGINE_DUMPS", {}) == "1";

    for (const auto& mode : modeCases())
    {
        for (const auto blockSize : blockSizes)
        {
            SCOPED_TRACE (juce::String (mode.name) + " in blocks of " + juce::String (blockSize));
            const auto file = dumpFile (mode, blockSize);
            const auto played = playSession (mode, blockSize);

            if (recording)
            {
                // Recording compares nothing, so a run with the variable set overwrites the dumps
                // and says nothing about whether the output changed.
                writeDump (file, played);
                continue;
            }

            ASSERT_TRUE (file.existsAsFile()) << "no recorded dump at " << file.getFullPathName();
            const auto recorded = readDump (file);
            // Compares with == inside EXPECT_TRUE so that a failure prints the few lines around
            // the first difference instead of two entire dumps.
            EXPECT_TRUE (recorded == played) << firstDifference (recorded, played);
        }
    }
}

TEST (EngineOutputDump, ASessionPlaysTheSameTwiceAndPlaysPlenty)
{
    // The comparison above only means something if a replay is repeatable
    // and the sessions are busy.
    const auto& grid = modeCases()[0];
    const auto& euclid = modeCases()[1];

    const auto first = playSession (grid, 512);
    // Each call builds a new processor and restarts the seeds, so this fails if any state survives
    // from one session to the next.
    EXPECT_EQ (first, playSession (grid, 512));
    EXPECT_GT (linesOf (first).size(), 500u);

    const auto euclidDump = playSession (euclid, 512);
    EXPECT_EQ (euclidDump, playSession (euclid, 512));
    EXPECT_GT (linesOf (euclidDump).size(), 500u);
}
