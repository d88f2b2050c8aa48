/*
 * Turns value trees and the grid, chainer and Euclidean records into single-line XML, with no
 * element objects in between. writeMainTree walks down to the nodes that a record covers and hands
 * each an Overlay; writeProperties then puts the record's values in place of the node's own. Other
 * nodes go through writeTree unchanged. The text gathers in `out`, while numberCache keeps number
 * texts for the writer's lifetime. A caller that builds an element by hand calls beginElement,
 * then writeAttribute, then endStartTag, and endElement only if it announced children.
 */
#include "plugin/StateChunkWriter.h"

#include <bitset>
#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
/** The characters the framework's XML writer passes through unescaped. */
bool isPlainXmlChar (juce::juce_wchar c) noexcept
{
    // Left out, and so escaped, are the four markup characters & " < >, control characters such as
    // tab and newline, everything beyond ASCII, and also ^ and the backtick.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || c == ' ' || c == '.' || c == ',' || c == ';' || c == ':' || c == '-' || c == '('
           || c == ')' || c == '_' || c == '+' || c == '=' || c == '?' || c == '!' || c == '$'
           || c == '#' || c == '@' || c == '[' || c == ']' || c == '/' || c == '|' || c == '*'
           || c == '%' || c == '~' || c == '{' || c == '}' || c == '\'' || c == '\\';
}

/** How many of the bytes at `bytes` pass through unescaped before the end
    or the first byte that does not. */
size_t plainLength (const char* bytes) noexcept
{
    auto* p = bytes;

    // Bytes of a multi-byte UTF-8 character are 0x80 or more and never plain, so the scan stops at
    // the first of them as it does at a markup character.
    while (*p != 0 && isPlainXmlChar ((juce::juce_wchar) (unsigned char) *p))
        ++p;

    return (size_t) (p - bytes);
}

/** A node of `parent` is the one a look-up by its name finds: the first of
    that name. Writers that look elements up by name reach only that one. */
bool isFirstOfItsName (const juce::ValueTree& parent, const juce::ValueTree& child)
{
    // Trees compare equal when they refer to the same node, not when their contents match, so a
    // second sibling with identical contents is still told apart from the first.
    return parent.getChildWithName (child.getType()) == child;
}

/** The framework's text for a double of ordinary size (1e-5 < |x| < 1e6)
    that is not whole: fixed notation with as many decimals as leave about
    16 significant digits, its trailing zeros cut down to one after the
    point. The framework gets the digits from a stream in the C locale, which
    prints them as printf's "%.*f" does; to_chars gives the same digits
    without the stream. Returns the length, 0 where the value is not such a
    number. */
size_t ordinaryDoubleText (double value, char* buffer, size_t size) noexcept
{
    const auto magnitude = std::abs (value);

    // The range test comes first and is negated as a whole: NaN fails it and returns here, and the
    // cast to int is reached only by values below a million, which fit.
    if (! (magnitude > 1.0e-5 && magnitude < 1.0e6) || (double) (int) value == value)
        return 0;

    // From 1 up, the digits before the point and the decimals add up to 16: 36.5 has two and gets
    // 14. Below 1 the leading zeros don't count as significant, so each one after the point adds a
    // decimal: 0.5 gets 16, 0.05 gets 17.
    const auto decimals = [magnitude]
    {
        if (magnitude < 1.0)
        {
            if (magnitude >= 1.0e-3)
            {
                if (magnitude >= 1.0e-1) return 16;
                if (magnitude >= 1.0e-2) return 17;
                return 18;
            }

            if (magnitude >= 1.0e-4) return 19;
            return 20;
        }

        if (magnitude < 1.0e3)
        {
            if (magnitude < 1.0e1) return 15;
            if (magnitude < 1.0e2) return 14;
            return 13;
        }

        if (magnitude < 1.0e4) return 12;
        if (magnitude < 1.0e5) return 11;
        return 10;
    }();

    // The longest result is a negative value just above 1e-5 in size: sign, "0." and 20 decimals,
    // 23 characters. to_chars adds no terminating zero, so the length comes from its end pointer.
    const auto result = std::to_chars (buffer, buffer + size, value, std::chars_format::fixed, decimals);

    if (result.ec != std::errc())
        return 0;

    auto length = (size_t) (result.ptr - buffer);

    // 0.5 arrives as "0.5000000000000000" and leaves as "0.5". At least ten decimals were asked
    // for, so the loop meets the point before it could eat zeros of the whole part.
    while (length > 0 && buffer[length - 1] == '0')
        --length;

    // Reached when rounding to the decimals leaves only zeros: the double just above 1 prints as
    // "1.000000000000000" and is cut to "1.". The zero taken back is still in the buffer.
    if (length > 0 && buffer[length - 1] == '.')
        ++length; // "x.0": one zero stays after the point

    return length;
}

