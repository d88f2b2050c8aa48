/*
 * Drives the editor's main menu by command id and checks what reaches the processor, the settings,
 * the window and the panels. Menus are compared as one line of text, built by expectedMenu() for
 * the wanted state and by describeMenu() from the real menu. Some effects arrive later, through
 * messages, a timer or a retry for the state lock, so the tests pump messages before they check a
 * result or conclude that nothing happened.
 */
#include "lookandfeel/HeadlessDisplay.h"
#include "model/Qsx2GlobalData.h"
#include "support/FakeFileManager.h"
#include "support/HeldStateLock.h"
#include "support/PopupMenuText.h"
#include "support/PresetEditorFixture.h"
#include "support/Settled.h"

#include <map>

namespace
{
// Builds the text that describeMenu() has to match. An upright bar marks a separator, square
// brackets a submenu, the number after a colon the item id, a star a ticked item and a minus a
// disabled one.
juce::String expectedMenu (bool ticked, bool linksEnabled)
{
    juce::StringArray sizes;

    // The sizes go up in steps of 10%: i = 0 is 50% with id 100000019, and i = 15 is 200% with id
    // 100000034.
    for (int i = 0; i < 16; ++i)
        sizes.add (juce::String (50 + 10 * i) + "%:" + juce::String (100000019 + i));

    const juce::String link = linksEnabled ? "" : "-";

    return "Initialize All Param Values:100000003 | Set Preset Folder Location:100000006 Open Preset Folder:100000007 | "
           "Resize[" + sizes.joinIntoString (" ") + "] | Reset Window Size:100000014 | Change Track Colors:100000047 | "
           "Advanced settings[Euclid: Cancel note trigger if the same note is playing:100000048" + (ticked ? "*" : "") + "] | "
           "Visit Lumivane:100000008" + link + " Go to Manual Page:100000009" + link + " Bug Report:100000010" + link
           + " | About:100000013";
}
} // namespace

// Gives the tests an editor at a fixed place and size, with the preset location set to the
// fixture's folder. Call open() before menuShownByTheMenuButton(), which goes through the editor.
class MainMenuCommands : public PresetEditorFixture
{
protected:
    Lvqsx2AudioProcessorEditor& open()
    {
        auto& e = openEditor();
        e.setBounds (40, 30, 1260, 785);
        processor->presetLocationValue = presets().getFullPathName();
        return e;
    }

    float param (int index)                  { return processor->getParamValue (index); }
    void setParam (int index, float value)   { processor->setParamValue (index, value); }
    juce::String presetName()                { return processor->presetNameValue.toString(); }

    /** A value of the parameter's range other than its default. */
    float otherThanDefault (int index)
    {
        const auto& c = processor->catalogue;
        // Takes the end of the range, or its start when the default is the end: a range of 0 to 1
        // with default 1 gives 0. This differs from the default as long as the range is more than
        // a single point.
        return c.getDefault (index) != c.getRangeEnd (index) ? c.getRangeEnd (index) : c.getRangeStart (index);
    }

    juce::String menuShownByTheMenuButton()
    {
        juce::String shown;
        // The hook writes into a local string by reference, so it is cleared before the function
        // returns; a later menu would otherwise write to a string that is gone. If the hook is not
        // called, the result stays empty.
        editor->onMainMenuShown = [&shown] (const juce::PopupMenu& menu) { shown = describeMenu (menu); };
        mainPanel().getPresetBar().getMenuButton().onClick();
        editor->onMainMenuShown = nullptr;
        return shown;
    }
};

TEST_F (MainMenuCommands, TheMenuHoldsItsItemsSeparatorsAndSubMenusAndTheLinksOnlyWithAddresses)
{
    auto& e = open();
    EXPECT_EQ (describeMenu (e.buildMainMenu (false)), expectedMenu (false, false));

    for (int i = 0; i < LvMainMenuHandler::numLinks; ++i)
        e.setLinkAddress (i, "https://example.org/page" + juce::String (i));

    EXPECT_EQ (describeMenu (e.buildMainMenu (true)), expectedMenu (true, true));
}

