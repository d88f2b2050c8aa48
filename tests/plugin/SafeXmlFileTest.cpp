/*
 * Feeds the XML reader with files, archives and raw bytes, from plain presets to input that could
 * stall, flood or overrun it, and checks which give an element and which give null. Most tests
 * walk a table of cases, each pairing an input with its expected result. Where a wrong reader
 * would do more than return the wrong answer, the work is fenced in: decoding runs against an
 * unreadable page, slow files run under a time guard, and the huge archive is read in a child
 * process with limited memory. The tests rely on POSIX calls and on /dev/zero and /proc.
 */
#include "plugin/SafeXmlFile.h"
#include "support/Fixtures.h"
#include "support/HangGuard.h"
#include "support/PresetArchives.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const juce::String declaration { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" };

// Opens the given number of elements inside one another and closes them all. At 100000 levels the
// text is 700000 bytes, below the 1 MiB limit, so the size cannot be the reason it is refused.
juce::String nested (int depth)
{
    juce::String text;
    // A level takes 3 bytes to open and 4 to close, so 8 per level holds the whole text without
    // growing it step by step.
    text.preallocateBytes ((size_t) depth * 8);

    for (int i = 0; i < depth; ++i)
        text << "<a>";

    for (int i = 0; i < depth; ++i)
        text << "</a>";

    return text;
}

/** Valid XML of exactly the given size. */
juce::String validXmlOfSize (int bytes)
{
    // The tags take 15 and 7 characters, so 5000 bytes means 4978 spaces between them. Sizes below
    // 22 cannot be met. The text is plain ASCII, so its length in characters is also its size in
    // bytes.
    const juce::String open ("<unit name=\"x\">"), close ("</unit>");
    return open + juce::String::repeatedString (" ", bytes - open.length() - close.length()) + close;
}
} // namespace

TEST (SafeXmlFile, RefusesWhatCouldHangOrFloodTheParserAndReadsAPlainFile)
{
    ScopedTestFolder folder ("lvqsx2-safexml");
    ASSERT_TRUE (folder.isValid());
    const auto& root = folder.folder();

    const auto textFile = [&root] (const char* name, const juce::String& text)
    {
        const auto file = root.getChildFile (name);
        // The null line ending leaves the text as it is. Converted line breaks would change the
        // file's size, and the cases around the limit depend on exact byte counts.
        file.replaceWithText (text, false, false, nullptr);
        return file;
    };

    // The file is made by a function, so it comes into being just before it is read and a case can
    // also supply a pipe, a link, a folder or nothing.
    struct Case
    {
        const char* what;
        std::function<juce::File()> make;
        bool loads;
    };

    // The cases around the size limit lie one byte apart: 1048576 bytes must load and 1048577 must
    // not. The valid files at the end show that the refusals are not simply a reader that refuses
    // everything.
    const Case cases[] {
        { "a DOCTYPE whose SYSTEM names /dev/zero",
          [&] { return textFile ("system.xml", declaration + "<!DOCTYPE unit SYSTEM \"/dev/zero\">\n<unit/>"); }, false },
        { "an external entity on /dev/zero",
          [&] { return textFile ("external.xml", declaration + "<!DOCTYPE unit [<!ENTITY z SYSTEM \"/dev/zero\">]>\n<unit>&z;</unit>"); }, false },
        { "nested entities",
          [&] { return textFile ("laughs.xml", declaration + "<!DOCTYPE unit [\n<!ENTITY a \"lol\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                                                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n<unit>&c;</unit>"); }, false },
        { "a document type in lower case",
          [&] { return textFile ("lower.xml", "<!doctype unit>\n<unit/>"); }, false },
        { "an entity declaration without a document type",
          [&] { return textFile ("entity.xml", "<unit><!EnTiTy x \"y\"></unit>"); }, false },
        { "100000 nested elements",
          [&] { return textFile ("deep.xml", nested (100000)); }, false },
        { "a 2 MiB file",
          [&] { return textFile ("big.xml", validXmlOfSize (2 * 1024 * 1024)); }, false },
        { "a file one byte over the limit",
          [&] { return textFile ("over.xml", validXmlOfSize (1024 * 1024 + 1)); }, false },
        { "a pipe",
          [&] { const auto file = root.getChildFile ("pipe.xml");
                ::mkfifo (file.getFullPathName().toRawUTF8(), 0600);
                // Opening a pipe for reading normally waits until something opens it for writing,
                // and nothing here does, so a reader that merely tried would hang.
                return file; }, false },
        { "a link to /dev/zero",
          [&] { const auto file = root.getChildFile ("zero.xml");
                // The device never reports an end, so the reader has to look at what the link
                // leads to before it reads.
                juce::File ("/dev/zero").createSymbolicLink (file, true);
                return file; }, false },
        { "a folder",
          [&] { const auto file = root.getChildFile ("folder.xml");
                file.createDirectory();
                return file; }, false },
        { "a missing file", [&] { return root.getChildFile ("missing.xml"); }, false },
        { "text that is no XML", [&] { return textFile ("text.xml", "just words"); }, false },
        { "a valid file", [&] { return textFile ("valid.xml", declaration + "<unit name=\"x\"><step v=\"3\"/></unit>"); }, true },
        { "a valid file of exactly 1 MiB", [&] { return textFile ("full.xml", validXmlOfSize (1024 * 1024)); }, true },
        { "a link to a valid file",
          [&] { const auto file = root.getChildFile ("link.xml");
                // The counterpart of the link to /dev/zero: being a link is no reason for refusal,
                // only what it points to is.
                textFile ("target.xml", "<unit/>").createSymbolicLink (file, true);
                return file; }, true },
    };

    for (const auto& c : cases)
    {
        const auto file = c.make();
        const auto xml = SafeXmlFile::read (file);
        EXPECT_EQ (xml != nullptr, c.loads) << c.what;

        if (xml != nullptr)
            EXPECT_EQ (xml->getTagName(), "unit") << c.what;
    }
}

