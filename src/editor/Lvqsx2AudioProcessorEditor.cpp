#include "editor/Lvqsx2AudioProcessorEditor.h"

#include "editor/LvHostKeyboardFocus.h"
#include "editor/LvMenuScale.h"
#include "editor/LvPixelCache.h"
#include "editor/LvOverWritePresetWndw2.h"
#include "lookandfeel/LvLookColours.h"
#include "plugin/EditorHostResize.h"
#include "plugin/LvPresetFolders.h"
#include "plugin/PluginProcessor.h"

#include <utility>

namespace
{
    constexpr float minimumScale = 0.4f;
    constexpr int maximumScale = 8;

}

//==============================================================================
Lvqsx2AudioProcessorEditor::DefaultLook::DefaultLook() = default;

Lvqsx2AudioProcessorEditor::DefaultLook::~DefaultLook()
{
    // The last editor to go gives the process its framework look back before
    // the shared base is deleted; an editor still open keeps it.
    if (look.getReferenceCount() == 1 && &juce::LookAndFeel::getDefaultLookAndFeel() == &look.getObject())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

//==============================================================================
Lvqsx2AudioProcessorEditor::Lvqsx2AudioProcessorEditor (Lvqsx2AudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (&p),
      context (p),
      background (palette->getColour (0)),
      mainPanel (context),
      trackColourWindow ("Track Color Editor", juce::Colour (0xff000000))
{
    lfoRefreshValue = &context.lfoRefreshValue;
    modHoverValue = &context.modHoverValue;

    // The editor paints the backdrop's colour itself (see paint); the
    // component stays as the bottom child, hidden.
    addChildComponent (background);
    background.toBack();

    LvCLAF_Base::installAsDefault (*defaultLook.look);
    LvLookColours::applyEditorPopupMenuColours (*defaultLook.look);

    trackColourWindow.setComponentID ("midimapwndw");
    trackColourWindow.setContentNonOwned (&trackColourPanel, false);
    trackColourWindow.setDropShadowEnabled (true);
    trackColourWindow.setDraggable (true);
    trackColourWindow.setUsingNativeTitleBar (false);
    trackColourWindow.setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, true);
    trackColourWindow.setWantsKeyboardFocus (false);

    addAndMakeVisible (mainPanel);

    // Most paints of the window (a host's own repaints, a menu or window
    // closing over it, the first paint after a load) find the panels as they
    // were: they are copied from the window-pixel picture of the main panel,
    // and only what the panels repaint is painted again. The picture is kept
    // on the backdrop this editor paints beneath the panel.
    mainPanelPicture = &LvPixelCache::attachTo (mainPanel, palette->getColour (0));

    const auto scale = juce::jmax (minimumScale, context.settings.scaleFactor);
    setSize ((int) ((float) baseWidth * scale), (int) ((float) baseHeight * scale));

    startTimer (windowSetupTimer, 10);

    mainPanel.colourTag = 0;
    mainPanel.updateTrackColours();

    setOpaque (false);

    // The editor's keys (Tab) are heard wherever its window gets them, and no
    // click on a control keeps the keyboard from the host.
    LvHostKeyboardFocus::attach (*this, mainPanel, [this] (const juce::KeyPress& key) { return keyPressed (key, &mainPanel); });
}

Lvqsx2AudioProcessorEditor::~Lvqsx2AudioProcessorEditor()
{
    // Pop-ups first: they show panels' content and call back into them.
    popupKeeper.closeAll();

    for (int id = 0; id <= lastTimerId; ++id)
        stopTimer (id);

    auto& settings = context.settings;

    if (settings.resizeRightCorner)
    {
        const auto width = getWidth();

        if (width != settings.windowSize.x)
            settings.setWindowSize (width, getHeight());

        const auto scale = (float) juce::jmax (width, 1) / (float) baseWidth;

        if (scale != settings.scaleFactor)
            settings.setScaleFactor (scale);

        settings.saveSettings();
    }

    presetChooser.reset();
}

//==============================================================================
float Lvqsx2AudioProcessorEditor::getScaleFactor() const noexcept
{
    return (float) juce::jmax (getWidth(), 50) / (float) baseWidth;
}

void Lvqsx2AudioProcessorEditor::paint (juce::Graphics& g)
{
    // The mode pages fill all of their area in their page colour, so the
    // backdrop is not filled beneath them: only the pixels they cover whole
    // are left out, so at a fractional scale their edges still blend over
    // the backdrop as before. Painting the backdrop here rather than in its
    // own component lets the pages clip it; a scaled child never clips its
    // parent's paint.
    auto& pages = mainPanel.getModePanels();

    if (mainPanel.isVisible() && pages.isVisible()
        && pages.getTabBackgroundColour (pages.getCurrentTabIndex()).isOpaque())
    {
        const auto area = getLocalArea (&pages, pages.getLocalBounds().toFloat());
        const auto covered = juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (area.getX()), (int) std::ceil (area.getY()),
                                                                     (int) std::floor (area.getRight()),
                                                                     (int) std::floor (area.getBottom()));

        if (! covered.isEmpty())
            g.excludeClipRegion (covered);
    }

    g.fillAll (palette->getColour (0));
}

