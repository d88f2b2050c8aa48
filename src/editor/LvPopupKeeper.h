#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The popup menus and call-out boxes that an editor and its panels open.

    The framework deletes a dismissed menu or call-out box only on a later
    turn of the message loop, by which time the editor, and perhaps the
    processor, may be gone while the box still shows panels' content or calls
    back into them. Everything opened through here is deleted at once when the
    keeper goes (the editor's closing), desktop windows included.

    Panels open their pop-ups with the static functions, which find the keeper
    of the editor above the launching component; without an editor above it a
    pop-up opens the framework's usual way. Callbacks still hold their owner
    by safe pointer: a menu that was removed reports 0.
*/
class LvPopupKeeper
{
public:
    LvPopupKeeper();
    ~LvPopupKeeper();

    /** Shows content in a call-out box pointing at area (in parent's space,
        or the screen's when parent is null) and takes ownership of the content. */
    juce::CallOutBox& launchCallOutBox (std::unique_ptr<juce::Component> content,
                                        juce::Rectangle<int> area, juce::Component* parent);

    /** Shows the menu asynchronously; the callback gets the chosen id, 0 when none. */
    void showMenuAsync (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                        std::function<void (int)> callback);

    /** Deletes every open menu and call-out box now. */
    void closeAll();

    /** Menus and call-out boxes still on screen. */
    int getNumOpen() const;

    //==============================================================================
    /** The keeper of the first editor among the component's parents (or the
        component itself), or nullptr. */
    static LvPopupKeeper* find (juce::Component& launcher);

    /** launchCallOutBox of the launcher's editor, else the framework's own. */
    static juce::CallOutBox& launchCallOutBox (juce::Component& launcher, std::unique_ptr<juce::Component> content,
                                               juce::Rectangle<int> area, juce::Component* parent);

    /** showMenuAsync of the launcher's editor, else the framework's own. */
    static void showMenuAsync (juce::Component& launcher, juce::PopupMenu menu,
                               const juce::PopupMenu::Options& options, std::function<void (int)> callback);

private:
    struct CallOut;

    void callOutFinished (juce::uint64 serial);
    void forgetClosedMenus();

    std::vector<std::unique_ptr<CallOut>> callOuts;
    juce::uint64 nextSerial = 0;
    std::vector<juce::Component::SafePointer<juce::Component>> menus;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LvPopupKeeper)
    JUCE_DECLARE_NON_COPYABLE (LvPopupKeeper)
};