TEST (SafeXmlFile, ReadsTheFirstEntryOfAnyArchiveStoredOrDeflated)
{
    using namespace PresetArchives;

    ScopedTestFolder folder ("lvqsx2-safexml");
    ASSERT_TRUE (folder.isValid());
    const auto& root = folder.folder();

    // The number in each entry chooses between deflated (6) and stored (0). A null tag means that
    // the archive must be refused.
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        const char* expectedTag;
    };

    // Only the first entry counts, whatever its name. When it is unusable the reader must not move
    // on to the second, even though that one holds valid XML.
    const Case cases[] {
        { "deflated", { { "x.lvqsx2", bytesOf ("<first/>"), 6 } }, "first" },
        { "stored, under any name", { { "dir/anything.bin", bytesOf ("<first/>"), 0 } }, "first" },
        { "the first of two", { { "a.txt", bytesOf ("<first/>"), 6 }, { "b.lvqsx2", bytesOf ("<second/>"), 6 } }, "first" },
        { "a first entry that is no XML", { { "a.lvqsx2", bytesOf ("plain text"), 6 }, { "b.lvqsx2", bytesOf ("<second/>"), 6 } }, nullptr },
        { "a first entry with a document type", { { "a.lvqsx2", bytesOf ("<!DOCTYPE x [<!ENTITY e \"e\">]><x>&e;</x>"), 6 } }, nullptr },
        { "no entries", {}, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto file = write (root.getChildFile ("archive.zip"), zipOf (c.entries));
        const auto xml = SafeXmlFile::readFirstZipEntry (file);
        // Has to be an ASSERT: after it, an element that was read implies a tag to compare with,
        // so the null tags never reach the comparison below.
        ASSERT_EQ (xml != nullptr, c.expectedTag != nullptr) << c.what;

        if (xml != nullptr)
            EXPECT_EQ (xml->getTagName(), c.expectedTag) << c.what;
    }
}

