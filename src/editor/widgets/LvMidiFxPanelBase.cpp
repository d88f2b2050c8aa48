/*
 * Gives a MIDI effect panel its common buttons, its preset menu and its drag-and-drop handling.
 * The menu button builds a menu of presets and actions and shows it asynchronously;
 * handlePresetMenuResult then turns the chosen id into a load, a save, an initialise or a folder
 * action. Saving over a listed preset first asks in a call-out box. Dragging the panel announces
 * "midifx" plus its unit type, and a panel accepts such a name if it differs from its own. The
 * menu and folder chooser callbacks hold a SafePointer, as they may outlive the panel.
 */
#include "editor/widgets/LvMidiFxPanelBase.h"

#include "editor/LvEditorServices.h"
#include "editor/LvFolderOpener.h"
#include "editor/LvMenuScale.h"
#include "editor/LvOverWritePresetWndw.h"
#include "editor/LvPopupKeeper.h"

LvMidiFxPanelBase::LvMidiFxPanelBase()
{
    for (int i = 0; i < 9; ++i)
        unitNames.add ("midifx" + juce::String (i));

    powerButton.setButtonText ("Power");
    powerButton.setTooltip ("Toggles the fx unit on/off");
    powerButton.setClickingTogglesState (true);
    powerButton.setLookAndFeel (&powerLook.getObject());
    powerButton.onClick = [this] { powerToggled (powerButton.getToggleState()); };

    minimiseButton.setTooltip ("Minimizes the unit panel");
    minimiseButton.setClickingTogglesState (true);
    minimiseButton.setLookAndFeel (&minimiseLook.getObject());
    minimiseButton.onClick = [this] { minimiseClicked(); };

    spareButton.setLookAndFeel (&spareLook.getObject());

    menuButton.setButtonText ("Menu");
    menuButton.setTooltip ("Menu");
    menuButton.setLookAndFeel (&menuLook.getObject());
    menuButton.onClick = [this] { showPresetMenu (menuButton); };

    presetLabel.setJustificationType (juce::Justification::centred);
    // Presses on the preset name fall through to the panel, where mouseDrag can start a drag.
    presetLabel.setInterceptsMouseClicks (false, false);
    presetLabel.setLookAndFeel (&labelLook.getObject());

    for (auto* child : std::initializer_list<juce::Component*> { &powerButton, &minimiseButton, &spareButton,
                                                                 &menuButton, &presetLabel })
        addAndMakeVisible (child);
}

LvMidiFxPanelBase::~LvMidiFxPanelBase()
{
    // Gone first, so a folder chooser still open cannot report to a panel being destroyed.
    fileChooser.reset();

    for (auto* child : std::initializer_list<juce::Component*> { &powerButton, &minimiseButton, &spareButton,
                                                                 &menuButton, &presetLabel })
        child->setLookAndFeel (nullptr);
}

std::unique_ptr<juce::XmlElement> LvMidiFxPanelBase::createUnitPresetXml (juce::String name)
{
    return std::make_unique<juce::XmlElement> (name);
}

//==============================================================================
void LvMidiFxPanelBase::createPresetMenu (juce::PopupMenu& menu, bool hideList, bool hideActions)
{
    juce::String folder;

    // A failed lookup keeps the remembered presetFolder; the list below depends only on the local
    // path being non-empty.
    if (lookUpPresetFolder (folder))
        presetFolder = folder;

    if (! hideList && folder.isNotEmpty())
    {
        juce::PopupMenu list;
        scanPresetFolder (list, folder);
        // Assignment drops whatever the caller's menu held, so the presets must come before the
        // actions are appended. With hideList the actions join the existing items instead.
        menu = list;
    }

    if (hideActions)
        return;

    // A menu without presets gets no leading separator: the framework adds none to an empty menu.
    if (! hideList)
        menu.addSeparator();

    menu.addItem (saveId, "Save");
    menu.addItem (saveAsId, "Save as...");
    menu.addSeparator();
    menu.addItem (initialiseId, "Initialize");
    menu.addSeparator();
    menu.addItem (openFolderId, "Open Preset Folder");
    menu.addItem (setFolderId, "Set Preset Folder");
}

