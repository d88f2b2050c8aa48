// The notes of a Euclidean step: what LvQSX2_EuclidTrackUnit plays when its
// track enters a pulse.

#include "engine/LvQSX2_EuclidTrackUnit.h"

#include "engine/PendingNoteOffList.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"

#include <cmath>
#include <limits>

namespace
{
// 127 steps of the step-mode velocity slider reach just below full velocity.
constexpr float stepVelocityScale = 0.00787f;
// Keeps a full gate just short of its step: 0.9999 * 6000 samples is 5999.4, which is cut to 5999.
constexpr float maxGate = 0.9999f;
constexpr float humanizeVelocityDepth = 0.2f;
constexpr float humanizeGateDepth = 0.08f;
constexpr float humanizeFloor = 0.01f;
constexpr float humanizeCeiling = 0.999999f;
constexpr int maxPitchShift = 60;

int clampNote (int note) noexcept
{
    return juce::jlimit (0, 127, note);
}
} // namespace

// Adds each modulated target's amount to the value already in v and leaves the other values alone.
// It has to run before playEuclidStep fills in the global velocity and gate, because it can clear
// the flags that ask for them.
void LvQSX2_EuclidTrackUnit::applyNoteModulation (const juce::dsp::AudioBlock<const float>& sources, StepValues& v,
                                                  int sampleIndex, int numSamples) const noexcept
{
    const auto& T = track();

    if (T.pitchMod.modulated)
    {
        const auto m = modulation (T.pitchMod, sources, numSamples, sampleIndex);
        // Modulation moves the pitch in whole semitones: pitch 60 with m = 0.5 and a range of 12
        // gives 66.
        v.pitch = (float) juce::jlimit (0, 127, (int) std::round (v.pitch + m * v.pitchRange));
    }

    if (T.pitchShiftMod.modulated)
    {
        const auto m = modulation (T.pitchShiftMod, sources, numSamples, sampleIndex);
        // The shift shares the pitch's modulation range but may be negative, down to -60.
        v.pitchShift = (float) juce::jlimit (-maxPitchShift, maxPitchShift, (int) std::round (v.pitchShift + m * v.pitchRange));
    }

    // A modulated velocity or gate is the track's own even when it sums to 0.
    if (T.velocityMod.modulated)
    {
        v.velocity = juce::jlimit (0.0f, 1.0f, v.velocity + modulation (T.velocityMod, sources, numSamples, sampleIndex));
        v.useGlobalVelocity = false;
    }

    if (T.gateMod.modulated)
    {
        v.gate = juce::jlimit (0.0f, 1.0f, v.gate + modulation (T.gateMod, sources, numSamples, sampleIndex));
        v.useGlobalGate = false;
    }

    if (T.probabilityMod.modulated)
        v.probability = juce::jlimit (0.0f, 1.0f, v.probability + modulation (T.probabilityMod, sources, numSamples, sampleIndex));

    if (T.slurProbabilityMod.modulated)
        v.slur = juce::jlimit (0.0f, 1.0f, v.slur + modulation (T.slurProbabilityMod, sources, numSamples, sampleIndex));
}

void LvQSX2_EuclidTrackUnit::fillChordNotes (int octaveShift, bool fromStep, int p) noexcept
{
    const auto& T = track();
    // Clamped even when the track's own chord is wanted and the step goes unused.
    const auto step = juce::jlimit (0, maxSteps - 1, p);

    for (int k = 0; k < numChordNotes; ++k)
    {
        // A step keeps its chord as menu indices (0 none); the track keeps notes.
        auto note = fromStep ? T.stepChord[step][k] - 1 : T.chordNote[k].load();

        if (octaveShift != 0 && note >= 0)
        {
            note += octaveShift;

            // A chord note moved out of range is dropped rather than clamped, so it can't pile up
            // on 0 or 127: 120 + 12 = 132 becomes -1.
            if (note < 0 || note > 127)
                note = -1;
        }

        chordNotes[(size_t) k] = note < 0 ? -1 : note;
    }
}

void LvQSX2_EuclidTrackUnit::addChordNotes (EuclidNoteList& notes) const noexcept
{
    for (auto note : chordNotes)
        if (note >= 0)
            notes.add (note);
}

// Builds this track's notes from those track 1 left in euclidData. They were stored without the
// octave shift, so it is added exactly once here: 60 with shift 7 and octave shift 12 gives 79.
// The -1 that stands for "no notes" is skipped.
void LvQSX2_EuclidTrackUnit::addRelativeNotes (EuclidNoteList& notes, int shift, int octaveShift) const noexcept
{
    for (auto note : euclidData.relativeNotes)
        if (note >= 0)
            notes.add (clampNote (note + shift + octaveShift));
}

