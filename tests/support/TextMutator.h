#pragma once

#include <juce_core/juce_core.h>

/** Seeded damage to the bytes of a file from outside: cuts, flipped bytes,
    removed or doubled slices, and fragments that once broke a reader (a
    processing instruction before text, a byte order mark, exponents and
    integers out of range, a document type, markup halves, bytes that are no
    UTF-8) put in at random places. The same seed gives the same files. */
class TextMutator
{
public:
    TextMutator (const juce::MemoryBlock& baseBytes, juce::int64 seed) : base (baseBytes), random (seed) {}

    /** Puts the bytes in the file, an empty file included (which
        juce::File::replaceWithData would delete instead). */
    static bool write (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        juce::FileOutputStream out (file);
        return out.openedOk() && out.setPosition (0) && out.truncate().wasOk()
               && (bytes.isEmpty() || out.write (bytes.getData(), bytes.getSize())) && (out.flush(), out.getStatus().wasOk());
    }

    juce::MemoryBlock next()
    {
        auto bytes = base;

        for (int n = 1 + random.nextInt (3); --n >= 0;)
        {
            switch (random.nextInt (6))
            {
                case 0: cut (bytes); break;
                case 1: flip (bytes); break;
                case 2: removeSlice (bytes); break;
                case 3: doubleSlice (bytes); break;
                default: insertFragment (bytes); break;
            }
        }

        return bytes;
    }

private:
    int position (const juce::MemoryBlock& bytes) { return random.nextInt ((int) bytes.getSize() + 1); }

    void cut (juce::MemoryBlock& bytes) { bytes.setSize ((size_t) position (bytes)); }

    void flip (juce::MemoryBlock& bytes)
    {
        for (int n = 1 + random.nextInt (4); --n >= 0 && bytes.getSize() > 0;)
            static_cast<juce::uint8*> (bytes.getData())[random.nextInt ((int) bytes.getSize())] ^= (juce::uint8) (1 + random.nextInt (255));
    }

    void removeSlice (juce::MemoryBlock& bytes)
    {
        const auto start = position (bytes);
        bytes.removeSection ((size_t) start, (size_t) random.nextInt (juce::jmin (200, (int) bytes.getSize() - start) + 1));
    }

    void doubleSlice (juce::MemoryBlock& bytes)
    {
        const auto start = position (bytes);
        const auto length = random.nextInt (juce::jmin (200, (int) bytes.getSize() - start) + 1);
        const juce::MemoryBlock slice (static_cast<const char*> (bytes.getData()) + start, (size_t) length);
        bytes.insert (slice.getData(), slice.getSize(), (size_t) start);
    }

    void insertFragment (juce::MemoryBlock& bytes)
    {
        static const char* const fragments[] = {
            "<?x?>t", "<?\?>E", "\xef\xbb\xbf", "1e99999999999", "-1e4294967297", "4294967297", "-1", "256", "&#x", "&#99999999;",
            "&", "&lt;", "<!DOCTYPE a [<!ENTITY e \"x\">]>", "<a>", "</a>", "/>", "<![CDATA[", "]]>", "<!--", "-->",
            "\xc3", "\xf0\x9f", "\xff\xfe", "\"", "'", "=", "nan", "inf",
        };

        const auto* fragment = fragments[random.nextInt ((int) std::size (fragments))];
        bytes.insert (fragment, std::strlen (fragment), (size_t) position (bytes));
    }

    const juce::MemoryBlock base;
    juce::Random random;
};
