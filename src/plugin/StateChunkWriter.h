#pragma once

#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <cstring>

/** Writes the state element as text in the framework's single-line XML form
    (the form the host chunk holds), straight from the trees and the models.

    The text is byte for byte what building a juce::XmlElement and writing it
    gives: "maintree" as the framework converts it, with the grid and chainer
    records laid over it as their models' XML writers set them and the
    records' chord notes laid over the chord nodes as the Euclidean model's
    tree writer sets them. It takes a fraction of the time: the framework's
    tree-to-XML conversion looks each of the tree's 47000 attribute names up
    in its identifier pool and searches an element's whole attribute list for
    every attribute it adds. */
class StateChunkWriter
{
public:
    explicit StateChunkWriter (juce::OutputStream& destination) : out (destination) {}

    /** The XML declaration and the space that follows it on a single line. */
    void writeDeclaration();

    /** "<tag"; attributes follow, then endStartTag. */
    void beginElement (const juce::String& tag);

    void writeAttribute (const juce::String& name, const juce::String& text);
    void writeAttribute (const juce::String& name, int value);

    /** The framework's double attribute form: "36.0", "0.5", "1e-07". */
    void writeAttribute (const juce::String& name, double value);

    /** ">" when children follow, "/>" when the element ends here. */
    void endStartTag (bool childrenFollow);
    void endElement (const juce::String& tag);

    /** A whole tree, as juce::ValueTree::createXml would give it. */
    void writeTree (const juce::ValueTree& tree);

    /** Hands the text written so far to the stream; the writer does so
        itself when it ends. */
    void flush() { out.flush(); }

    /** "maintree" with the records laid over it (see the class comment). */
    void writeMainTree (const juce::ValueTree& mainTree,
                        const Qsx2GridModeData& grid,
                        const Qsx2GridModeChainerData& chainers,
                        const Qsx2EuclidModeData& euclid);

    /** Text of a double in the framework's attribute and var form. */
    static juce::String doubleText (double value);

private:
    /** An attribute name's bytes, found once per process: a save writes some
        47000 names, and measuring each of them every time costs more than
        copying it. */
    struct NameBytes
    {
        const char* text = nullptr;
        size_t length = 0;
    };

    /** The bytes of the names records lay over nodes (see writeMainTree). */
    struct RecordNames;
    static const RecordNames& getRecordNames();

    /** Record values laid over one node's properties: a property the node has
        takes the record's value where it stands, the others are added after
        the node's own properties, in the order of `names`. */
    struct Overlay
    {
        const juce::Identifier* names = nullptr;
        const NameBytes* nameBytes = nullptr; // of `names`
        int numNames = 0;
        const StateTreeValues::StoredValue* values = nullptr; // at the positions of `names`
    };

    /** Writes a node; `overlay` may be null, `writeChild` writes each child. */
    template <typename ChildWriter>
    void writeNode (const juce::ValueTree& node, const Overlay* overlay, ChildWriter&& writeChild);

    /** Writes a node whose first child of each of `childNames` goes to
        `writeMatch` with the name's index; every other child is written as it is. */
    template <typename ChildNames, typename MatchWriter>
    void writeNodeMatching (const juce::ValueTree& node, const ChildNames& childNames, MatchWriter&& writeMatch);

    /** A node with `overlay` laid over it; its children are written as they are. */
    void writeOverlaid (const juce::ValueTree& node, const Overlay& overlay);

    void writeProperties (const juce::ValueTree& node, const Overlay* overlay);
    void writeValue (const juce::var& value);
    void writeStoredValue (const StateTreeValues::StoredValue& value);

    /** ` name="value"` of a record value. */
    void writeRecordAttribute (const NameBytes& name, const StateTreeValues::StoredValue& value);

    void writeInteger (int value);
    void writeNumber (double value);

    /** The number's text in the two forms that need no framework text
        (whole, or of ordinary size), written at `destination`, which has room
        for maxNumberBytes; nullptr where the number has another form. */
    static char* formatNumber (char* destination, double value) noexcept;
    static char* formatInteger (char* destination, int value) noexcept;
    static constexpr size_t maxNumberBytes = 48;