TEST (SafeXmlFile, TheLimitCountsWhatAnEntryInflatesToNotWhatTheDirectoryClaims)
{
    using namespace PresetArchives;

    ScopedTestFolder folder ("lvqsx2-safexml");
    ASSERT_TRUE (folder.isValid());

    const auto text = validXmlOfSize (5000);
    auto zip = zipOf ({ { "a.lvqsx2", bytesOf (text), 6 } });
    // The directory now claims 100 bytes for an entry that inflates to 5000. A limit of 4999 must
    // still refuse it, and a limit of 5000 must accept it despite the false claim.
    claimUncompressedSize (zip, 100);
    const auto file = write (folder.folder().getChildFile ("a.zip"), zip);

    EXPECT_EQ (SafeXmlFile::readFirstZipEntry (file, 4999), nullptr);
    EXPECT_NE (SafeXmlFile::readFirstZipEntry (file, 5000), nullptr);
}

namespace
{
/** Bytes placed so that they end where an unreadable page begins: reading
    one byte past them stops the test with a fault. */
class GuardedBytes
{
public:
    // Maps two pages and closes the second to all access, then copies the bytes against the end of
    // the first. With pages of 4096 bytes, an input of 10 starts at offset 4086 and ends at 4095.
    // The input must fit in one page.
    explicit GuardedBytes (const std::string& bytes)
    {
        const auto page = (size_t) ::sysconf (_SC_PAGESIZE);
        pages = static_cast<char*> (::mmap (nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        size = 2 * page;
        ::mprotect (pages + page, page, PROT_NONE);
        // For an empty input this is the very start of the closed page, so reading even one byte
        // faults.
        start = pages + page - bytes.size();
        std::memcpy (start, bytes.data(), bytes.size());
        length = bytes.size();
    }

    // The whole mapping is released, from its base and with its full size, not from where the
    // bytes start.
    ~GuardedBytes() { ::munmap (pages, size); }

    juce::String decoded() const { return SafeXmlFile::decodeText (start, length); }

private:
    // The base of the mapping, kept apart from start because only the base can be unmapped.
    char* pages = nullptr;
    char* start = nullptr;
    size_t size = 0, length = 0;
};
} // namespace

// Whatever bytes a file holds, the text is made without reading past them: an
// empty or BOM-only file, a sequence cut off at the end, bytes that are no
// UTF-8 and UTF-16 with its byte order mark.
TEST (SafeXmlFile, DecodesAnyBytesWithoutReadingPastThem)
{
    // The bytes are a std::string, so inputs with zeros inside can be given with an explicit
    // length.
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* expectedUtf8;
    };

