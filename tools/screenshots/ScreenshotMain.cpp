#include "ScreenshotViews.h"
#include "common/PngFile.h"
#include "lookandfeel/HeadlessDisplay.h"

#include <cstdlib>
#include <iostream>

int main (int argc, char** argv)
{
    // The editor stores its size and scale as it closes: keep that out of the
    // user's settings.
    const auto home = juce::File::createTempFile ("lvqsx2-screenshots-home");
    home.getChildFile (".config").createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName().toRawUTF8(), 1);

    auto failures = 0;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        ensureWindowManagerAtoms();

        const juce::File folder (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                          : juce::File (LVQSX2_SCREENSHOT_OUTPUT_DIR));

        if (! folder.createDirectory())
        {
            std::cerr << "cannot create " << folder.getFullPathName() << "\n";
            failures = 1;
        }
        else
        {
            // An optional second argument renders only the views whose names start with it.
            const juce::String only (argc > 2 ? argv[2] : "");

            for (const auto& view : getScreenshotViews())
            {
                if (! view.name.startsWith (only))
                    continue;

                for (const auto scale : { 1, 2 })
                {
                    // Each view starts from fresh settings: what a view stores
                    // as its editor closes (its own track colours, say) must
                    // not show in the views after it.
                    home.getChildFile (".config").deleteRecursively();
                    home.getChildFile (".config").createDirectory();

                    const auto file = folder.getChildFile (view.name + "@" + juce::String (scale) + "x.png");

                    if (PngFile::write (renderView (view, scale), file))
                    {
                        std::cout << file.getFullPathName() << "\n";
                    }
                    else
                    {
                        std::cerr << "cannot write " << file.getFullPathName() << "\n";
                        ++failures;
                    }
                }
            }
        }
    }

    home.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