// Rewrites the list in place, so its size and order stay the same and a dropped note remains as
// -1. There are three routes: transpose only, the key-switch map, and the custom map.
void LvQSX2_EuclidTrackUnit::applyScale (EuclidNoteList& notes, int transpose,
                                         const ScaleData::NoteMap& noteMap, const ScaleData::NoteMap& customMap) const noexcept
{
    const bool scaled = scaleData.on && scaleData.trackEnabled[(size_t) index];
    const auto keySwitchMap = scaleData.type == 0;
    const auto root = scaleData.root.load();
    const bool rootShift = scaleData.rootShift;
    // With a scale on, an order value other than 0 or 1 leaves the transpose out altogether.
    const auto transposeFirst = scaleData.processOrder == 0;
    const auto transposeAfter = scaleData.processOrder == 1;
    constexpr int dropped = -1;

    for (int i = 0; i < notes.size(); ++i)
    {
        auto x = notes[i];

        if (x < 0)
            continue;

        auto result = dropped;

        if (! scaled)
        {
            // Left unclamped: a note pushed below 0 is not played at all.
            result = x + transpose;
        }
        else if (keySwitchMap)
        {
            if (transposeFirst)
                x += transpose;

            // Stands for "no result"; like any other negative v, it fails the test below and the
            // note stays dropped.
            auto v = std::numeric_limits<int>::min();

            if (rootShift)
            {
                // A note transposed below 0 has no pitch class to look up.
                if (x >= 0)
                    v = (x / 12) * 12 + root + noteMap[(size_t) (x % 12)];
            }
            else
            {
                // Here the lookup counts from the root instead of from C: note 64 with root 2
                // becomes 62, so octave 5 and map entry 2 are used, and the root is added back.
                auto inRootFrame = x - root;

                // Notes at or below the root all use entry 0, which also keeps the remainder below
                // from being a negative index.
                if (inRootFrame < 1)
                    inRootFrame = 0;

                v = (inRootFrame / 12) * 12 + root + noteMap[(size_t) (inRootFrame % 12)];
            }

            if (v >= 0)
            {
                // The cap comes before the late transpose, so the order matters: 130 with a
                // transpose of -5 ends at 122, not 125.
                v = juce::jmin (v, 127);

                if (transposeAfter)
                    v += transpose;

                result = clampNote (v);
            }
        }
        else
        {
            if (transposeFirst)
                x += transpose;

            if (x >= 0)
            {
                // The custom map holds a target for each pitch class within the octave; a negative
                // one drops the note.
                const auto target = customMap[(size_t) (x % 12)];

                if (target >= 0)
                {
                    result = clampNote ((x / 12) * 12 + target);

                    if (transposeAfter)
                        result = clampNote (result + transpose);
                }
            }
        }

        notes.items[(size_t) i] = result;
    }
}