void Lvqsx2AudioProcessorEditor::resized()
{
    const auto scale = getScaleFactor();

    if (scale != context.settings.scaleFactor)
        context.settings.setScaleFactor (scale);

    const auto transform = juce::AffineTransform::scale (scale);

    // Painting every panel anew costs several frames at each step of a drag
    // of the window's corner: the steps in between show the picture of the
    // step before resampled, and the panels are painted once the steps stop.
    const auto stepOfDrag = resizeSettleDeadline.isAhead();
    resizeSettleDeadline.start (*this, resizeSettleTimer, resizeSettleMs);

    if (mainPanelPicture != nullptr)
        mainPanelPicture->setResizing (stepOfDrag);

    background.setBounds (0, 0, baseWidth, baseHeight);
    background.setTransform (transform);

    mainPanel.setBounds (0, 0, baseWidth, baseHeight);
    mainPanel.setTransform (transform);

    // The circle display draws its picture for the scale and the pixel
    // position it is shown at. Its own tick would render it anew only after
    // the paint that follows this step, which would resample the old one.
    if (stepOfDrag)
        circleDisplayBehind = true;
    else
        renderCircleDisplayAtScale();

    // The note map window lives in the editor's own pixels, not in the scaled base layout.
    mainPanel.getMidiMapPanel().placeMapWindow();

    layOutTrackColourWindow (transform);

    if (messageWindow != nullptr)
        messageWindow->setBounds (getLocalBounds());
}

void Lvqsx2AudioProcessorEditor::layOutTrackColourWindow (const juce::AffineTransform& transform)
{
    const auto w = (int) ((float) baseWidth * 0.6f);
    const auto h = (int) ((float) baseHeight * 0.23f);
    const auto x = baseWidth / 2 - w / 2;
    const auto y = (int) ((float) baseHeight * 0.15f) - h / 2;

    trackColourWindow.setBounds (x, y, w, h);
    trackColourWindow.setTitleBarHeight (juce::jlimit (12, 100, (int) ((float) h * 0.15f)));
    trackColourWindow.resized();
    trackColourWindow.repaint (0, 0, w, trackColourWindow.getTitleBarHeight());
    trackColourWindow.setTransform (transform);
}

void Lvqsx2AudioProcessorEditor::renderCircleDisplayAtScale()
{
    if (auto& euclid = mainPanel.getEuclidPanel(); euclid.isVisible())
        euclid.getUpperPanel().getCircleDisplay().resized();
}