TEST_F (MainMenuCommands, TheCancelTriggerOptionReachesTheEngineTicksTheNextMenuAndWaitsForASave)
{
    auto& e = open();
    const auto stored = readSetting ("qsx2trigcancleflag");
    EXPECT_EQ (menuShownByTheMenuButton(), expectedMenu (false, false));

    // The option lands in two places, the processor's own flag and the atomic in globalData, and
    // both must have it when the call returns. The stored setting keeps its value until
    // saveSettings(), and sending the command again switches the option off.
    e.handleMenuCommand (LvMainMenuHandler::triggerCancelId);
    EXPECT_TRUE (processor->trigCancel);
    EXPECT_TRUE (processor->globalData.trigCancel.load());
    EXPECT_EQ (menuShownByTheMenuButton(), expectedMenu (true, false));
    EXPECT_EQ (readSetting ("qsx2trigcancleflag"), stored) << "no save of its own";

    processor->saveSettings();
    EXPECT_EQ (readSetting ("qsx2trigcancleflag").getIntValue(), 1);

    e.handleMenuCommand (LvMainMenuHandler::triggerCancelId);
    EXPECT_FALSE (processor->globalData.trigCancel.load());
}

TEST_F (MainMenuCommands, TheMenuButtonOpensTheMenuAtItselfAndTheEditorClosesIt)
{
    // No hook is set here, so a real popup window opens, which needs a display.
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& e = open();
    mainPanel().getPresetBar().getMenuButton().onClick();
    EXPECT_EQ (e.getPopupKeeper().getNumOpen(), 1);

    closeEditor();
    EXPECT_TRUE (MessagePump::until ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
}

TEST_F (MainMenuCommands, InitialiseResetsAllButTheKeptParametersAndForgetsThePreset)
{
    auto& e = open();
    constexpr int kept = 6;      // track 1's note
    constexpr int outside = 890; // beyond the initialised ranges
    constexpr int reset = 1;     // swing
    const auto resetDefault = processor->catalogue.getDefault (reset);

    std::map<int, float> before;

    for (const auto index : { kept, outside, reset })
    {
        before[index] = otherThanDefault (index);
        setParam (index, before[index]);
    }

    e.saveToChosenFile (presets().getChildFile ("song"));
    // Loading the saved file makes it the current preset. Initialise must forget it, or Save would
    // still have a target and no need of the chooser that the last check expects.
    e.loadPreset (presets().getChildFile ("song.zip").getFullPathName());
    processor->presetInfo.setProperty ("preset_author", "someone", nullptr);
    ASSERT_TRUE (processor->currentPresetFile.isNotEmpty());
    markEuclidView();

    e.handleMenuCommand (LvMainMenuHandler::initialiseId);

    EXPECT_EQ (param (kept), before[kept]);
    EXPECT_EQ (param (outside), before[outside]);
    EXPECT_EQ (param (reset), resetDefault);
    EXPECT_EQ (presetName(), "init*");
    EXPECT_EQ (processor->presetInfo["preset_author"].toString(), "");
    EXPECT_EQ ((int) processor->presetInfo["preset_cate"], 100000);
    EXPECT_EQ ((int) processor->presetInfo["preset_rating"], 400003);
    EXPECT_TRUE (processor->currentPresetFile.isEmpty());

    auto& bar = mainPanel().getPresetBar();
    EXPECT_TRUE (MessagePump::until ([&] { return bar.getPresetButton().getButtonText() == "init*"; }));
    EXPECT_TRUE (MessagePump::until ([&] { return euclidViewRefreshed(); }));

    e.handleMenuCommand (LvMainMenuHandler::saveId);
    EXPECT_NE (e.getPresetChooser(), nullptr) << "Save asks for a file after an initialise";
}

TEST_F (MainMenuCommands, InitialiseWaitsForAHostThreadThatHoldsTheStateLockThenKeepsItsOrder)
{
    auto& e = open();
    constexpr int reset = 1;
    const auto resetDefault = processor->catalogue.getDefault (reset);
    setParam (reset, otherThanDefault (reset));
    // The change marks the preset modified 300 ms later: let that land before
    // the name is set, or a slow run sees it mark the new name.
    ASSERT_TRUE (MessagePump::until ([&] { return presetName().endsWithChar ('*'); }));
    processor->setPresetName ("song");

    // Each step notes what it found of the steps before it.
    juce::StringArray order;
    struct InfoWatch : juce::ValueTree::Listener
    {
        std::function<void()> onChange;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override
        {
            if (id.toString() == "preset_cate")
                onChange();
        }
    } infoWatch;

    infoWatch.onChange = [&]
    { order.add (juce::String ("info reset, swing ") + (param (reset) == resetDefault ? "reset" : "kept")); };
    // A ValueTree reports a property only when its value changes, so preset_cate is first moved
    // off the 100000 that initialise writes. Doing this before addListener() keeps the change out
    // of the recorded order.
    processor->presetInfo.setProperty ("preset_cate", 1, nullptr);
    processor->presetInfo.addListener (&infoWatch);
    // The Euclidean view's reload names the custom scale unit's preset
    // afresh, through the unit's hidden name label.
    struct NameWatch : juce::Label::Listener
    {
        std::function<void()> onChange;
        void labelTextChanged (juce::Label*) override   { onChange(); }
    } nameWatch;

    juce::Label* nameLabel = nullptr;

    for (auto* child : mainPanel().getEuclidPanel().getScalePanel().getTypePanel().getCustomPanel().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->onTextChange != nullptr)
            nameLabel = label;

    ASSERT_NE (nameLabel, nullptr);
    // The label gets a text that the reload will replace, since a juce::Label calls its listeners
    // only when its text really changes.
    nameLabel->setText (euclidViewMark, juce::dontSendNotification);
    nameWatch.onChange = [&] { order.add ("refresh, name " + presetName()); };
    nameLabel->addListener (&nameWatch);

    // While the lock is held the command must return without waiting and leave its work to a
    // retry. The checks after stateLockRetried() show that the parameter, the name and the panels
    // are untouched even then; release() lets a later attempt through.
    HeldStateLock host (processor->stateLock);
    e.handleMenuCommand (LvMainMenuHandler::initialiseId);
    MessagePump::drain();
    ASSERT_TRUE (Settled::stateLockRetried());

    EXPECT_EQ (param (reset), otherThanDefault (reset));
    EXPECT_EQ (presetName(), "song");
    EXPECT_TRUE (order.isEmpty());

    host.release();

    EXPECT_TRUE (MessagePump::until ([&] { return order.size() == 2; }));
    // The entries record the state at their moment: swing was already at its default when the info
    // was reset, and the name was already init* when the panel reloaded.
    EXPECT_EQ (order.joinIntoString ("; "), "info reset, swing reset; refresh, name init*");
    // The watchers are locals while the tree and the label outlive this test body, so both are
    // detached here.
    processor->presetInfo.removeListener (&infoWatch);
    nameLabel->removeListener (&nameWatch);
}

TEST_F (MainMenuCommands, ResizeKeepsTheTopLeftAndStoresTheMenusScale)
{
    auto& e = open();

    struct Case
    {
        int id;
        int width, height;
        float scale;
    };

    // Sizes come from the base of 1260 x 785 and not from the size before: after the 0.7 case, 0.5
    // gives a width of 630, half of 1260. Half pixels are dropped, so 785 * 0.5 = 392.5 becomes
    // 392.
    const Case cases[] {
        { 100000021, 882, 549, 0.7f },
        { 100000019, 630, 392, 0.5f },
        { 100000034, 2520, 1570, 2.0f },
        { 100000029, 1890, 1177, 1.5f },
        { LvMainMenuHandler::resetWindowSizeId, 1260, 785, 1.0f },
    };

    for (const auto& c : cases)
    {
        e.handleMenuCommand (c.id);
        EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (40, 30, c.width, c.height)) << c.id;
        EXPECT_EQ (processor->scaleFactor, c.scale) << c.id;
        EXPECT_EQ (readSetting ("window_scalefactor").getFloatValue(), c.scale) << c.id;
    }
}

