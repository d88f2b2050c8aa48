#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <memory>
#include <vector>

/** Every node and property name of the "maintree" and "scale" trees, made
    once per process.

    The names are part of the stored state format. Composing them from their
    stems each time costs a look-up in the framework's identifier pool per
    property, and a state holds some 47000 properties; building them once
    turns every later look-up into a pointer comparison.

    Indices here are 0-based: track, snapshot, block, step and chainer 0..7
    stand for the numbers 1..8 inside the names. */
class StateTreeNames
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numSnapshots = 8;
    static constexpr int numBlocks = 8;
    static constexpr int numBlockSteps = 8;
    static constexpr int numStepCodes = 7;
    static constexpr int numChainers = 8;
    static constexpr int numChainerSteps = 128;
    static constexpr int numEuclidSteps = 32;
    static constexpr int numChordNotes = 5;
    static constexpr int numPages = 4;
    static constexpr int numRandomRanges = 16;
    static constexpr int numSetAllValues = 6;
    static constexpr int numMacroButtons = 4;
    static constexpr int numWhiteKeys = 7;
    static constexpr int numBlackKeys = 5;

    /** Properties of one grid snapshot node: the master chainer, then per
        block its direction and size followed by its steps' seven codes. */
    static constexpr int numGridSnapshotProperties = 1 + numBlocks * (2 + numBlockSteps * numStepCodes);

    /** Properties of one chainer snapshot node: direction, speed, size, then
        a block and a snapshot switch per chain position. */
    static constexpr int numChainerSnapshotProperties = 3 + 2 * numChainerSteps;

    /** Properties of one step page node, as the builder makes them. */
    static constexpr int numPageProperties = 4 + 3 * numEuclidSteps;

    /** Step codes of a grid step, in their order on a snapshot node. */
    enum StepCode
    {
        stepOnCode = 0,
        velocityCode,
        gateCode,
        pitchCode,
        probabilityCode,
        shiftCode,
        rollCode
    };

    /** The step pages of a Euclidean track, in their order under "tk<l>st". */
    enum Page
    {
        pitchPage = 0,
        velocityPage,
        gatePage,
        probabilityPage
    };

    static const StateTreeNames& get();

    /** Every name above, once each. */
    std::vector<juce::Identifier> getAllNames() const;

    /** Position of a grid property on its snapshot node. */
    static constexpr int gridDirIndex (int block) noexcept { return 1 + block * (2 + numBlockSteps * numStepCodes); }
    static constexpr int gridSizeIndex (int block) noexcept { return gridDirIndex (block) + 1; }
    static constexpr int gridStepIndex (int block, int code, int step) noexcept
    {
        return gridDirIndex (block) + 2 + step * numStepCodes + code;
    }

    /** Position of a chainer property on its snapshot node. */
    static constexpr int chainerStepBlockIndex (int position) noexcept { return 3 + 2 * position; }
    static constexpr int chainerStepSnapIndex (int position) noexcept { return 4 + 2 * position; }

    // Trees and their root properties.
    juce::Identifier mainTree { "maintree" }, scaleTree { "scale" };
    juce::Identifier stepSliderRandomRange { "ssrndrng" };
    std::array<juce::Identifier, numSetAllValues> setAllValue;
    std::array<juce::Identifier, numRandomRanges> randomRangeMax;
    std::array<juce::Identifier, numMacroButtons> macroButtonMode;

    // Grid: "tk<t>te" under "maintree" (the chainers' nodes under "cte" share
    // the names), "sp<s>te" under it.
    std::array<juce::Identifier, numTracks> trackNode;
    std::array<juce::Identifier, numSnapshots> snapshotNode;
    juce::Identifier instrumentName { "in" };

    /** [track][position on the snapshot node] */
    std::array<std::array<juce::Identifier, numGridSnapshotProperties>, numTracks> gridProperty;

    // Chainers.
    juce::Identifier chainerNode { "cte" };

    /** [chainer][position on the snapshot node] */
    std::array<std::array<juce::Identifier, numChainerSnapshotProperties>, numChainers> chainerProperty;

    // Euclidean step mode.
    juce::Identifier stepModeNode { "smt" };
    std::array<juce::Identifier, numTracks> euclidTrackNode;
    std::array<juce::Identifier, numPages> pageNode;
    juce::Identifier pageBaseValue { "bv" }, pageShiftRange { "sr" }, pageRandomRange { "rr" }, pageSetAll { "sa" };

    /** "tk<l>_scn<c>": [track][step] */
    std::array<std::array<juce::Identifier, numEuclidSteps>, numTracks> chordNode;

    /** "tk<l>_s<c>_cn<e>": [track][step][note] */
    std::array<std::array<std::array<juce::Identifier, numChordNotes>, numEuclidSteps>, numTracks> chordNote;

    /** "tk<l>_scm<c>" and "tk<l>_ssv<c>": [track][step] */
    std::array<std::array<juce::Identifier, numEuclidSteps>, numTracks> stepChordMode, stepShift;

    /** "tk<l>_<q>sv<c>": [track][page][step] */
    std::array<std::array<std::array<juce::Identifier, numEuclidSteps>, numPages>, numTracks> stepValue;

    /** "tk<l>_pcbv", "tk<l>_vbv", "tk<l>_gbv", "tk<l>_pbv": [track][page] */
    std::array<std::array<juce::Identifier, numPages>, numTracks> pageTrackBase;

    // Scale.
    juce::Identifier scalePresetName { "scale_type1_presetname" };
    juce::Identifier customScalePresetName { "scale_type2_presetname" };
    std::array<juce::Identifier, numWhiteKeys> whiteKey;
    std::array<juce::Identifier, numBlackKeys> blackKey;

    /** The page codes "pc", "v", "g", "p" and the grid step codes "oo" .. "r". */
    static const char* const pageCodes[numPages];
    static const char* const stepCodes[numStepCodes];

    /** What a page's step values and base value start from: 60, 100, 50, 100. */
    static constexpr double pageDefaults[numPages] { 60.0, 100.0, 50.0, 100.0 };