void Lvqsx2AudioProcessorEditor::finishResizeSteps()
{
    if (mainPanelPicture == nullptr)
        return;

    mainPanelPicture->setResizing (false);

    if (std::exchange (circleDisplayBehind, false))
        renderCircleDisplayAtScale();

    if (mainPanelPicture->isShowingPreview())
        mainPanel.repaint();
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::timerCallback (int timerID)
{
    stopTimer (timerID);

    switch (timerID)
    {
        case initialiseRefreshTimer:
            mainPanel.refreshAfterInitialise();
            break;

        case gridResetTimer:
            processor->resetGridTreesLocked();
            break;

        case stateLoadRefreshTimer:
            mainPanel.refreshAfterStateLoad();
            break;

        case windowSetupTimer:
            setUpWindowResizing();
            break;

        case commandTimer:
            if (commandDeadline.reached (*this, commandTimer))
                forwardPendingCommands();
            break;

        case resizeSettleTimer:
            if (resizeSettleDeadline.reached (*this, resizeSettleTimer))
                finishResizeSteps();
            break;

        case trackColourTimer:
            if (trackColourDeadline.reached (*this, trackColourTimer))
            {
                mainPanel.colourTag = 0;
                mainPanel.updateTrackColours();
            }
            break;

        default:
            break;
    }
}

void Lvqsx2AudioProcessorEditor::setUpWindowResizing()
{
    // Setting limits also lets the host resize; FL Studio must not, so the
    // resizable flag comes last. The corner resizer works in every host.
    setResizeLimits ((int) ((float) baseWidthValue * minimumScale), (int) ((float) baseHeightValue * minimumScale),
                     baseWidthValue * maximumScale, baseHeightValue * maximumScale);

    aspectRatio = (float) baseWidthValue / (float) juce::jmax (baseHeightValue, 100);

    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio (aspectRatio);

    setResizable (lvqsx2HostMayResizeEditor(), true);
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::handleCommandMessage (int commandId)
{
    switch (commandId)
    {
        case 1000:
            mainPanel.showStoredTrack (processor->storedTrackSelect.load());
            break;

        case 5000:
            mainPanel.selectStoredMidiPort();
            mainPanel.refreshChannelLock();
            break;

        case 6000:
            mainPanel.updateScaleKeyboardDisplay();
            mainPanel.startCircleDisplayViewTimer (100);
            mainPanel.refreshAfterStateLoad();
            break;

        default:
            // 30 ms after the last command, like a restarted timer would.
            pendingCommandIds.push_back (commandId);
            commandDeadline.start (*this, commandTimer, commandDelayMs);
            break;
    }
}

void Lvqsx2AudioProcessorEditor::forwardPendingCommands()
{
    const auto commands = std::move (pendingCommandIds);
    pendingCommandIds.clear();

    for (const auto id : commands)
        mainPanel.postCommandMessage (id);
}

bool Lvqsx2AudioProcessorEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto isTab = key.getKeyCode() == juce::KeyPress::tabKey
                    || juce::CharacterFunctions::toLowerCase (key.getTextCharacter()) == (juce::juce_wchar) '\t';

    if (isTab && ! key.getModifiers().isAnyModifierKeyDown())
        mainPanel.handleTabKey();

    // The message (the About box too) sits beside the panels, which keep the keyboard.
    if (messageWindow != nullptr && key == juce::KeyPress (juce::KeyPress::escapeKey))
    {
        closeMessageWindow();
        return true;
    }

    // Otherwise never consumed: the panels still see the key.
    return false;
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::undoOrRedo (bool redo)
{
    auto& undoManager = context.undoManager;

    if (redo)
    {
        if (undoManager.canRedo())
            undoManager.redo();
    }
    else if (undoManager.canUndo())
    {
        undoManager.undo();
    }
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::showMessageWindow (const juce::String& message, const juce::String& detail,
                                                    float fontFactor)
{
    closeMessageWindow();

    messageWindow = std::make_unique<LvMessageWindow> (message, detail, fontFactor,
                                                       juce::Colour (0xff505050), juce::Colour (0xffdddddd));
    addAndMakeVisible (*messageWindow);
    messageWindow->toFront (false);
    messageWindow->setBounds (getLocalBounds());
}

void Lvqsx2AudioProcessorEditor::showPresetFolderNotFound()
{
    showMessageWindow ("Preset folder not found", {}, 0.21f);
}

void Lvqsx2AudioProcessorEditor::showFolderPermissionDenied()
{
    showMessageWindow ("Folder permission denied.", "Please check the folder permissions.", 0.21f);
}

void Lvqsx2AudioProcessorEditor::closeMessageWindow()
{
    if (messageWindow == nullptr)
        return;

    removeChildComponent (messageWindow.get());
    messageWindow->setVisible (false);
    messageWindow->setEnabled (false);
    messageWindow->toBack();
    messageWindow.reset();
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::showTrackColourWindow()
{
    trackColourWindow.setName ({});
    trackColourWindow.setAlwaysOnTop (true);
    trackColourPanel.setColours (context.settings.trackColours);
    trackColourWindow.setVisible (true);
    addChildComponent (trackColourWindow);
}

void Lvqsx2AudioProcessorEditor::closeTrackColourWindow()
{
    removeChildComponent (&trackColourWindow);
}

void Lvqsx2AudioProcessorEditor::setTrackColour (int trackIndex, juce::Colour colour)
{
    if (trackIndex < 0 || trackIndex >= PluginSettingState::numTracks)
        return;

    auto& settings = context.settings;
    settings.trackColours[trackIndex] = colour.getARGB();
    settings.saveSettings();

    trackColourDeadline.start (*this, trackColourTimer, trackColourDelayMs);
}

void Lvqsx2AudioProcessorEditor::closeMidiMapWindow()
{
    auto* window = mainPanel.getNoteMapWindow();

    if (window == nullptr || findChildWithID ("midimapwndw") == nullptr)
        return;

    if (getIndexOfChildComponent (window) >= 0)
        removeChildComponent (window);
}

bool Lvqsx2AudioProcessorEditor::isModSourceBipolar (int source) const
{
    return processor->isModSourceBipolar (source);
}

void Lvqsx2AudioProcessorEditor::setModSourceHover (const juce::String& sourceName)
{
    *modHoverValue = sourceName.isNotEmpty() ? sourceName : juce::String ("off");
}

void Lvqsx2AudioProcessorEditor::startMidiLearn (const juce::String& id)
{
    processor->startMidiLearn (id);
}

void Lvqsx2AudioProcessorEditor::removeMidiAssignment (const juce::String& id)
{
    processor->midiUnlearn (id);
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty() || ! juce::File::isAbsolutePath (files[0]))
        return;

    // Only the first file, and only with exactly this extension.
    if (juce::File (files[0]).getFileExtension() == zipExtension)
        loadPreset (files[0]);
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::savePreset (int mode)
{
    const auto current = context.settings.currentPresetFile;

    if (mode != 0 || ! juce::File::isAbsolutePath (current))
        openSaveAsChooser();
    else
        saveOverPreset (current, false);
}

void Lvqsx2AudioProcessorEditor::openSaveAsChooser()
{
    const auto& settings = context.settings;
    const auto& current = settings.currentPresetFolder;

    // The dialog opens inside the folder with no name typed: given a folder
    // that is missing, it would open in the parent offering the folder's name.
    auto start = juce::File::isAbsolutePath (current) ? juce::File (current) : juce::File();

    if (! start.isDirectory())
        start = LvPresetFolders::prepare (settings.presetLocationValue.toString(), LvPresetFolders::getDefaultMainFolder());

    if (start == juce::File())
    {
        showPresetFolderNotFound();
        return;
    }

    presetChooser = std::make_unique<juce::FileChooser> ("Save preset as...", start, juce::String(), false, false, this);

    presetChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                [editor = juce::Component::SafePointer<Lvqsx2AudioProcessorEditor> (this)] (const juce::FileChooser& chooser)
                                {
                                    if (editor != nullptr)
                                        editor->saveToChosenFile (chooser);
                                });
}

void Lvqsx2AudioProcessorEditor::saveToChosenFile (const juce::FileChooser& chooser)
{
    saveToChosenFile (chooser.getResult());
}

void Lvqsx2AudioProcessorEditor::saveToChosenFile (const juce::File& chosen)
{
    auto path = chosen == juce::File() ? juce::String() : chosen.getFullPathName();

    if (path.endsWith (zipExtension))
        path = path.dropLastCharacters (zipExtension.length());

    if (! juce::File::isAbsolutePath (path))
        return;

    juce::File entry (path);

    if (! entry.getParentDirectory().hasWriteAccess())
    {
        showFolderPermissionDenied();
        return;
    }

    if (! entry.getFileExtension().equalsIgnoreCase (nativeExtension))
        entry = juce::File (path + nativeExtension);

    // The archive is the preset itself: replacing it needs the same question
    // as a stray entry file of that name.
    const auto archive = entry.withFileExtension (zipExtension);

    if (archive.existsAsFile())
    {
        askBeforeOverwriting (archive);
        return;
    }

    if (entry.existsAsFile())
    {
        askBeforeOverwriting (entry);
        return;
    }

    entry.getParentDirectory().createDirectory();

    writePreset (entry, archive, [&settings = context.settings,
                                  folder = entry.getParentDirectory().getFullPathName(),
                                  archivePath = archive.getFullPathName()]
    {
        settings.setCurrentPresetFolder (folder);
        settings.setCurrentPresetFile (archivePath);
    });
}

void Lvqsx2AudioProcessorEditor::askBeforeOverwriting (const juce::File& existing)
{
    pendingPresetPath = existing.getFullPathName();

    auto question = std::make_unique<LvOverWritePresetWndw2> (this, existing.getFileName(),
                                                              juce::Colour (0xff303030), juce::Colour (0xffdddddd),
                                                              juce::Colour (0xff303030), juce::Colour (0xffdddddd),
                                                              juce::Colour (0xffdddddd), juce::Colour (0xff303030));
    const auto width = (float) getWidth();
    question->setSize ((int) (width * 0.25f), (int) (width * 0.09f));

    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (question), getSaveAsButtonTarget(), this);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff303030));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffaaaaaa));
}