template <size_t n>
int indexOfName (const std::array<juce::Identifier, n>& names, const juce::Identifier& name)
{
    // Identifiers compare by their pooled pointer, so each step is one pointer comparison and a
    // linear search through a short list is cheap.
    for (size_t i = 0; i < n; ++i)
        if (names[i] == name)
            return (int) i;

    return -1;
}
} // namespace

// Each table has the shape of the StateTreeNames table it is made from, so one set of indices
// picks both the identifiers and their bytes for an Overlay. The entries point into the
// identifiers' text and own nothing.
struct StateChunkWriter::RecordNames
{
    template <size_t n>
    static std::array<NameBytes, n> bytesOf (const std::array<juce::Identifier, n>& names)
    {
        // The identifier pool keeps the names' texts for as long as the process runs.
        std::array<NameBytes, n> bytes;

        for (size_t i = 0; i < n; ++i)
        {
            const auto* text = names[i].getCharPointer().getAddress();
            bytes[i] = { text, std::strlen (text) };
        }

        return bytes;
    }

    RecordNames()
    {
        const auto& names = StateTreeNames::get();

        for (size_t t = 0; t < grid.size(); ++t)
            grid[t] = bytesOf (names.gridProperty[t]);

        for (size_t k = 0; k < chainer.size(); ++k)
            chainer[k] = bytesOf (names.chainerProperty[k]);

        for (size_t l = 0; l < chordNote.size(); ++l)
            for (size_t c = 0; c < chordNote[l].size(); ++c)
                chordNote[l][c] = bytesOf (names.chordNote[l][c]);
    }

    std::array<std::array<NameBytes, StateTreeNames::numGridSnapshotProperties>, StateTreeNames::numTracks> grid;
    std::array<std::array<NameBytes, StateTreeNames::numChainerSnapshotProperties>, StateTreeNames::numChainers> chainer;
    std::array<std::array<std::array<NameBytes, StateTreeNames::numChordNotes>, StateTreeNames::numEuclidSteps>, StateTreeNames::numTracks> chordNote;
};

const StateChunkWriter::RecordNames& StateChunkWriter::getRecordNames()
{
    // Built on the first call and shared by all writers afterwards; initialising a local static is
    // thread-safe, so writers on several threads may arrive here together.
    static const RecordNames names;
    return names;
}

juce::String StateChunkWriter::doubleText (double value)
{
    // Goes through var, so the text is the framework's own whatever form it picks;
    // writeOtherNumber relies on that for the values formatNumber declines.
    return juce::var (value).toString();
}

void StateChunkWriter::writeDeclaration()
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

void StateChunkWriter::beginElement (const juce::String& tag)
{
    out.writeByte ('<');
    writeName (tag);
}

// Only the text is escaped. The name goes out as it is, so it must already be valid XML.
void StateChunkWriter::writeAttribute (const juce::String& name, const juce::String& text)
{
    out.writeByte (' ');
    writeName (name);
    out.write ("=\"", 2);
    writeEscaped (text);
    out.writeByte ('"');
}

void StateChunkWriter::writeAttribute (const juce::String& name, int value)
{
    out.writeByte (' ');
    writeName (name);
    out.write ("=\"", 2);
    writeInteger (value);
    out.writeByte ('"');
}

// The argument's type picks the form: 36 as an int gives "36", 36.0 as a double gives "36.0".
void StateChunkWriter::writeAttribute (const juce::String& name, double value)
{
    out.writeByte (' ');
    writeName (name);
    out.write ("=\"", 2);
    writeNumber (value);
    out.writeByte ('"');
}

void StateChunkWriter::endStartTag (bool childrenFollow)
{
    if (childrenFollow)
        out.writeByte ('>');
    else
        out.write ("/>", 2);
}