TEST_F (MainMenuCommands, OpenPresetFolderShowsTheFolderOrSaysItIsMissing)
{
    auto& e = open();
    FakeFileManager fileManager (folder.folder().getChildFile ("bin"));

    // Creating and then deleting the folder leaves a well-formed absolute path with nothing behind
    // it. The loop also tries an empty location and a relative path, and the three must give the
    // same message.
    const auto deleted = folder.folder().getChildFile ("gone");
    deleted.createDirectory();
    deleted.deleteRecursively();

    for (const auto& location : { juce::String(), deleted.getFullPathName(), juce::String ("relative/presets") })
    {
        e.closeMessageWindow();
        processor->presetLocationValue = location;
        e.handleMenuCommand (LvMainMenuHandler::openPresetFolderId);
        ASSERT_NE (e.getMessageWindow(), nullptr) << location;
        EXPECT_EQ (e.getMessageWindow()->getMessage(), "Preset folder not found") << location;
    }

    e.closeMessageWindow();
    processor->presetLocationValue = presets().getFullPathName();
    e.handleMenuCommand (LvMainMenuHandler::openPresetFolderId);
    EXPECT_EQ (e.getMessageWindow(), nullptr);
    EXPECT_EQ (fileManager.waitForArguments(), juce::StringArray (presets().getFullPathName()));
}