    // The expected texts follow a few rules. A byte order mark is dropped. Each byte that is not
    // part of a well-formed sequence becomes one U+FFFD (ef bf bd), so a four-byte sequence cut to
    // three gives three of them, while the "!" after a lone e9 stays. A zero ends the text. In
    // UTF-16 an odd last byte is ignored: the seven bytes of the big-endian case are the mark, two
    // characters and one left over, which gives "<a".
    const Case cases[] = {
        { "nothing", "", "" },
        { "a byte order mark alone", "\xef\xbb\xbf", "" },
        { "a byte order mark cut short", "\xef\xbb", "\xef\xbf\xbd\xef\xbf\xbd" },
        { "a lead byte at the end", "<a/>\xc3", "<a/>\xef\xbf\xbd" },
        { "a four-byte sequence cut short", "<a/>\xf0\x9f\x8e", "<a/>\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" },
        { "Latin-1", "caf\xe9!", "caf\xef\xbf\xbd!" },
        { "an overlong slash", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd" },
        { "an encoded surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd" },
        { "well-formed UTF-8 after a mark", "\xef\xbb\xbf<a n=\"caf\xc3\xa9 \xf0\x9f\x8e\xb5\"/>", "<a n=\"caf\xc3\xa9 \xf0\x9f\x8e\xb5\"/>" },
        { "a zero inside", std::string ("<a/>\0<b/>", 9), "<a/>" },
        { "a zero after a long run", std::string ("<abcdefghijklmnop/>\0<b/>", 24), "<abcdefghijklmnop/>" },
        { "Latin-1 after a long run", "0123456789abcdef\xe9 and more", "0123456789abcdef\xef\xbf\xbd" " and more" },
        // Past 32 bytes the run is tested 32 at a time: a stop in the middle of such a stretch.
        { "a zero deep in a longer run", std::string ("<a n=\"0123456789abcdefghijklmnopqrstuvwxyz\"/>\0<b/>", 50), "<a n=\"0123456789abcdefghijklmnopqrstuvwxyz\"/>" },
        { "Latin-1 deep in a longer run", "<a n=\"0123456789abcdefghijklmnopqrstuvw\xe9xyz\"/>", "<a n=\"0123456789abcdefghijklmnopqrstuvw\xef\xbf\xbdxyz\"/>" },
        { "UTF-16 little-endian", std::string ("\xff\xfe<\0a\0/\0>\0", 10), "<a/>" },
        { "UTF-16 big-endian, odd length", std::string ("\xfe\xff\0<\0a\0", 7), "<a" },
        { "a UTF-16 mark alone", "\xff\xfe", "" },
        { "a lone UTF-16 surrogate", std::string ("\xff\xfe\x00\xd8", 4), "\xef\xbf\xbd" },
    };

    // The temporary lives until the end of the statement, so its pages are still mapped while the
    // text is decoded.
    for (const auto& c : cases)
        EXPECT_EQ (GuardedBytes (c.bytes).decoded(), juce::String::fromUTF8 (c.expectedUtf8)) << c.what;
}

// Files from outside that once hung, overran or slowed a reader: each is
// refused within the bound.
TEST (SafeXmlFile, HostileFilesAreRefused)
{
    ScopedTestFolder folder ("lvqsx2-safexml");
    ASSERT_TRUE (folder.isValid());

    // The flag chooses the reader: the first zip entry for archives, the plain file otherwise.
    struct Case
    {
        const char* fixture;
        bool archive;
    };

    const Case cases[] = {
        { "unit-pi-then-text.scaletype1", false },
        { "keymap-pi-then-text.qsx2kmap", false },
        { "unit-bom-only.chord", false },
        { "keymap-bom-only.qsx2kmap", false },
        { "preset-pi-then-text.zip", true },
        { "preset-bom-only-entry.zip", true },
        { "preset-200k-attribute-names.zip.gz", true },
    };

    for (const auto& c : cases)
    {
        // Only a .gz ending is cut off, so the last fixture is written with a .zip name; the other
        // names stay whole.
        const auto file = PresetArchives::write (folder.folder().getChildFile (juce::String (c.fixture).upToLastOccurrenceOf (".gz", false, false)),
                                                 Fixtures::load ("hostile/" + juce::String (c.fixture)));
        // The file and the flag are captured by value, so the work holds no reference into this
        // loop should it outlast the wait.
        const auto refused = HangGuard::resultOf<bool> ([file, archive = c.archive]
        {
            return (archive ? SafeXmlFile::readFirstZipEntry (file) : SafeXmlFile::read (file)) == nullptr;
        });

        // No value means that the reader did not finish in time. The test stops there, since the
        // next line needs a value to look at.
        ASSERT_TRUE (refused.has_value()) << c.fixture << " never finished";
        EXPECT_TRUE (*refused) << c.fixture;
    }
}

// The framework's archive reader reads everything from where the end record
// puts the directory to the end of the file: an archive larger than a preset
// can be is refused before that, and an end record whose directory does not
// fit before it is no archive.
TEST (SafeXmlFile, ArchivesAreMeasuredBeforeTheirDirectoryIsRead)
{
    using namespace PresetArchives;

    ScopedTestFolder folder ("lvqsx2-safexml");
    ASSERT_TRUE (folder.isValid());

    // Builds a ZIP end record with a directory size and offset of the caller's choice. It is 22
    // bytes long: the signature (4), four short fields (8), size and offset (8) and the length of
    // an empty comment (2). The code below that cuts and appends 22 bytes relies on this.
    const auto endRecord = [] (juce::uint32 directorySize, juce::uint32 directoryOffset)
    {
        juce::MemoryOutputStream out;
        out.writeInt (0x06054b50);
        out.writeShort (0);
        out.writeShort (0);
        out.writeShort (1);
        out.writeShort (1);
        out.writeInt ((int) directorySize);
        out.writeInt ((int) directoryOffset);
        out.writeShort (0);
        return out.getMemoryBlock();
    };

    // Holes, then the record: 1.5 GB that take no room on the disk.
    const auto sparse = folder.folder().getChildFile ("sparse.zip");
    {
        // The stream lives in its own block, so it is flushed and closed before the file is read.
        juce::FileOutputStream out (sparse);
        ASSERT_TRUE (out.openedOk());
        out.setPosition ((juce::int64) 1500 * 1024 * 1024);
        // A directory of 46 bytes at offset 0 does fit before the record, so only the size of the
        // archive can be the reason to refuse it. The region from there to the end is the whole
        // 1500 MiB.
        out << endRecord (46, 0);
    }

    // In a child process whose address space has 512 MiB to spare: reading
    // the region would fail there.
    const auto pid = ::fork();
    ASSERT_GE (pid, 0);

    if (pid == 0)
    {
        // The first number in statm is the size of the address space in pages. If it can't be read
        // it counts as zero, and the limit is then 512 MiB in all.
        long pages = 0;

        if (auto* statm = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (statm, "%ld", &pages) != 1)
                pages = 0;

            std::fclose (statm);
        }

        // The limit is what the process already uses plus 512 MiB: 50000 pages of 4096 bytes would
        // give about 205 MB plus the allowance. It is set in the child only, so the test program
        // keeps its memory.
        const rlim_t limit = (rlim_t) pages * (rlim_t) ::sysconf (_SC_PAGESIZE) + (rlim_t) 512 * 1024 * 1024;
        const rlimit memory { limit, limit };
        ::setrlimit (RLIMIT_AS, &memory);

        // The child reports through its exit code: 0 for refused, 1 for read, 2 for an exception
        // such as a failed allocation. It leaves by _exit so that it neither returns into the test
        // runner nor runs the parent's exit handlers.
        try
        {
            ::_exit (SafeXmlFile::readFirstZipEntry (sparse) == nullptr ? 0 : 1);
        }
        catch (...)
        {
            ::_exit (2);
        }
    }