juce::Rectangle<int> Lvqsx2AudioProcessorEditor::getSaveAsButtonTarget()
{
    // The area is in the base layout: the main panel's transform scales it.
    return getLocalArea (&mainPanel, mainPanel.getSaveAsButtonArea());
}

void Lvqsx2AudioProcessorEditor::handleOverwriteChoice (int choice)
{
    if (choice == 0)
    {
        if (juce::File::isAbsolutePath (pendingPresetPath))
            saveOverPreset (pendingPresetPath, true);
        else
            savePreset (0);
    }
    else if (choice == 1)
    {
        savePreset (1);
    }
}

void Lvqsx2AudioProcessorEditor::saveOverPreset (const juce::String& path, bool becomesCurrent)
{
    const juce::File file (path);
    const auto entry = file.withFileExtension (nativeExtension);

    if (! entry.getParentDirectory().hasWriteAccess())
    {
        showFolderPermissionDenied();
        return;
    }

    std::function<void()> onSaved;

    if (becomesCurrent)
        onSaved = [&settings = context.settings, path] { settings.setCurrentPresetFile (path); };

    writePreset (entry, file.withFileExtension (zipExtension), std::move (onSaved));
}

void Lvqsx2AudioProcessorEditor::writePreset (const juce::File& entry, const juce::File& archive,
                                              std::function<void()> onSaved)
{
    // The state is read under stateLock, which the message thread never waits for.
    context.paramBase.runUnderStateLock ([&p = *processor, entry, archive, writer = presetFileWriter,
                                          onSaved = std::move (onSaved),
                                          editor = juce::Component::SafePointer<Lvqsx2AudioProcessorEditor> (this)]
    {
        // The saved state carries the name it is saved under.
        const auto previousName = p.presetNameValue.toString();
        p.setPresetName (entry.getFileNameWithoutExtension());

        if (LvPresetFile::write (p.getStateAsText(), entry, archive, writer))
        {
            if (onSaved != nullptr)
                onSaved();

            return;
        }

        p.setPresetName (previousName);

        if (editor != nullptr)
            editor->showPresetNotSaved();
    });
}