TEST_F (MainMenuCommands, AboutShowsItsTextUntilAClickOrEscape)
{
    auto& e = open();
    e.handleMenuCommand (LvMainMenuHandler::aboutId);

    auto* window = e.getMessageWindow();
    ASSERT_NE (window, nullptr);
    const auto lines = juce::StringArray::fromLines (window->getMessage());
    ASSERT_EQ (lines.size(), 4);
    EXPECT_TRUE (lines[0].contains ("LV-QSX2"));
    EXPECT_EQ (lines[1], " ");
    EXPECT_EQ (lines[2], "VST is a trademark of Steinberg Media Technologies GmbH");
    EXPECT_EQ (lines[3], "Audio Units is a trademark of Apple Inc");
    EXPECT_EQ (window->getDetail(), "");
    EXPECT_EQ (window->getFontFactor(), 0.15f);
    EXPECT_EQ (window->getBounds(), e.getLocalBounds());

    const auto now = juce::Time::getCurrentTime();
    // Hands the window a made-up left click. It closes a little later, so the test pumps messages,
    // while Escape below must close it within the call.
    window->mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), {}, juce::ModifierKeys::leftButtonModifier,
                         juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                         juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                         juce::MouseInputSource::defaultTiltY, window, window, now, {}, now, 1, false });
    EXPECT_TRUE (MessagePump::until ([&] { return e.getMessageWindow() == nullptr; }));

    // Escape, wherever in the panels the keyboard is, closes it too and goes no further.
    e.handleMenuCommand (LvMainMenuHandler::aboutId);
    ASSERT_NE (e.getMessageWindow(), nullptr);
    // keyPressed() answers true when the key is used up: the letter is passed on and leaves the
    // window open, Escape is taken and closes it.
    EXPECT_FALSE (e.keyPressed (juce::KeyPress ('a'), &mainPanel()));
    EXPECT_NE (e.getMessageWindow(), nullptr);
    EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), &mainPanel()));
    EXPECT_EQ (e.getMessageWindow(), nullptr);
}

TEST_F (MainMenuCommands, WebPagesOpenTheirLinkAndNothingWithoutAnAddress)
{
    auto& e = open();
    juce::StringArray opened;
    e.linkOpener = [&opened] (const juce::URL& url) { opened.add (url.toString (true)); };

    e.handleMenuCommand (100000008);
    MessagePump::drain();
    EXPECT_TRUE (opened.isEmpty()) << "no address by default";

    for (int i = 0; i < LvMainMenuHandler::numLinks; ++i)
        e.setLinkAddress (i, "https://example.org/page" + juce::String (i + 1));

    // Sent out of order to show which address an id leads to: 100000008, 100000009 and 100000010
    // stand for links 0, 1 and 2, so the first one sent opens page3. The pages must open in the
    // order of the commands.
    for (const auto id : { 100000010, 100000008, 100000009 })
        e.handleMenuCommand (id);

    EXPECT_TRUE (MessagePump::until ([&] { return opened.size() == 3; }));
    EXPECT_EQ (opened.joinIntoString (" "),
               "https://example.org/page3 https://example.org/page1 https://example.org/page2");
}

TEST_F (MainMenuCommands, OtherIdsLoadABrowserItemOrDoNothing)
{
    auto& e = open();
    markEuclidView();

    // 0 is also what a JUCE popup menu returns when it is dismissed without a choice.
    e.handleMenuCommand (0);
    EXPECT_EQ (processor->currentPresetFile, juce::String());
    EXPECT_TRUE (MessagePump::until ([&] { return euclidViewRefreshed(); }))
        << "id 0 loads nothing but refreshes the main panel";

    markEuclidView();
    e.handleMenuCommand (-5);

    // The refresh would come from the editor's timer, as id 0's did.
    MessagePump::drain();
    // Once the refresh timer has stopped, a refresh it was to bring would have happened, so the
    // check that follows is not made too early.
    ASSERT_TRUE (MessagePump::until ([&] { return ! e.isTimerRunning (Lvqsx2AudioProcessorEditor::stateLoadRefreshTimer); }));
    EXPECT_FALSE (euclidViewRefreshed());
    EXPECT_EQ (e.getMessageWindow(), nullptr);

    e.handleMenuCommand (LvMainMenuHandler::trackColoursId);
    EXPECT_TRUE (e.getTrackColourWindow().isVisible());
    EXPECT_EQ (e.getTrackColourWindow().getParentComponent(), &e);
}
