#include "model/StateTreeNames.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

const char* const StateTreeNames::pageCodes[numPages] { "pc", "v", "g", "p" };
const char* const StateTreeNames::stepCodes[numStepCodes] { "oo", "v", "g", "pc", "p", "st", "r" };

const StateTreeNames& StateTreeNames::get()
{
    static const StateTreeNames names;
    return names;
}

StateTreeNames::StateTreeNames()
{
    const auto number = [] (int n) { return juce::String (n); };

    for (int i = 0; i < numSetAllValues; ++i)
        setAllValue[(size_t) i] = "stal" + number (i + 1);

    for (int m = 0; m < numRandomRanges; ++m)
        randomRangeMax[(size_t) m] = "tk" + number (m + 1) + "rndmx";

    for (int m = 0; m < numMacroButtons; ++m)
        macroButtonMode[(size_t) m] = "mcrb_mode" + number (m + 1);

    for (int t = 0; t < numTracks; ++t)
        trackNode[(size_t) t] = "tk" + number (t + 1) + "te";

    for (int s = 0; s < numSnapshots; ++s)
        snapshotNode[(size_t) s] = "sp" + number (s + 1) + "te";

    for (int t = 0; t < numTracks; ++t)
    {
        auto& names = gridProperty[(size_t) t];
        const auto track = "tk" + number (t + 1) + "_";
        names[0] = track + "mcr";

        for (int b = 0; b < numBlocks; ++b)
        {
            const auto block = track + "bk" + number (b + 1) + "_";
            names[(size_t) gridDirIndex (b)] = block + "dr";
            names[(size_t) gridSizeIndex (b)] = block + "sz";

            for (int i = 0; i < numBlockSteps; ++i)
                for (int code = 0; code < numStepCodes; ++code)
                    names[(size_t) gridStepIndex (b, code, i)] = block + stepCodes[code] + number (i + 1);
        }
    }

    for (int k = 0; k < numChainers; ++k)
    {
        auto& names = chainerProperty[(size_t) k];
        const auto chainer = "c" + number (k + 1) + "_";
        names[0] = chainer + "dr";
        names[1] = chainer + "sd";
        names[2] = chainer + "sz";

        for (int n = 0; n < numChainerSteps; ++n)
        {
            names[(size_t) chainerStepBlockIndex (n)] = chainer + "sbk" + number (n + 1);
            names[(size_t) chainerStepSnapIndex (n)] = chainer + "ssp" + number (n + 1);
        }
    }

    for (int q = 0; q < numPages; ++q)
        pageNode[(size_t) q] = juce::String (pageCodes[q]) + "te";

    for (int l = 0; l < numTracks; ++l)
    {
        const auto track = "tk" + number (l + 1) + "_";
        euclidTrackNode[(size_t) l] = "tk" + number (l + 1) + "st";

        for (int q = 0; q < numPages; ++q)
            pageTrackBase[(size_t) l][(size_t) q] = track + pageCodes[q] + "bv";

        for (int c = 0; c < numEuclidSteps; ++c)
        {
            const auto step = number (c + 1);
            chordNode[(size_t) l][(size_t) c] = track + "scn" + step;
            stepChordMode[(size_t) l][(size_t) c] = track + "scm" + step;
            stepShift[(size_t) l][(size_t) c] = track + "ssv" + step;

            for (int e = 0; e < numChordNotes; ++e)
                chordNote[(size_t) l][(size_t) c][(size_t) e] = track + "s" + step + "_cn" + number (e + 1);

            for (int q = 0; q < numPages; ++q)
                stepValue[(size_t) l][(size_t) q][(size_t) c] = track + pageCodes[q] + "sv" + step;
        }
    }

    for (int k = 0; k < numWhiteKeys; ++k)
        whiteKey[(size_t) k] = "scale_type1_wkey" + number (k + 1);

    for (int k = 0; k < numBlackKeys; ++k)
        blackKey[(size_t) k] = "scale_type1_bkey" + number (k + 1);
}

std::vector<juce::Identifier> StateTreeNames::getAllNames() const
{
    std::vector<juce::Identifier> all { mainTree, scaleTree, stepSliderRandomRange, instrumentName, chainerNode, stepModeNode,
                                        pageBaseValue, pageShiftRange, pageRandomRange, pageSetAll, scalePresetName,
                                        customScalePresetName };

    const auto add = [&all] (const auto& names)
    {
        all.insert (all.end(), names.begin(), names.end());
    };

    add (setAllValue);
    add (randomRangeMax);
    add (macroButtonMode);
    add (trackNode);
    add (snapshotNode);
    add (euclidTrackNode);
    add (pageNode);
    add (whiteKey);
    add (blackKey);

    for (int t = 0; t < numTracks; ++t)
    {
        add (gridProperty[(size_t) t]);
        add (chainerProperty[(size_t) t]);
        add (chordNode[(size_t) t]);
        add (stepChordMode[(size_t) t]);
        add (stepShift[(size_t) t]);
        add (pageTrackBase[(size_t) t]);

        for (const auto& notes : chordNote[(size_t) t])
            add (notes);

        for (const auto& values : stepValue[(size_t) t])
            add (values);
    }

    return all;
}