juce::PopupMenu::Options LvMidiFxPanelBase::getPresetMenuOptions (int editorWidth, juce::Component& anchor)
{
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (0.05f * (float) editorWidth))
        .withStandardItemHeight ((int) (0.023f * (float) editorWidth))
        .withMaximumNumColumns (16)
        .withTargetComponent (&anchor)
        .withTargetScreenArea (anchor.getScreenBounds());
}

void LvMidiFxPanelBase::showPresetMenu (juce::Button& anchorButton)
{
    auto* editor = getEditor();

    if (editor == nullptr || editor->getEditorComponent().getWidth() <= 0 || editor->getEditorComponent().getHeight() <= 0)
        return;

    juce::PopupMenu menu;
    createPresetMenu (menu, false, false);

    showUnitPresetMenu (menu, getPresetMenuOptions (LvMenuScale::editorWidthIn (editor->getEditorComponent(), anchorButton), anchorButton));
    // The menu opens asynchronously, so this runs at once and the button is not left drawn as
    // pressed or hovered while the menu is up.
    anchorButton.setState (juce::Button::buttonNormal);
}

juce::PopupMenu::Options LvMidiFxPanelBase::getUnitMenuOptions (int editorWidth, juce::Component& target)
{
    const auto mouse = juce::Desktop::getMousePosition();

    // An editor width of 1200 gives a minimum width of 49 and items 20 high. The mouse point must
    // be set after the target component, which puts its own bounds there.
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (0.041f * (float) editorWidth))
        .withStandardItemHeight ((int) (0.017f * (float) editorWidth))
        .withMaximumNumColumns (16)
        .withTargetComponent (&target)
        .withTargetScreenArea ({ mouse.x, mouse.y, 0, 0 });
}

void LvMidiFxPanelBase::showUnitPresetMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    LvPopupKeeper::showMenuAsync (*this, menu, options,
                                  [unit = juce::Component::SafePointer<LvMidiFxPanelBase> (this)] (int result)
                                  {
                                      if (unit != nullptr && result > 0)
                                          unit->handlePresetMenuResult (result);
                                  });
}

void LvMidiFxPanelBase::handlePresetMenuResult (int id)
{
    switch (id)
    {
        case saveId:
            // Only a preset in the current list can be overwritten, and only after asking; any
            // other path goes straight to "Save as".
            if (presetPaths.contains (currentPresetPath))
                showOverwritePrompt();
            else
                saveUnitPreset (saveAsId);
            break;

        case saveAsId:
            saveUnitPreset (saveAsId);
            break;

        case initialiseId:
            initialiseUnit();
            break;

        case openFolderId:
        {
            juce::String folder;
            lookUpPresetFolder (folder);

            // The absolute-path test comes first because juce::File expects a full path; it also
            // turns away an empty folder.
            if (juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory())
                LvFolderOpener::openInFileManager (juce::File (folder));
            else if (auto* editor = getEditor())
                editor->showPresetFolderNotFound();

            break;
        }

        case setFolderId:
            // Kept as a member because the chooser must live until its callback; a second request
            // replaces the first. Cancelling hands presetFolderChosen an empty File.
            fileChooser = std::make_unique<juce::FileChooser> ("Select Preset Folder", juce::File(), juce::String(), true);
            fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                      [unit = juce::Component::SafePointer<LvMidiFxPanelBase> (this)] (const juce::FileChooser& chooser)
                                      {
                                          if (unit != nullptr)
                                              unit->presetFolderChosen (chooser.getResult());
                                      });
            break;

        default:
            // Preset ids count up from firstPresetId: that id loads index 0, the next one index 1.
            // The size test drops ids beyond the list.
            if (id >= firstPresetId && id - firstPresetId < presetPaths.size())
                loadPresetAt (id - firstPresetId);

            break;
    }
}