    int status = 0;
    ASSERT_EQ (::waitpid (pid, &status, 0), pid);
    // A child ended by a signal has not exited normally, so a crash fails here as well as a wrong
    // exit code.
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "status " << status;

    const auto valid = zipOf ({ { "a.lvqsx2", bytesOf ("<LVQSX2/>"), 6 } });
    // The directory offset is the last field but one of the end record, four bytes followed by the
    // two of the comment length, and so starts 6 bytes before the end.
    const auto directoryOffset = juce::ByteOrder::littleEndianInt (static_cast<const char*> (valid.getData()) + valid.getSize() - 6);
    // Swaps the archive's own end record for one with other numbers and leaves the entry and the
    // directory untouched.
    const auto withRecord = [&] (juce::uint32 size, juce::uint32 offset)
    {
        juce::MemoryBlock bytes (valid.getData(), valid.getSize() - 22);
        bytes.append (endRecord (size, offset).getData(), 22);
        return bytes;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool sound;
    };

    // Apart from the valid archive, each case breaks one condition. The record alone names 46
    // bytes of directory although nothing comes before it.
    const Case cases[] = {
        { "an archive as presets are written", valid, true },
        { "a directory running into the record", withRecord (100, directoryOffset), false },
        { "a directory past the end", withRecord (46, 0x7fffffff), false },
        { "no end record", juce::MemoryBlock (valid.getData(), valid.getSize() - 22), false },
        { "a record alone", endRecord (46, 0), false },
    };

    for (const auto& c : cases)
    {
        // The stream reads the case's bytes in place, without a copy; the table outlives it.
        juce::MemoryInputStream in (c.bytes, false);
        EXPECT_EQ (SafeXmlFile::hasSoundEndRecord (in), c.sound) << c.what;
        const auto file = write (folder.folder().getChildFile ("archive.zip"), c.bytes);
        // The check and the reader have to agree, so an archive that fails the check must not be
        // read by another way.
        EXPECT_EQ (SafeXmlFile::readFirstZipEntry (file) != nullptr, c.sound) << c.what;
    }
}