//==============================================================================
namespace StateTreeValues
{
int readInteger (const juce::var& value)
{
    // Values read from text are strings: ask that first.
    if (value.isString())
        return readInteger (value.toString());

    if (value.isInt())
        return (int) value;

    if (value.isBool())
        return (bool) value ? 1 : 0;

    return readInteger (value.toString());
}

int readInteger (const juce::String& text)
{
    // Most stored integers are plain ASCII digits: read the bytes as they are.
    // Text that starts with anything else (white space, a letter beyond
    // ASCII) takes the character-wise reading below.
    if (const auto* raw = text.toRawUTF8(); (*raw >= '0' && *raw <= '9') || *raw == '-' || *raw == '+')
    {
        const bool negative = *raw == '-';

        if (*raw == '-' || *raw == '+')
            ++raw;

        juce::int64 magnitude = 0;
        constexpr juce::int64 saturation = (juce::int64) std::numeric_limits<int>::max() + 1;

        for (; *raw >= '0' && *raw <= '9'; ++raw)
            magnitude = juce::jmin (saturation, magnitude * 10 + (juce::int64) (*raw - '0'));

        const auto signedValue = negative ? -magnitude : magnitude;
        return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                   (juce::int64) std::numeric_limits<int>::max(),
                                   signedValue);
    }

    auto p = text.getCharPointer();

    while (juce::CharacterFunctions::isWhitespace (*p))
        ++p;

    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    juce::int64 magnitude = 0;
    constexpr juce::int64 saturation = (juce::int64) std::numeric_limits<int>::max() + 1;

    while (juce::CharacterFunctions::isDigit (*p))
    {
        magnitude = juce::jmin (saturation, magnitude * 10 + (juce::int64) (*p - '0'));
        ++p;
    }

    const auto signedValue = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               signedValue);
}

namespace
{
/** The plain decimals states are full of ("87.5", "-24", "0.1000000014901161"):
    an optional minus, digits, optionally a point and more digits, with at
    most 17 significant digits. For these the framework's reading (which keeps
    18 significant digits and hands them to the C library's strtod) and
    std::from_chars both give the correctly rounded double, and from_chars
    gets there several times faster. Anything else answers false. */
bool readPlainDecimal (const juce::String& text, double& result) noexcept
{
    const auto* start = text.toRawUTF8();
    const auto* p = start;

    if (*p == '-')
        ++p;

    int significant = 0, digits = 0, decimals = 0;
    bool inDecimals = false, decimalDigits = false;
    juce::uint64 mantissa = 0;

    for (;; ++p)
    {
        if (*p >= '0' && *p <= '9')
        {
            ++digits;
            decimalDigits = decimalDigits || inDecimals;
            decimals += inDecimals ? 1 : 0;

            if (significant > 0 || *p != '0')
                ++significant;

            if (significant <= 17)
                mantissa = mantissa * 10 + (juce::uint64) (*p - '0');
        }
        else if (*p == '.' && ! inDecimals && digits > 0)
        {
            inDecimals = true;
        }
        else
        {
            break;
        }
    }

    if (*p != 0 || digits == 0 || (inDecimals && ! decimalDigits) || significant > 17)
        return false;

    // With at most 15 significant digits the digits and the power of ten are
    // both exact doubles, so one division rounds correctly, as from_chars does.
    static constexpr double powersOfTen[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };

    if (significant <= 15 && decimals < (int) std::size (powersOfTen))
    {
        const auto magnitude = (double) mantissa / powersOfTen[decimals];
        result = *start == '-' ? -magnitude : magnitude;
        return true;
    }

    return std::from_chars (start, p, result).ec == std::errc();
}

/** The framework's reading of a number's text, without its overflow. */
double readNumberText (const juce::String& text)
{
    // The framework gathers an exponent's digits in an int, which overflows
    // on a long run of them. Any exponent of more than six digits already
    // reads as infinity or zero, so a longer one is cut to six nines, which
    // reads the same and fits.
    auto p = text.getCharPointer().findEndOfWhitespace();

    if (*p == '-' || *p == '+')
        ++p;

    while (p.isDigit() || *p == '.')
        ++p;

    if (*p == 'e' || *p == 'E')
    {
        auto digits = p + 1;

        if (*digits == '-' || *digits == '+')
            ++digits;

        while (*digits == '0')
            ++digits;

        auto end = digits;
        int count = 0;

        while (end.isDigit())
        {
            ++end;
            ++count;
        }

        if (count > 6)
            return (juce::String (text.getCharPointer(), digits) + "999999" + juce::String (end)).getDoubleValue();
    }

    return text.getDoubleValue();
}
} // namespace