void StateChunkWriter::endElement (const juce::String& tag)
{
    out.write ("</", 2);
    writeName (tag);
    out.writeByte ('>');
}

//==============================================================================
void StateChunkWriter::writeTree (const juce::ValueTree& tree)
{
    // The child writer calls writeTree again, so the call stack grows with the depth of the tree.
    writeNode (tree, nullptr, [this] (const juce::ValueTree&, const juce::ValueTree& child) { writeTree (child); });
}

template <typename ChildWriter>
void StateChunkWriter::writeNode (const juce::ValueTree& node, const Overlay* overlay, ChildWriter&& writeChild)
{
    const auto tag = node.getType().toString();
    beginElement (tag);
    writeProperties (node, overlay);

    const auto numChildren = node.getNumChildren();
    endStartTag (numChildren > 0);

    // The start tag has already closed itself with "/>", so an end tag here would be one too many.
    if (numChildren == 0)
        return;

    // The parent is passed along with the child because a child writer may need it to tell whether
    // the child is the first of its name.
    for (int i = 0; i < numChildren; ++i)
        writeChild (node, node.getChild (i));

    endElement (tag);
}

template <typename ChildNames, typename MatchWriter>
void StateChunkWriter::writeNodeMatching (const juce::ValueTree& node, const ChildNames& childNames, MatchWriter&& writeMatch)
{
    writeNode (node, nullptr, [&] (const juce::ValueTree& parent, const juce::ValueTree& child)
    {
        const auto index = indexOfName (childNames, child.getType());

        // A later child with the same name keeps its own values, since a look-up by name would not
        // have reached it either.
        if (index >= 0 && isFirstOfItsName (parent, child))
            writeMatch (child, index);
        else
            writeTree (child);
    });
}

void StateChunkWriter::writeOverlaid (const juce::ValueTree& node, const Overlay& overlay)
{
    // The overlay covers this node's properties alone; nodes below it are written from the tree.
    writeNode (node, &overlay, [this] (const juce::ValueTree&, const juce::ValueTree& child) { writeTree (child); });
}

