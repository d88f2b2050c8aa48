/*
 * Draws two pictures: the overwrite question in a window by itself, and a unit inside a live
 * editor with its preset menu open. For the menu, a throwaway preset folder is written to disk and
 * the editor's scale folder setting points at it while the menu is built. The setting goes back
 * before the set-up function ends, and the folder is deleted once the image has been returned.
 */
#include "ScreenshotViews.h"

#include "editor/LvOverWritePresetWndw.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "editor/widgets/LvMidiFxPanelBase.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
/** A unit that shows the base's own children: name label, power and menu. */
class DemoUnit : public LvMidiFxPanelBase
{
public:
    DemoUnit()
    {
        // The same extension makeDemoFolder gives its files; change both together.
        presetExtension = ".scaletype1";
        presetLabel.setText ("Dorian", juce::dontSendNotification);
        presetLabel.setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));

        for (auto* b : std::initializer_list<juce::TextButton*> { &powerButton, &menuButton })
        {
            b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff303030));
            b->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff00a1e9));
            b->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffdddddd));
        }

        powerButton.setToggleState (true, juce::dontSendNotification);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff202020));
        g.setColour (juce::Colour (0xff505050));
        g.drawRect (getLocalBounds());
    }

    void resized() override
    {
        // At the 260 × 120 given below, the inset leaves 248 × 108. The 24 pixel top row gives 60
        // to each button, and the label keeps 128 less 4 on either side, so 120.
        auto area = getLocalBounds().reduced (6);
        auto top = area.removeFromTop (24);
        powerButton.setBounds (top.removeFromLeft (60));
        menuButton.setBounds (top.removeFromRight (60));
        presetLabel.setBounds (top.reduced (4, 0));
    }
};

/** Presets in a folder and two sub-folders, one nested, for the menu. */
juce::File makeDemoFolder()
{
    // An unused name is picked, so a folder left by an earlier run is neither mixed in nor removed
    // by the recursive delete later.
    auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getNonexistentChildFile ("lvqsx2-unit-presets", {}, false);

    for (const auto* name : { "Dorian", "Lydian", "Major", "Minor", "Jazz/Altered", "Jazz/Bebop",
                              "Jazz/Modern/Whole Tone", "World/Hijaz", "World/Pelog" })
    {
        // Slashes in a name become sub-folders; create() makes the missing parent folders, so none
        // has to be made first.
        const auto file = root.getChildFile (juce::String (name) + ".scaletype1");
        file.create();
        juce::XmlElement ("Preset").writeTo (file);
    }

    return root;
}
} // namespace

namespace ScreenshotRender
{
juce::Image renderUnitOverwriteWindow (int scale)
{
    LvOverWritePresetWndw window (nullptr, "Overwrite existing file?", juce::Colour (0xffd35c37),
                                  juce::Colour (0xffdddddd), juce::Colour (0xff8c3d24), juce::Colour (0xffdd8165),
                                  juce::Colour (0xffdddddd), juce::Colour (0xffdddddd));
    return renderComponent (window, { 300, 60 }, scale);
}

juce::Image renderUnitPresetMenu (int scale)
{
    const auto presets = makeDemoFolder();

    // Outlives the editor, which only borrows it as a child.
    auto unit = std::make_unique<DemoUnit>();

    auto image = renderEditor (scale, [&presets, &unit] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto& settings = editor.getContext().settings;
        const auto savedFolder = settings.scalePresetFolder;
        settings.scalePresetFolder = presets.getFullPathName();

        editor.getMainPanel().addAndMakeVisible (*unit);
        unit->setBounds (520, 300, 260, 120);
        unit->currentPresetName = "Dorian";

        juce::PopupMenu menu;
        // Has to run while the setting still names the demo folder, hence the restore at the end.
        unit->createPresetMenu (menu, false, false);

        // Drawn inside the editor rather than on the desktop, where the
        // snapshot would not see it.
        editor.getPopupKeeper().showMenuAsync (menu,
                                               LvMidiFxPanelBase::getPresetMenuOptions (editor.getWidth(), unit->menuButton)
                                                   .withParentComponent (&editor)
                                                   .withTargetScreenArea (unit->menuButton.getScreenBounds()),
                                               [] (int) {});

        // The closing editor saves the settings: nothing of this view goes there.
        settings.scalePresetFolder = savedFolder;
    });

    // renderEditor has destroyed its editor by now, so the files outlast the editor that was
    // pointed at them.
    presets.deleteRecursively();
    return image;
}
} // namespace ScreenshotRender
