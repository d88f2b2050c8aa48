#include "plugin/SafeXmlFile.h"
#include "support/PresetArchives.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const juce::String declaration { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" };

juce::String nested (int depth)
{
    juce::String text;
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
        file.replaceWithText (text, false, false, nullptr);
        return file;
    };

    struct Case
    {
        const char* what;
        std::function<juce::File()> make;
        bool loads;
    };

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
                return file; }, false },
        { "a link to /dev/zero",
          [&] { const auto file = root.getChildFile ("zero.xml");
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

    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        const char* expectedTag;
    };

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
    claimUncompressedSize (zip, 100);
    const auto file = write (folder.folder().getChildFile ("a.zip"), zip);

    EXPECT_EQ (SafeXmlFile::readFirstZipEntry (file, 4999), nullptr);
    EXPECT_NE (SafeXmlFile::readFirstZipEntry (file, 5000), nullptr);
}