// The lambdas are defined from the inner levels outwards, and each handles one level of the tree.
// The index that writeNodeMatching finds for a node's name doubles as the index into the record
// arrays, so the name tables and the records must be in the same order.
void StateChunkWriter::writeMainTree (const juce::ValueTree& mainTree,
                                      const Qsx2GridModeData& grid,
                                      const Qsx2GridModeChainerData& chainers,
                                      const Qsx2EuclidModeData& euclid)
{
    const auto& names = StateTreeNames::get();

    const auto& recordNames = getRecordNames();

    const auto writeGridTrack = [&] (const juce::ValueTree& trackNode, int t)
    {
        writeNodeMatching (trackNode, names.snapshotNode, [&] (const juce::ValueTree& child, int s)
        {
            std::array<StateTreeValues::StoredValue, StateTreeNames::numGridSnapshotProperties> values;
            // values[i] has to belong to gridProperty[t][i], as writeProperties pairs names and
            // values by position alone.
            Qsx2GridModeData::getSnapshotPropertyValues (grid.tracks[(size_t) t].snapshots[(size_t) s], values.data());
            // The overlay only borrows the array on this stack frame, which works because the node
            // is written before the lambda returns.
            const Overlay overlay { names.gridProperty[(size_t) t].data(), recordNames.grid[(size_t) t].data(),
                                    StateTreeNames::numGridSnapshotProperties, values.data() };
            writeOverlaid (child, overlay);
        });
    };

    const auto writeChainer = [&] (const juce::ValueTree& chainerNode, int k)
    {
        writeNodeMatching (chainerNode, names.snapshotNode, [&] (const juce::ValueTree& child, int s)
        {
            std::array<StateTreeValues::StoredValue, StateTreeNames::numChainerSnapshotProperties> values;
            Qsx2GridModeChainerData::getSnapshotPropertyValues (chainers.chainers[(size_t) k].snapshots[(size_t) s], values.data());
            const Overlay overlay { names.chainerProperty[(size_t) k].data(), recordNames.chainer[(size_t) k].data(),
                                    StateTreeNames::numChainerSnapshotProperties, values.data() };
            writeOverlaid (child, overlay);
        });
    };

    const auto writePitchPage = [&] (const juce::ValueTree& page, int l)
    {
        writeNodeMatching (page, names.chordNode[(size_t) l], [&] (const juce::ValueTree& child, int c)
        {
            const auto& record = euclid.tracks[l];
            std::array<StateTreeValues::StoredValue, StateTreeNames::numChordNotes> values;

            // Chord notes are stored as integers, so they come out as "60" or "-1", without the
            // ".0" a number would get.
            for (size_t note = 0; note < values.size(); ++note)
                values[note] = StateTreeValues::StoredValue::ofInteger (record.stepChord[c][note]);

            const Overlay overlay { names.chordNote[(size_t) l][(size_t) c].data(), recordNames.chordNote[(size_t) l][(size_t) c].data(),
                                    StateTreeNames::numChordNotes, values.data() };
            writeOverlaid (child, overlay);
        });
    };

    const auto writeStepMode = [&] (const juce::ValueTree& stepMode)
    {
        writeNodeMatching (stepMode, names.euclidTrackNode, [&] (const juce::ValueTree& trackNode, int l)
        {
            writeNode (trackNode, nullptr, [&] (const juce::ValueTree& track, const juce::ValueTree& page)
            {
                // Only the first pitch page of a track takes record values; its other pages are
                // written from the tree.
                if (page.getType() == names.pageNode[StateTreeNames::pitchPage] && isFirstOfItsName (track, page))
                    writePitchPage (page, l);
                else
                    writeTree (page);
            });
        });
    };

    writeNode (mainTree, nullptr, [&] (const juce::ValueTree& root, const juce::ValueTree& child)
    {
        // Tested once for all the branches below, so a repeated track, chainer or step mode node
        // is written with its own values.
        if (! isFirstOfItsName (root, child))
        {
            writeTree (child);
            return;
        }

        const auto& type = child.getType();

        if (const auto t = indexOfName (names.trackNode, type); t >= 0)
        {
            writeGridTrack (child, t);
        }
        else if (type == names.chainerNode)
        {
            // The chainer's children carry the same names as the grid's tracks, so the index found
            // for one of them is the chainer's number here, not a grid track's.
            writeNodeMatching (child, names.trackNode, writeChainer);
        }
        else if (type == names.stepModeNode)
        {
            writeStepMode (child);
        }
        else
        {
            writeTree (child);
        }
    });
}

//==============================================================================
void StateChunkWriter::writeProperties (const juce::ValueTree& node, const Overlay* overlay)
{
    const StateTreeValues::PropertyView properties (node);
    const auto numProperties = properties.size();

    // Which record values found their property on the node; the rest follow
    // the node's own properties.
    std::bitset<StateTreeNames::numGridSnapshotProperties> written;
    int i = 0;

    // A node as the builder made it holds the record's properties in the
    // record's order: those take the record's values without a search, and
    // count as written by their position alone.
    if (overlay != nullptr)
    {
        // Stops at the first property that is out of place or holds binary data; the general loop
        // below goes on from there.
        for (const auto limit = juce::jmin (numProperties, overlay->numNames); i < limit; ++i)
        {
            if (properties.nameAt (i) != overlay->names[i] || properties.valueAt (i).isBinaryData())
                break;

            writeRecordAttribute (overlay->nameBytes[i], overlay->values[i]);
        }
    }

    const auto inOrder = i;
    // Example: the record has A, B, C and the node A, C, B. The loop above writes A and stops, so
    // inOrder and expected are 1. C is not at 1, is found by search at 2 and marked; B is then
    // found at 1 and marked, leaving nothing to append.
    int expected = i;

    for (; i < numProperties; ++i)
    {
        const auto& name = properties.nameAt (i);
        const auto& value = properties.valueAt (i);

        // The framework stores binary data under a name of its own, so a
        // record value never lands on such a property.
        if (const auto* binary = value.getBinaryData())
        {
            // No bit is set here, so if the record has a value of the same name, it is still added
            // after the node's properties under the plain name.
            writeAttribute ("base64:" + name.toString(), binary->toBase64Encoding());
            continue;
        }

        int match = -1;

        if (overlay != nullptr)
        {
            // The next one is tried first.
            if (expected < overlay->numNames && overlay->names[expected] == name)
                match = expected;
            else
                for (int j = 0; j < overlay->numNames && match < 0; ++j)
                    if (overlay->names[j] == name)
                        match = j;
        }

        // inOrder is at least 0, so this also rejects the -1 of a property the record does not
        // have, which then keeps the node's value. `written` has numGridSnapshotProperties bits,
        // so no overlay may have more names than that.
        if (match >= inOrder && ! written[(size_t) match])
        {
            written.set ((size_t) match);
            expected = match + 1;
            writeRecordAttribute (overlay->nameBytes[match], overlay->values[match]);
            continue;
        }

        out.writeByte (' ');
        writeName (name.toString());
        out.write ("=\"", 2);
        writeValue (value);
        out.writeByte ('"');
    }

    if (overlay == nullptr)
        return;

    // Positions below inOrder were written by the first loop without setting their bits, so
    // starting at 0 would write those attributes twice.
    for (int j = inOrder; j < overlay->numNames; ++j)
    {
        if (! written[(size_t) j])
            writeRecordAttribute (overlay->nameBytes[j], overlay->values[j]);
    }
}