// 0 saves with saveId, 1 with saveAsId, and any other value saves nothing.
void LvMidiFxPanelBase::handleOverwriteChoice (int choice)
{
    if (choice == 0)
        saveUnitPreset (saveId);
    else if (choice == 1)
        saveUnitPreset (saveAsId);
}

void LvMidiFxPanelBase::showOverwritePrompt()
{
    const juce::Colour background (0xffd35c37), text (0xffdddddd);
    auto window = std::make_unique<LvOverWritePresetWndw> (this, "Overwrite existing file?", background, text,
                                                           juce::Colour (0xff8c3d24), juce::Colour (0xffdd8165),
                                                           text, text);
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    const auto width = (float) editor->getEditorComponent().getWidth();
    // Sized before the hand-over, since the call-out box fits itself around its content: an editor
    // 1000 wide gives 190 by 100.
    window->setSize ((int) (0.19f * width), (int) (0.1f * width));

    // On the desktop, so the question may reach past the editor's edges; the
    // editor's keeper still closes it with the editor.
    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (window), getScreenBounds(), nullptr);
    box.setColour (juce::BubbleComponent::backgroundColourId, background);
    box.setColour (juce::BubbleComponent::outlineColourId, text);
    box.setAlwaysOnTop (true);
}

//==============================================================================
void LvMidiFxPanelBase::mouseDrag (const juce::MouseEvent& e)
{
    const auto menuHeight = (float) menuButton.getHeight();
    // The lowest strip, as tall as the menu button, starts no drag: an area 100 high with a button
    // 20 high leaves the top 80. A height of 0 contains no point at all.
    const auto area = dragArea.withHeight (juce::jmax (dragArea.getHeight() - menuHeight, 0.0f));
    const auto at = e.position;

    if (! (at.x >= area.getX() && at.y >= area.getY() && at.x < area.getRight() && at.y < area.getBottom()))
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    // mouseDrag keeps arriving during a drag, so one already running must not be started again.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f)
                     .rescaled ((int) (0.8f * (float) getWidth()), (int) (0.8f * (float) getHeight()));
    image.multiplyAllAlphas (0.68f);

    // For a panel of 200 by 100 the image is 160 by 80, its top left corner 40 left of and 50
    // above the mouse.
    const juce::Point<int> offset (-(int) (0.2f * (float) getWidth()), -(int) (0.5f * (float) getHeight()));
    container->startDragging ("midifx" + juce::String (unitType), this, juce::ScaledImage (image), true, &offset);
    // Repeats drag events every 2 ms even while the mouse rests, until mouseUp turns this off with
    // 0.
    juce::Desktop::getInstance().beginDragAutoRepeat (2);
}

void LvMidiFxPanelBase::mouseUp (const juce::MouseEvent&)
{
    juce::Desktop::getInstance().beginDragAutoRepeat (0);
}

bool LvMidiFxPanelBase::isInterestedInDragSource (const SourceDetails& details)
{
    const auto description = details.description.toString();
    // A panel of type 3 takes midifx4 but not midifx3, nor names such as mod1. A type outside the
    // list has no own name, so it takes every listed one.
    const auto own = juce::isPositiveAndBelow (unitType, unitNames.size()) ? unitNames[unitType] : juce::String();
    return unitNames.contains (description) && description != own;
}

void LvMidiFxPanelBase::itemDragEnter (const SourceDetails&)
{
    dragOver = true;
    repaint();
}

void LvMidiFxPanelBase::itemDragExit (const SourceDetails&)
{
    dragOver = false;
    repaint();
}

void LvMidiFxPanelBase::itemDropped (const SourceDetails&)
{
    // The framework sends no itemDragExit after a drop, so dragOver is cleared here too.
    dragOver = false;
    repaint();
    spareButton.setState (juce::Button::buttonNormal);
}