void Lvqsx2AudioProcessorEditor::showPresetNotSaved()
{
    showMessageWindow ("Preset could not be saved.", "Please check the folder and the free disk space.", 0.21f);
}

void Lvqsx2AudioProcessorEditor::getChordPresetFolder (juce::String& folder) const
{
    folder = context.settings.chordPresetFolder;
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::loadPreset (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return;

    const juce::File file (path);
    std::shared_ptr<juce::XmlElement> state = LvPresetFile::readState (file);

    if (state == nullptr)
        return;

    if (state->hasAttribute ("presetName"))
        state->setAttribute ("presetName", file.getFileNameWithoutExtension());

    // Restore and the new current preset together, under stateLock: a host
    // thread that holds it delays the load, never the message thread.
    context.paramBase.runUnderStateLock ([&p = *processor, state, path,
                                          folder = file.getParentDirectory().getFullPathName()]
    {
        p.restoreStateFromXml (state.get());
        p.setCurrentPresetFile (path);
        p.setCurrentPresetFolder (folder);
    });
}

void Lvqsx2AudioProcessorEditor::loadPresetFromMenu (int item)
{
    // A copy: the current preset changes only once a file has loaded.
    auto currentPath = context.settings.currentPresetFile;
    const auto file = fileForMenuId (item, currentPath, context.settings.presetLocationValue.toString());

    if (file != juce::File() && file.existsAsFile())
        loadPreset (file.getFullPathName());
}

void Lvqsx2AudioProcessorEditor::stepPreset (bool forward)
{
    const auto& settings = context.settings;
    const auto id = stepPresetId (forward, settings.currentPresetFile, settings.presetLocationValue.toString());

    if (id > 0 && id <= presetPaths.size())
        handleMenuCommand (id);
}

void Lvqsx2AudioProcessorEditor::showPresetBrowser (juce::Component& target)
{
    const auto& settings = context.settings;
    const auto folder = settings.presetLocationValue.toString();

    if (LvPresetFolders::prepare (folder, LvPresetFolders::getDefaultMainFolder()) == juce::File())
    {
        showPresetFolderNotFound();
        return;
    }

    showPresetBrowser (LvMenuScale::editorBoundsIn (*this, target), target, folder, settings.currentPresetFile, this);
}
