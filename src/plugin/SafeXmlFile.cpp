/*
 * Turns a file into an XML tree through a chain of bounded steps: openRegularFile yields a stream,
 * readAtMost copies it to memory, decodeText makes well-formed text, and parse refuses document
 * types before XmlDepthCheck sees the text. Archives take the same path, with their size and end
 * record checked before the ZIP reader gets the stream, and the limit applied to the inflated
 * entry. A refusal at one step travels up as a null pointer or an empty optional. The functions
 * share no state apart from the stream they pass along and its position.
 */
#include "plugin/SafeXmlFile.h"

#include "plugin/XmlDepthCheck.h"

#include <cstring>

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
#if ! JUCE_WINDOWS
/** A file opened by descriptor, read with positioned reads, so that what was
    checked at opening is what is read. */
class RegularFileInputStream : public juce::InputStream
{
public:
    // Takes over the descriptor, which the destructor closes; the creator must not close it as
    // well. The length is the size at opening and is not updated if the file changes later.
    RegularFileInputStream (int descriptor, juce::int64 size) : fd (descriptor), length (size) {}

    ~RegularFileInputStream() override
    {
        ::close (fd);
    }

    juce::int64 getTotalLength() override   { return length; }
    juce::int64 getPosition() override      { return position; }
    // Becomes true only after a read that returned nothing, not on reaching the length, so a
    // reader needs one more read to see the end.
    bool isExhausted() override             { return atEnd; }

    bool setPosition (juce::int64 newPosition) override
    {
        position = juce::jmax ((juce::int64) 0, newPosition);
        atEnd = false;
        return true;
    }

    int read (void* destBuffer, int maxBytesToRead) override
    {
        if (maxBytesToRead <= 0)
            return 0;

        for (;;)
        {
            // A positioned read leaves the descriptor's own offset alone, so position is the only
            // place that says where the next read starts. A read interrupted by a signal is simply
            // repeated.
            const auto got = ::pread (fd, destBuffer, (size_t) maxBytesToRead, (off_t) position);

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
            {
                atEnd = true;
                return 0;
            }

            // Fewer bytes than asked for is a normal result; callers loop, as readAtMost does.
            position += got;
            return (int) got;
        }
    }

private:
    const int fd;
    const juce::int64 length;
    juce::int64 position = 0;
    bool atEnd = false;

    JUCE_DECLARE_NON_COPYABLE (RegularFileInputStream)
};
#endif
} // namespace

namespace SafeXmlFile
{
std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file)
{
    if (file == juce::File())
        return nullptr;

   #if JUCE_WINDOWS
    if (! file.existsAsFile())
        return nullptr;

    auto stream = std::make_unique<juce::FileInputStream> (file);
    return stream->openedOk() ? std::move (stream) : nullptr;
   #else
    // Non-blocking, so that opening a pipe with no writer returns at once;
    // the type is then read from what was opened, not from the path again.
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return nullptr;

    struct stat info {};

    // Until the stream below takes it over, the descriptor is owned by this function, so each
    // refusal after opening has to close it.
    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return nullptr;
    }

    return std::make_unique<RegularFileInputStream> (fd, (juce::int64) info.st_size);
   #endif
}

std::optional<juce::MemoryBlock> readAtMost (juce::InputStream& stream, juce::int64 limit)
{
    constexpr int chunk = 65536;
    juce::MemoryBlock data;
    juce::int64 total = 0;

    // One byte past the limit tells a full file from a file that is too long.
    while (total <= limit)
    {
        // With a limit of 100000 the first request is 65536 bytes and the second at most 34465,
        // which makes 100001 at the most. Reaching that total means the stream is too long.
        const auto wanted = (int) juce::jmin ((juce::int64) chunk, limit + 1 - total);
        // Grown by doubling: a limit of many megabytes is read in small chunks.
        if ((juce::int64) data.getSize() < total + wanted)
            data.ensureSize ((size_t) juce::jmin (limit + 1, juce::jmax (total + wanted, (juce::int64) data.getSize() * 2)));

        // The address is taken anew in each round, because growing the block may have moved it.
        const auto got = stream.read (static_cast<char*> (data.getData()) + total, wanted);

        if (got <= 0)
            break;

        total += got;
    }

    if (total > limit)
        return std::nullopt;

    // Cuts off what the doubling reserved beyond the data, so that getSize() is the number of
    // bytes read.
    data.setSize ((size_t) total);
    return data;
}