void StateChunkWriter::writeValue (const juce::var& value)
{
    // Only int and double take the short ways. Strings, 64-bit integers and booleans go through
    // the framework's text, where true is "1".
    if (value.isInt())
        writeInteger ((int) value);
    else if (value.isDouble())
        writeNumber ((double) value);
    else
        writeEscaped (value.toString());
}

void StateChunkWriter::writeStoredValue (const StateTreeValues::StoredValue& value)
{
    if (value.isNumber)
        writeNumber ((double) value.number);
    else
        writeInteger (value.integer);
}

void StateChunkWriter::writeRecordAttribute (const NameBytes& name, const StateTreeValues::StoredValue& value)
{
    // A record's names are a few bytes, so the name, the number and the
    // quotes go into the buffer in one piece; copySmall takes a name of up
    // to 16 bytes, and such a piece always fits the buffer.
    constexpr size_t longestSmallName = 16;
    // The 4 stands for the space, the equals sign and the two quotes.
    static_assert (longestSmallName + maxNumberBytes + 4 <= BufferedText::capacity(), "a record attribute fits the buffer");
    const auto maxBytes = name.length + maxNumberBytes + 4;

    // copySmall copies the first and last 8 bytes of a longer piece: a name of 20 would lose the 4
    // in the middle, so long names take the general write.
    if (name.length > longestSmallName)
    {
        out.writeByte (' ');
        out.write (name.text, name.length);
        out.write ("=\"", 2);
        writeStoredValue (value);
        out.writeByte ('"');
        return;
    }

    // room may flush and start the buffer over, so it is asked once for the whole attribute.
    // Nothing else may write to `out` until commit, or it would land on the same bytes.
    auto* d = out.room (maxBytes);
    *d++ = ' ';
    BufferedText::copySmall (d, name.text, name.length);
    d += name.length;
    *d++ = '=';
    *d++ = '"';

    auto* valueEnd = value.isNumber ? formatNumber (d, (double) value.number) : formatInteger (d, value.integer);

    if (valueEnd == nullptr)
    {
        // Commits the name and opening quote first, because writeOtherNumber appends at the
        // committed end. Only formatNumber can return nullptr, so `number` is the member to read
        // here.
        out.commit (d);
        writeOtherNumber ((double) value.number);
        out.writeByte ('"');
        return;
    }

    *valueEnd++ = '"';
    out.commit (valueEnd);
}