double readNumber (const juce::var& value)
{
    if (! value.isString() && (value.isDouble() || value.isInt() || value.isInt64() || value.isBool()))
        return (double) value;

    const auto text = value.toString();
    double number = 0.0;

    if (readPlainDecimal (text, number))
        return number;

    return readNumberText (text);
}


int integerOr (const juce::ValueTree& node, const juce::Identifier& name, int fallback)
{
    if (const auto* value = node.getPropertyPointer (name))
        return readInteger (*value);

    return fallback;
}

float numberOr (const juce::ValueTree& node, const juce::Identifier& name, float fallback)
{
    if (const auto* value = node.getPropertyPointer (name))
        return toFloatOr (readNumber (*value), fallback);

    return fallback;
}

//==============================================================================
PropertyView::PropertyView (const juce::ValueTree& nodeToRead)
    : node (nodeToRead), count (nodeToRead.getNumProperties())
{
    using NamedValue = juce::NamedValueSet::NamedValue;

    if (count == 0)
        return;

    // Where a NamedValue keeps its value, measured on one rather than taken
    // from offsetof, which the framework's class does not promise to support.
    const NamedValue probe;
    const auto valueOffset = reinterpret_cast<const char*> (&probe.value) - reinterpret_cast<const char*> (&probe);

    // The first property's look-up ends at the array's start; the array then
    // holds every property in order, which the last one's name confirms.
    const auto firstName = node.getPropertyName (0);
    const auto lastName = node.getPropertyName (count - 1);
    const auto* firstValue = node.getPropertyPointer (firstName);
    const auto* first = reinterpret_cast<const NamedValue*> (reinterpret_cast<const char*> (firstValue) - valueOffset);

    if (first->name == firstName && first[count - 1].name == lastName)
    {
        entries = first;
        return;
    }

    names.reserve ((size_t) count);

    for (int i = 0; i < count; ++i)
        names.push_back (node.getPropertyName (i));
}

const juce::var& PropertyView::valueByName (int index) const noexcept
{
    return *node.getPropertyPointer (names[(size_t) index]);
}

const juce::var* PropertyView::find (const juce::Identifier& name, int& next) const noexcept
{
    if (next >= 0 && next < count && nameAt (next) == name)
        return &valueAt (next++);

    for (int i = 0; i < count; ++i)
    {
        if (nameAt (i) == name)
        {
            next = i + 1;
            return &valueAt (i);
        }
    }

    return nullptr;
}

const PropertyView::ReadText& PropertyView::readText (const juce::var& textValue) const
{
    // Compared by their bytes, without taking a copy of the text (a count up
    // and down on every one of a state's values): a text value is its type's
    // pointer and the text's, with nothing in between.
    static_assert (sizeof (juce::var) == 2 * sizeof (void*), "a value is a type and one word");
    std::array<std::uintptr_t, 2> bytes;
    std::memcpy (bytes.data(), &textValue, sizeof (bytes));
    if (readTexts == nullptr)
        readTexts = std::make_unique<std::array<ReadText, 32>>();

    auto& slot = (*readTexts)[(bytes[1] >> 4) % readTexts->size()];

    if (std::memcmp (&slot.value, &textValue, sizeof (bytes)) != 0)
    {
        const auto text = textValue.toString();
        slot = { textValue, readNumber (textValue), readInteger (text) };
    }

    return slot;
}

double PropertyView::numberOf (const juce::var& value) const
{
    return value.isString() ? readText (value).number : readNumber (value);
}

int PropertyView::integerOf (const juce::var& value) const
{
    return value.isString() ? readText (value).integer : readInteger (value);
}

int integerOr (const PropertyView& view, const juce::Identifier& name, int& next, int fallback)
{
    const auto* value = view.find (name, next);
    return value != nullptr ? view.integerOf (*value) : fallback;
}

float numberOr (const PropertyView& view, const juce::Identifier& name, int& next, float fallback)
{
    const auto* value = view.find (name, next);
    return value != nullptr ? toFloatOr (view.numberOf (*value), fallback) : fallback;
}

float toFloatOr (double number, float fallback) noexcept
{
    if (! std::isfinite (number))
        return fallback;

    // Beyond the float range the value saturates rather than turning into
    // infinity, so a huge stored number clamps like any other out-of-range one.
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, number);
}
} // namespace StateTreeValues