namespace
{
/** The length of the well-formed UTF-8 sequence at p (at most `available`
    bytes), or 0 when it is ill-formed or cut off. */
size_t utf8SequenceLength (const juce::uint8* p, size_t available) noexcept
{
    // Read before available is looked at, so callers must pass at least one byte.
    const auto lead = p[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    juce::uint32 lowest = 0, code = 0;

    // 0xc0 and 0xc1 are left out because they could only start overlong forms, and leads above
    // 0xf4 because they would pass U+10FFFF.
    if (lead >= 0xc2 && lead <= 0xdf)
    {
        length = 2;
        lowest = 0x80;
        code = lead & 0x1fu;
    }
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        lowest = 0x800;
        code = lead & 0x0fu;
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        lowest = 0x10000;
        code = lead & 0x07u;
    }
    else
    {
        return 0;
    }

    if (length > available)
        return 0;

    for (size_t i = 1; i < length; ++i)
    {
        if ((p[i] & 0xc0) != 0x80)
            return 0;

        // Each continuation byte adds six bits: e2 82 ac goes from 2 to 0x82 to 0x20ac.
        code = (code << 6) | (p[i] & 0x3fu);
    }

    // Refuses what the lead byte alone cannot rule out: overlong forms (e0 80 80 gives 0, below
    // 0x800), surrogates, and values past the end (f4 90 80 80 gives 0x110000).
    if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;

    return length;
}

constexpr juce::uint32 replacementCharacter = 0xfffd;

juce::String decodeUtf16 (const juce::uint8* p, size_t numBytes, bool bigEndian)
{
    std::string utf8;
    utf8.reserve (numBytes);
    const auto unitAt = [p, bigEndian] (size_t i)
    {
        return bigEndian ? (juce::uint32) ((p[i] << 8) | p[i + 1]) : (juce::uint32) ((p[i + 1] << 8) | p[i]);
    };

    // A single byte left over at the end is ignored.
    for (size_t i = 0; i + 1 < numBytes; i += 2)
    {
        auto unit = unitAt (i);

        if (unit == 0)
            break;

        if (unit >= 0xd800 && unit <= 0xdbff && i + 3 < numBytes)
        {
            const auto low = unitAt (i + 2);

            if (low >= 0xdc00 && low <= 0xdfff)
            {
                // Joins a surrogate pair: d83d and de00 give 0x10000 + 0xf400 + 0x200 = 0x1f600.
                // The extra step of two then passes the second unit.
                SafeXmlFile::appendUtf8 (utf8, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
                i += 2;
                continue;
            }
        }

        // A surrogate without its partner becomes the replacement character, and the unit after it
        // is decoded on its own in the next round.
        SafeXmlFile::appendUtf8 (utf8, (unit >= 0xd800 && unit <= 0xdfff) ? replacementCharacter : unit);
    }

    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}
} // namespace

juce::String decodeText (const void* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (numBytes >= 2 && ((bytes[0] == 0xff && bytes[1] == 0xfe) || (bytes[0] == 0xfe && bytes[1] == 0xff)))
        return decodeUtf16 (bytes + 2, numBytes - 2, bytes[0] == 0xfe);

    if (numBytes >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
    {
        bytes += 3;
        numBytes -= 3;
    }

    // Up to the first zero: what a string made of the bytes would hold.
    const auto length = wellFormedUtf8Length (bytes, numBytes);

    // The length is compared first, so bytes[length] is never read past the end. Text that needs
    // no repair is converted here without the intermediate copy below.
    if (length == numBytes || bytes[length] == 0)
        return length == 0 ? juce::String() : juce::String::fromUTF8 ((const char*) bytes, (int) length);

    std::string utf8 ((const char*) bytes, length);

    for (auto i = length; i < numBytes && bytes[i] != 0;)
    {
        const auto sequence = utf8SequenceLength (bytes + i, numBytes - i);

        // Only one byte is skipped, then decoding tries again: e2 82 41 gives two replacement
        // characters and an "A".
        if (sequence == 0)
        {
            SafeXmlFile::appendUtf8 (utf8, replacementCharacter);
            ++i;
            continue;
        }

        utf8.append ((const char*) bytes + i, sequence);
        i += sequence;
    }

    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

size_t wellFormedUtf8Length (const void* data, size_t numBytes) noexcept
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    size_t length = 0;

    while (length < numBytes)
    {
        // Eight bytes at a time while they are ASCII without a zero, four
        // words to a test: a state is a megabyte of such text.
        constexpr juce::uint64 highBits = 0x8080808080808080ull, lowBits = 0x0101010101010101ull;

        // A byte's top bit ends up set when it is non-ASCII, or when it is zero and the
        // subtraction borrows. A borrow can also mark the byte above a zero, but never without a
        // real zero in the word, so the yes-or-no answer holds.
        const auto nonAsciiOrZero = [] (juce::uint64 word) noexcept { return word | ((word - lowBits) & ~word); };

        const auto wordAt = [bytes] (size_t offset) noexcept
        {
            juce::uint64 word;
            // Copied rather than read through a cast pointer, because the offset may not be
            // aligned for a 64-bit word.
            std::memcpy (&word, bytes + offset, sizeof (word));
            return word;
        };

        while (numBytes - length >= 32
               && ((nonAsciiOrZero (wordAt (length)) | nonAsciiOrZero (wordAt (length + 8))
                    | nonAsciiOrZero (wordAt (length + 16)) | nonAsciiOrZero (wordAt (length + 24))) & highBits) == 0)
            length += 32;

        while (numBytes - length >= 8 && (nonAsciiOrZero (wordAt (length)) & highBits) == 0)
            length += 8;

        if (length == numBytes || bytes[length] == 0)
            break;

        // Reached when fewer than eight bytes remain or the next eight hold a non-ASCII byte or a
        // zero. One character is passed, then the fast loops get another try.
        const auto sequence = utf8SequenceLength (bytes + length, numBytes - length);

        if (sequence == 0)
            break;

        length += sequence;
    }

    return length;
}

bool hasSoundEndRecord (juce::InputStream& archive)
{
    constexpr int recordSize = 22;
    constexpr juce::int64 longestComment = 65535;
    const auto total = archive.getTotalLength();

    if (total < recordSize)
        return false;

    // The record is 22 bytes and a comment of up to 65535 may follow it, so in a file of 100000
    // bytes the search starts at 34443.
    const auto tailStart = juce::jmax ((juce::int64) 0, total - recordSize - longestComment);
    juce::MemoryBlock tail;

    if (! archive.setPosition (tailStart) || archive.readIntoMemoryBlock (tail, (ssize_t) (total - tailStart)) != (size_t) (total - tailStart))
        return false;

    const auto* bytes = static_cast<const char*> (tail.getData());

    // Runs backwards from the last place where a whole record fits. The signature nearest the end
    // decides alone; earlier ones are not tried if it fails the checks.
    for (auto at = (juce::int64) tail.getSize() - recordSize; at >= 0; --at)
    {
        const auto* record = bytes + at;

        if (juce::ByteOrder::littleEndianInt (record) != 0x06054b50)
            continue;

        const auto recordPosition = tailStart + at;
        // Widened to 64 bits, so that the sum of two large 32-bit fields cannot wrap round and
        // pass the comparison below.
        const auto directorySize = (juce::int64) juce::ByteOrder::littleEndianInt (record + 12);
        const auto directoryOffset = (juce::int64) juce::ByteOrder::littleEndianInt (record + 16);
        const auto numEntries = juce::ByteOrder::littleEndianShort (record + 10);

        archive.setPosition (0);
        // The directory may end exactly where the record begins: with the record at 1000, offset
        // 900 and size 100 pass, size 101 does not.
        return numEntries > 0 && directoryOffset >= 0 && directorySize > 0
               && directoryOffset + directorySize <= recordPosition;
    }

    return false;
}

bool declaresDocumentType (const juce::String& text)
{
    // No other character is '<' or '!' in any case, so the case-blind search
    // is needed only where "<!" stands; searched case-blind from every
    // character, a settings file took millions of instructions on each save.
    for (auto index = text.indexOf ("<!"); index >= 0; index = text.indexOf (index + 1, "<!"))
    {
        const auto rest = text.substring (index + 2, index + 9);

        // The match counts wherever it stands, so a text that only mentions a document type inside
        // a comment is refused too.
        if (rest.startsWithIgnoreCase ("DOCTYPE") || rest.startsWithIgnoreCase ("ENTITY"))
            return true;
    }

    return false;
}

std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& data)
{
    const auto text = decodeText (data.getData(), data.getSize());

    if (text.isEmpty() || declaresDocumentType (text))
        return nullptr;

    return XmlDepthCheck::parse (text);
}

std::unique_ptr<juce::XmlElement> read (const juce::File& file, juce::int64 limit)
{
    auto stream = openRegularFile (file);

    if (stream == nullptr)
        return nullptr;

    const auto data = readAtMost (*stream, limit);
    return data.has_value() ? parse (*data) : nullptr;
}

std::unique_ptr<juce::XmlElement> readFirstZipEntry (const juce::File& archive, juce::int64 limit)
{
    auto stream = openRegularFile (archive);

    // The order matters: the ZIP reader loads the directory as soon as it is constructed, so size
    // and end record must be checked before that.
    if (stream == nullptr || stream->getTotalLength() > presetArchiveLimit || ! hasSoundEndRecord (*stream))
        return nullptr;

    // The ZIP reader now owns the stream and deletes it. The entry's stream is declared after it
    // and so is destroyed first.
    juce::ZipFile zip (stream.release(), true);

    if (zip.getNumEntries() < 1)
        return nullptr;

    // The directory's sizes are the writer's word only: the limit counts what
    // actually inflates.
    const std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (0));

    if (entry == nullptr)
        return nullptr;

    const auto data = readAtMost (*entry, limit);
    return data.has_value() ? parse (*data) : nullptr;
}
} // namespace SafeXmlFile

void SafeXmlFile::appendUtf8 (std::string& out, juce::uint32 c)
{
    // The ranges choose the shortest form, the only one utf8SequenceLength accepts: 0x20ac falls
    // in the third and becomes e2 82 ac. The code point itself is not checked, so callers must
    // replace surrogates and stay within 0x10ffff.
    if (c < 0x80)
    {
        out += (char) c;
    }
    else if (c < 0x800)
    {
        out += (char) (0xc0 | (c >> 6));
        out += (char) (0x80 | (c & 0x3f));
    }
    else if (c < 0x10000)
    {
        out += (char) (0xe0 | (c >> 12));
        out += (char) (0x80 | ((c >> 6) & 0x3f));
        out += (char) (0x80 | (c & 0x3f));
    }
    else
    {
        out += (char) (0xf0 | (c >> 18));
        out += (char) (0x80 | ((c >> 12) & 0x3f));
        out += (char) (0x80 | ((c >> 6) & 0x3f));
        out += (char) (0x80 | (c & 0x3f));
    }
}