// Returns the position after the last character and adds no terminating zero. The longest text,
// "-2147483648", needs 11 bytes.
char* StateChunkWriter::formatInteger (char* destination, int value) noexcept
{
    auto* d = destination;

    // Most stored integers are flags, sizes, values up to a few hundred and
    // the -1 of an empty chord note.
    if (value > -1000 && value < 1000)
    {
        if (value < 0)
        {
            *d++ = '-';
            value = -value;
        }

        if (value >= 100)
            *d++ = (char) ('0' + value / 100);

        // Tests the whole value, not the tens digit, so the zero in 305 is kept: 3, then 30 % 10 =
        // 0, then 5.
        if (value >= 10)
            *d++ = (char) ('0' + value / 10 % 10);

        *d++ = (char) ('0' + value % 10);
        return d;
    }

    char digits[16];
    auto* end = digits + sizeof (digits);
    auto* start = end;
    // Subtracting in unsigned arithmetic also works for the lowest int, whose positive
    // counterpart, 2147483648, does not fit an int.
    auto magnitude = value < 0 ? (juce::uint32) 0 - (juce::uint32) value : (juce::uint32) value;

    do
    {
        *--start = (char) ('0' + (int) (magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);

    // The digits are filled from the back, so the sign comes last and ends up in front.
    if (value < 0)
        *--start = '-';

    std::memcpy (d, start, (size_t) (end - start));
    return d + (end - start);
}

char* StateChunkWriter::formatNumber (char* destination, double value) noexcept
{
    // Whole numbers of ordinary size take the form "<digits>.0" in the
    // framework's double text.
    if (value != 0.0 && std::abs (value) < 1.0e6 && std::abs (value) > 1.0e-5 && (double) (int) value == value)
    {
        // 36.0 becomes "36" and then ".0". The size was tested before the cast, so the value fits
        // an int.
        auto* d = formatInteger (destination, (int) value);
        *d++ = '.';
        *d++ = '0';
        return d;
    }

    if (const auto length = ordinaryDoubleText (value, destination, maxNumberBytes); length > 0)
        return destination + length;

    // Left for the framework's text: zero of either sign, sizes of a million and more or of 1e-5
    // and less, infinities and NaN.
    return nullptr;
}

void StateChunkWriter::writeInteger (int value)
{
    // 16 bytes cover the 11 of the longest int.
    out.commit (formatInteger (out.room (16), value));
}

void StateChunkWriter::writeNumber (double value)
{
    auto* d = out.room (maxNumberBytes);

    // When formatNumber declines, nothing is committed, so the room asked for stays free and
    // writeOtherNumber starts at the same place.
    if (auto* end = formatNumber (d, value))
        out.commit (end);
    else
        writeOtherNumber (value);
}

void StateChunkWriter::writeOtherNumber (double value)
{
    juce::uint64 bits;
    std::memcpy (&bits, &value, sizeof (bits));
    // Many common values have only zeros in their low bits, so higher bits are folded in before
    // the mask picks a slot. The mask works only while the cache size is a power of two.
    auto& cached = numberCache[(size_t) ((bits ^ (bits >> 29) ^ (bits >> 47)) & (numberCache.size() - 1))];

    // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself. `used` is needed
    // because 0.0 has all bits zero, like an empty slot: without the flag it would be written as
    // an empty text. Another number in the slot is simply replaced.
    if (! cached.used || cached.bits != bits)
    {
        cached.bits = bits;
        cached.used = true;
        cached.text = doubleText (value);

        const auto* bytes = cached.text.toRawUTF8();
        cached.plainLength = plainLength (bytes);
        cached.plain = bytes[cached.plainLength] == 0;
    }

    if (cached.plain)
        out.write (cached.text.toRawUTF8(), cached.plainLength);
    else
        writeEscaped (cached.text);
}

void StateChunkWriter::writeName (const juce::String& name)
{
    out << name;
}

void StateChunkWriter::writeEscaped (const juce::String& text)
{
    const auto* bytes = text.toRawUTF8();

    // Most texts need no escaping and go out in one piece. Otherwise the loop below starts again
    // from the first character, as nothing has been written yet.
    if (const auto length = plainLength (bytes); bytes[length] == 0)
    {
        out.write (bytes, length);
        return;
    }

    for (auto t = text.getCharPointer();;)
    {
        // Reads whole characters rather than bytes, so an é becomes the single reference "&#233;"
        // and not one for each of its two bytes.
        const auto c = t.getAndAdvance();

        if (c == 0)
            break;

        if (isPlainXmlChar (c))
        {
            // Plain characters are all ASCII, so the cast to char loses nothing.
            out.writeByte ((char) c);
            continue;
        }

        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '"': out << "&quot;"; break;
            case '>': out << "&gt;"; break;
            case '<': out << "&lt;"; break;
            // The cast to int selects the overload that writes decimal digits: a newline becomes
            // "&#10;".
            default:  out << "&#" << (int) (juce::uint32) c << ';'; break;
        }
    }
}