private:
    StateTreeNames();

    JUCE_DECLARE_NON_COPYABLE (StateTreeNames)
};

/** Reading a stored value. A restored state holds every property as text and
    a freshly built tree holds numbers, so each value is read through its text
    form, which reads alike for both. */
namespace StateTreeValues
{
    /** A value a writer stores: an integer, or a number (a float that the
        stored text gives widened to a double). */
    struct StoredValue
    {
        bool isNumber = false;
        int integer = 0;
        float number = 0.0f;

        static StoredValue ofInteger (int value) noexcept { return { false, value, 0.0f }; }
        static StoredValue ofNumber (float value) noexcept { return { true, 0, value }; }
    };

    /** The leading decimal integer of a value's text, as the C library's atol
        reads it (optional white space and sign, then digits); no digits give
        0. Values beyond the int range saturate instead of wrapping. */
    int readInteger (const juce::var& value);

    /** readInteger for text: every integer the plug-in takes from stored or
        outside text goes through here, never through the framework's own
        conversion, which overflows on long digit runs. */
    int readInteger (const juce::String& text);

    /** The leading decimal number of a value's text as a double; text that is
        no number reads as 0. May be NaN or infinite. */
    double readNumber (const juce::var& value);

    /** A property read as an integer, or `fallback` when the node lacks it. */
    int integerOr (const juce::ValueTree& node, const juce::Identifier& name, int fallback);

    /** A property read as a number narrowed to float, or `fallback` when the
        node lacks it or the number is not finite as a float. */
    float numberOr (const juce::ValueTree& node, const juce::Identifier& name, float fallback);

    /** A parsed number as a float: `fallback` when it is NaN or infinite,
        saturated at the float range otherwise. */
    float toFloatOr (double number, float fallback) noexcept;

    /** A node's properties by position.

        juce::ValueTree finds a property by name only, searching the node's
        list from its start, so reading all of a node's properties one by one
        is quadratic in their number, and a grid snapshot node holds 465. The
        framework keeps them in one array (a juce::NamedValueSet); this view
        reads that array in place, which makes each read constant time and is
        the only way to reach a property whose name a node holds twice (which
        the framework's XML conversion allows). It checks the layout on the
        node's first and last properties and, should they disagree, falls back
        to look-ups by name. The view must not outlive the node or a change of it. */
    class PropertyView
    {
    public:
        explicit PropertyView (const juce::ValueTree& node);

        int size() const noexcept { return count; }
        // In the header: a save and a load each ask for some 50000 of them.
        const juce::Identifier& nameAt (int index) const noexcept
        {
            return entries != nullptr ? entries[index].name : names[(size_t) index];
        }

        const juce::var& valueAt (int index) const noexcept
        {
            return entries != nullptr ? entries[index].value : valueByName (index);
        }

        /** The value of `name`, or nullptr when the node lacks it. The search
            starts at position `next`, where a node written in the expected
            order holds it, and `next` moves past what was found. */
        const juce::var* find (const juce::Identifier& name, int& next) const noexcept;

        /** readNumber and readInteger of one of the node's values. The state
            reader shares one text among all the properties that hold it, and
            most of a node's values repeat a few texts, so a text this view
            has read before is not read again. */
        double numberOf (const juce::var& value) const;
        int integerOf (const juce::var& value) const;

    private:
        /** A text read before, found by the value that holds it: a value
            that holds a text is the type and the text's pointer, so two
            values with the same bytes share one text. The slot holds such a
            value, so that no other text can take that pointer while it is
            there. An empty slot holds a void value, which no text matches. */
        struct ReadText
        {
            juce::var value;
            double number = 0.0;
            int integer = 0;
        };

        const ReadText& readText (const juce::var& textValue) const;
        const juce::var& valueByName (int index) const noexcept;

        juce::ValueTree node;
        const juce::NamedValueSet::NamedValue* entries = nullptr;
        std::vector<juce::Identifier> names;
        int count = 0;
        // Made on the first read: most views only hand out their values, and
        // a save or a load makes some 2000 views.
        mutable std::unique_ptr<std::array<ReadText, 32>> readTexts;
    };

    /** A property read as an integer, or `fallback` when it is absent. */
    int integerOr (const PropertyView& view, const juce::Identifier& name, int& next, int fallback);

    /** A property read as a finite number narrowed to float, or `fallback`. */
    float numberOr (const PropertyView& view, const juce::Identifier& name, int& next, float fallback);

    /** Limits a float to a range; used where a stored value becomes a field
        whose users expect that range. */
    inline float limit (float lowest, float highest, float value) noexcept
    {
        return juce::jlimit (lowest, highest, value);
    }
} // namespace StateTreeValues