// Settles the step's values in layers, each overriding the one before: track settings, modulation,
// global fallbacks, then the step lanes. Notes are chosen next and run through the scale, and
// humanize, probability and slur come last.
void LvQSX2_EuclidTrackUnit::playEuclidStep (int p, int stepOffset, bool humanizing, const BlockInputs& in, double samplesPerStep)
{
    const auto& T = track();
    const auto t = index;
    const auto n = in.numSamples;
    p = juce::jlimit (0, maxSteps - 1, p);

    StepValues v;
    v.velocity = T.velocity;
    v.gate = T.gate;
    v.probability = T.probability;
    v.slur = T.slurProbability;
    v.pitch = (float) T.pitch.load();
    v.pitchShift = (float) T.pitchShift.load();
    // A setting of 0 gives one octave, (0 + 1) * 12 = 12 semitones, and 1 gives 24.
    v.pitchRange = (T.pitchModRange + 1.0f) * 12.0f;

    // A track velocity or gate of exactly 0 stands for the global one.
    v.useGlobalVelocity = v.velocity == 0.0f;
    v.useGlobalGate = v.gate == 0.0f;

    const auto soloTrack = euclidData.soloTrack.load();
    // A negative solo track means no solo. The result is only used just before the notes go out,
    // so a muted track 1 still leaves its notes for the relative tracks.
    const bool muted = euclidData.mute[t] || (soloTrack >= 0 && soloTrack != t);

    applyNoteModulation (in.modSources, v, stepOffset, n);

    if (v.useGlobalVelocity)
        v.velocity = in.velocity;

    if (v.useGlobalGate)
        v.gate = in.gate;

    // From here the step lanes replace the track, modulated and global values alike.
    if (T.stepModeOn[1])
        v.velocity = juce::jmin (T.stepVelocity[p] * stepVelocityScale, 1.0f);

    if (T.stepModeOn[2])
        v.gate = T.stepGate[p] * 0.01f;

    if (T.stepModeOn[3])
        v.probability = T.stepProbability[p] * 0.01f;

    EuclidNoteList notes;
    // Track 1 can't be relative, since it is the source of the relative notes.
    const bool relative = t > 0 && T.pitchRelative;

    if (T.stepModeOn[0])
    {
        if (T.stepChordMode[p] >= 1)
        {
            fillChordNotes (in.octaveShift, true, p);
            addChordNotes (notes);
        }
        else if (relative)
        {
            addRelativeNotes (notes, T.stepShift[p], in.octaveShift);
        }
        else
        {
            notes.add (clampNote (T.stepPitch[p] + in.octaveShift));
        }
    }
    else
    {
        if (relative)
            addRelativeNotes (notes, (int) v.pitchShift, in.octaveShift);
        else
            notes.add (clampNote ((int) v.pitch + in.octaveShift));

        if (T.chordMode)
        {
            // The track's chord replaces the single or relative note added above.
            notes.clear();
            fillChordNotes (in.octaveShift, false, 0);
            addChordNotes (notes);
        }
    }

    // Track 1 leaves its notes before the scale and the dice, so the relative
    // tracks follow its last pulse even when that one stayed silent.
    if (t == 0)
    {
        auto& relativeNotes = euclidData.relativeNotes;
        relativeNotes.clear();

        // Takes the octave shift out again, because addRelativeNotes adds it: 60 played as 72 is
        // stored as 60.
        for (auto note : notes)
            relativeNotes.add (note - in.octaveShift);

        if (relativeNotes.isEmpty())
            relativeNotes.add (-1);
    }

    // Without both maps the global transpose is skipped as well, since applyScale does both jobs.
    if (in.noteMapCopy != nullptr && in.customMapCopy != nullptr)
        applyScale (notes, in.transpose, *in.noteMapCopy, *in.customMapCopy);

    v.gate = juce::jlimit (0.0f, maxGate, v.gate);

    if (humanizing)
    {
        // A velocity of 0 is left at 0, so humanizing can't make a silent step sound.
        if (v.velocity > 0.0f)
        {
            const auto sign = random.nextBool() ? 1.0f : -1.0f;
            const auto amount = random.nextFloat();
            // With humanizeAmount at 1, a velocity of 0.8 and a draw of +0.5 give 0.8 + 0.5 * 0.2
            // = 0.9.
            v.velocity = juce::jlimit (humanizeFloor, humanizeCeiling, v.velocity + sign * amount * humanizeVelocityDepth * in.humanizeAmount);
        }

        if (v.gate > 0.0f)
        {
            const auto sign = random.nextBool() ? 1.0f : -1.0f;
            const auto amount = random.nextFloat();
            v.gate = juce::jlimit (humanizeFloor, humanizeCeiling, v.gate + sign * amount * humanizeGateDepth * in.humanizeAmount);
        }
    }

    const auto exactLength = (double) v.gate * samplesPerStep;
    // Limited to half the int range so that adding the position below can't overflow.
    const auto noteLength = exactLength > 0.0 ? (int) juce::jmin (std::trunc (exactLength), (double) (std::numeric_limits<int>::max() / 2)) : 0;

    // A probability of 0.3 keeps the step when the draw is 0.3 or less. A failed draw only zeroes
    // the velocity, and the test before the notes go out then ends the step.
    if (v.probability < 1.0f && ! (v.probability >= random.nextFloat()))
        v.velocity = 0.0f;

    bool held = false;

    // The draw is always below 1, so a slur of 1 always holds.
    if (v.slur > 0.0f)
        held = v.slur > random.nextFloat();

    const auto velocity = juce::jmin (v.velocity, 1.0f);

    // A velocity that comes out as byte 0 would read as a note-off: such a
    // step plays nothing, like one at velocity 0.
    if (PendingNoteOffList::velocityToByte (velocity) == 0 || noteLength <= 0 || muted || n <= 0)
        return;

    const auto channel = globalData.channel[(size_t) t].load();
    auto position = juce::jlimit (0, n - 1, stepOffset);

    // Counted one by one because the scale may have left -1 entries in the list.
    auto sounding = 0;

    for (auto note : notes)
        if (note >= 0)
            ++sounding;

    const bool chord = sounding > 1;
    shownNotes.clear();

    if (chord && ! in.globalMute && in.noteOffs != nullptr)
    {
        // The callback tells whether a held note belongs to the new chord. It compares clamped
        // notes, as those are the numbers passed to addNote below.
        in.noteOffs->releaseHeldOutsideChord (t, noteLength + position, [&notes] (int heldNote)
        {
            for (auto note : notes)
                if (note >= 0 && clampNote (note) == heldNote)
                    return true;

            return false;
        });
    }

    for (auto note : notes)
    {
        if (note < 0)
            continue;

        // An unscaled transpose can leave a note above 127: 125 + 7 = 132 plays as 127.
        note = clampNote (note);

        // A retrigger may move the position on; later chord notes start there.
        if (! in.globalMute && in.noteOffs != nullptr && in.out != nullptr && in.recorderBuffer != nullptr)
            in.noteOffs->addNote (*in.out, *in.recorderBuffer, note, noteLength + position, velocity,
                                  channel, t, position, n, chord, held);

        // Notes are shown even under global mute, when nothing is passed to addNote.
        shownNotes.add (note);
    }

    euclidData.stageNoteNumbers (t, shownNotes.begin(), shownNotes.size());
}
