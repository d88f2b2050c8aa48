/*
 * Renders every gallery page to PNG files without showing a window. It picks and creates the
 * output folder, installs the shared base as the default look, then builds one sheet at a time and
 * snapshots it at scale 1 and 2. An image that cannot be written is counted and the rest still
 * run, and the exit code is 1 after any failure.
 */
#include "GalleryPages.h"
#include "common/PngFile.h"

#include "lookandfeel/LvCLAF_Base.h"
#include "lookandfeel/LvLookColours.h"

#include <iostream>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    const juce::File folder (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                      : juce::File (LVQSX2_GALLERY_OUTPUT_DIR));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    auto failures = 0;

    {
        // As while an editor is open: the shared base is the default look and
        // carries the editor's popup colours.
        juce::SharedResourcePointer<LvCLAF_Base> base;
        LvCLAF_Base::installAsDefault (*base);
        LvLookColours::applyEditorPopupMenuColours (*base);

        for (const auto& page : getGalleryPages())
        {
            auto sheet = page.build();

            for (const auto scale : { 1, 2 })
            {
                const auto file = folder.getChildFile (page.name + "@" + juce::String (scale) + "x.png");
                const auto image = sheet->createComponentSnapshot (sheet->getLocalBounds(), true, (float) scale);

                if (PngFile::write (image, file))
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

        // Null brings back the framework's own default look. This comes before base leaves scope,
        // so the default never refers to a look that goes away with it.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }

    return failures == 0 ? 0 : 1;
}
