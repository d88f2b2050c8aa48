/*
 * Checks where recorded takes land on disk: each processor owns a private folder, made when it is
 * first asked for and removed together with the processor. MidiRecFileWriter does the writing; it
 * is handed that folder and returns the file it wrote. Two of the tests redirect the temporary
 * folder before they build a processor, so that the take folders land in a place the test owns.
 */
#include "engine/MidiRecFileWriter.h"
#include "plugin/MidiRecTakeFolder.h"
#include "plugin/PluginProcessor.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
juce::MidiMessageSequence shortTake()
{
    juce::MidiMessageSequence take;
    take.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    take.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0.0);
    take.addEvent (juce::MidiMessage::noteOff (1, 60), 480.0);
    return take;
}

// lstat reports on the path itself and does not follow a link. The mask keeps the permission bits
// and drops the file type; -1 stands for a path that could not be examined and matches no mode.
int modeOf (const juce::File& folder)
{
    struct stat info {};
    return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}
}

TEST (MidiRecTakeFolder, EachProcessorWritesIntoAFolderOfItsOwnThatGoesWithIt)
{
    const ScopedTestFolder shared ("lvqsx2-takes", ScopedTestFolder::Home::keep, ScopedTestFolder::Temp::redirect);
    ASSERT_TRUE (shared.isValid());

    // Kept outside the inner block so that the paths can still be checked after both processors
    // are gone.
    juce::File first, second;

    {
        Lvqsx2AudioProcessor a, b;
        EXPECT_EQ (a.takeFolder.getFolderIfMade(), juce::File()) << "made on first use only";

        first = a.takeFolder.getFolder();
        second = b.takeFolder.getFolder();
        ASSERT_TRUE (first.isDirectory() && second.isDirectory());
        EXPECT_NE (first, second);
        EXPECT_EQ (a.takeFolder.getFolder(), first) << "one folder for the processor's life";

        for (const auto& folder : { first, second })
        {
            EXPECT_EQ (folder.getParentDirectory(), shared.tempFolder());
            // 0700 lets only the owner list, enter or write the folder.
            EXPECT_EQ (modeOf (folder), 0700) << folder.getFullPathName();
        }

        EXPECT_TRUE (MidiRecFileWriter::writeTakeFile (shortTake(), first).existsAsFile());
    }

    EXPECT_FALSE (first.exists()) << "removed with the processor, file and all";
    EXPECT_FALSE (second.exists());
}

// A link planted under the old shared name must not lead the write to
// another of the user's files.
TEST (MidiRecTakeFolder, ALinkPlantedInTheSharedTemporaryFolderIsLeftAlone)
{
    const ScopedTestFolder shared ("lvqsx2-takes", ScopedTestFolder::Home::keep, ScopedTestFolder::Temp::redirect);
    ASSERT_TRUE (shared.isValid());

    const auto victim = shared.folder().getChildFile ("precious.txt");
    ASSERT_TRUE (victim.replaceWithText ("keep me"));
    const auto planted = shared.tempFolder().getChildFile ("file.mid");
    ASSERT_EQ (::symlink (victim.getFullPathName().toRawUTF8(), planted.getFullPathName().toRawUTF8()), 0);

    Lvqsx2AudioProcessor processor;
    const auto written = MidiRecFileWriter::writeTakeFile (shortTake(), processor.takeFolder.getFolder());

    ASSERT_TRUE (written.existsAsFile());
    EXPECT_NE (written, planted);
    EXPECT_EQ (victim.loadFileAsString(), juce::String ("keep me"));
    EXPECT_TRUE (planted.isSymbolicLink());
}

TEST (MidiRecTakeFolder, AFolderRemovedBehindItsBackIsMadeAfresh)
{
    MidiRecTakeFolder takes;
    const auto first = takes.getFolder();
    ASSERT_TRUE (first.deleteRecursively());

    // The object has already handed out a folder, so this second call has to notice on disk that
    // it is gone.
    const auto second = takes.getFolder();
    EXPECT_TRUE (second.isDirectory());
    EXPECT_EQ (modeOf (second), 0700);
}