    /** The framework's text of a number that formatNumber leaves alone. */
    void writeOtherNumber (double value);
    void writeName (const juce::String& name);
    void writeEscaped (const juce::String& text);

    /** Gathers the text in blocks for the stream: a state is some 100000
        small pieces, and a memory stream's checks and growth for each cost
        more than the text itself. What is left goes out when the writer
        ends or flush is called. */
    class BufferedText
    {
    public:
        explicit BufferedText (juce::OutputStream& destination) : stream (destination) {}
        ~BufferedText() { flush(); }

        void writeByte (char c)
        {
            if (used == buffer.size())
                flush();

            buffer[used++] = c;
        }

        void write (const void* data, size_t numBytes)
        {
            // Nearly every piece is a name or a number of a few bytes: those
            // are copied here in at most two overlapping words, without a
            // call to the library's copy, which costs more than they do.
            if (numBytes <= 16 && buffer.size() - used >= 16)
            {
                copySmall (buffer.data() + used, static_cast<const char*> (data), numBytes);
                used += numBytes;
                return;
            }

            if (numBytes > buffer.size() - used)
            {
                flush();

                if (numBytes > buffer.size())
                {
                    stream.write (data, numBytes);
                    return;
                }
            }

            std::memcpy (buffer.data() + used, data, numBytes);
            used += numBytes;
        }

        /** Room for `numBytes` (at most the buffer's size) at the end of
            the text, to write there directly; commit says where the
            writing ended. */
        char* room (size_t numBytes)
        {
            if (buffer.size() - used < numBytes)
                flush();

            return buffer.data() + used;
        }

        void commit (const char* writtenEnd) noexcept { used = (size_t) (writtenEnd - buffer.data()); }

        static constexpr size_t capacity() noexcept { return bufferSize; }

        void flush()
        {
            if (used > 0)
                stream.write (buffer.data(), used);

            used = 0;
        }

        BufferedText& operator<< (const char* text)
        {
            write (text, std::strlen (text));
            return *this;
        }

        BufferedText& operator<< (const juce::String& text)
        {
            // The library's strlen is several times faster than the
            // framework's byte count, and a save writes some 50000 names.
            const auto* bytes = text.toRawUTF8();
            write (bytes, std::strlen (bytes));
            return *this;
        }

        BufferedText& operator<< (int number) { return *this << juce::String (number); }

        BufferedText& operator<< (char c)
        {
            writeByte (c);
            return *this;
        }

        /** Copies 0..16 bytes; reads and writes only those bytes. */
        static void copySmall (char* to, const char* from, size_t numBytes) noexcept
        {
            if (numBytes >= 8)
            {
                std::memcpy (to, from, 8);
                std::memcpy (to + numBytes - 8, from + numBytes - 8, 8);
            }
            else if (numBytes >= 4)
            {
                std::memcpy (to, from, 4);
                std::memcpy (to + numBytes - 4, from + numBytes - 4, 4);
            }
            else
            {
                for (size_t i = 0; i < numBytes; ++i)
                    to[i] = from[i];
            }
        }

    private:

        static constexpr size_t bufferSize = 16384;

        juce::OutputStream& stream;
        std::array<char, bufferSize> buffer;
        size_t used = 0;

        JUCE_DECLARE_NON_COPYABLE (BufferedText)
    };

    BufferedText out;

    // A state repeats few distinct fractions thousands of times (defaults,
    // a step value dragged across a page), and the framework's double text
    // costs most of a save: each text is worked out once per save.
    struct CachedNumber
    {
        juce::uint64 bits = 0;
        bool used = false;
        juce::String text;
        size_t plainLength = 0; // of the text, when it needs no escaping (as numbers do not)
        bool plain = false;
    };

    std::array<CachedNumber, 256> numberCache;

    JUCE_DECLARE_NON_COPYABLE (StateChunkWriter)
};
