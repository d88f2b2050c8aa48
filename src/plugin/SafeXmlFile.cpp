#include "plugin/SafeXmlFile.h"

#include "plugin/XmlDepthCheck.h"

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
    RegularFileInputStream (int descriptor, juce::int64 size) : fd (descriptor), length (size) {}

    ~RegularFileInputStream() override
    {
        ::close (fd);
    }

    juce::int64 getTotalLength() override   { return length; }
    juce::int64 getPosition() override      { return position; }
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
            const auto got = ::pread (fd, destBuffer, (size_t) maxBytesToRead, (off_t) position);

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
            {
                atEnd = true;
                return 0;
            }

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
        const auto wanted = (int) juce::jmin ((juce::int64) chunk, limit + 1 - total);
        // Grown by doubling: a limit of many megabytes is read in small chunks.
        if ((juce::int64) data.getSize() < total + wanted)
            data.ensureSize ((size_t) juce::jmin (limit + 1, juce::jmax (total + wanted, (juce::int64) data.getSize() * 2)));

        const auto got = stream.read (static_cast<char*> (data.getData()) + total, wanted);

        if (got <= 0)
            break;

        total += got;
    }

    if (total > limit)
        return std::nullopt;

    data.setSize ((size_t) total);
    return data;
}

bool declaresDocumentType (const juce::String& text)
{
    return text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY");
}

std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& data)
{
    const auto text = juce::String::createStringFromData (data.getData(), (int) data.getSize());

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

    if (stream == nullptr)
        return nullptr;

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
