#include "editor/LvPopupKeeper.h"

#include "editor/LvEditorServices.h"

#include <algorithm>

namespace
{
    /** The modal manager deletes what left the modal state on its next
        asynchronous update; this runs that update now. */
    struct ModalCleanUp : public juce::ModalComponentManager
    {
        static void runNow()
        {
            if (auto* manager = juce::ModalComponentManager::getInstanceWithoutCreating())
                (manager->*(&ModalCleanUp::handleAsyncUpdate)) ();
        }
    };
}

/** A call-out box with its content, as the framework builds one, but owned here. */
struct LvPopupKeeper::CallOut
{
    CallOut (std::unique_ptr<juce::Component> c, juce::Rectangle<int> area, juce::Component* parent, juce::uint64 s)
        : serial (s),
          content (std::move (c)),
          box (*content, area, parent)
    {
    }

    const juce::uint64 serial;
    std::unique_ptr<juce::Component> content;
    juce::CallOutBox box;
};

LvPopupKeeper::LvPopupKeeper() = default;

LvPopupKeeper::~LvPopupKeeper()
{
    closeAll();
}

juce::CallOutBox& LvPopupKeeper::launchCallOutBox (std::unique_ptr<juce::Component> content,
                                                   juce::Rectangle<int> area, juce::Component* parent)
{
    jassert (content != nullptr);

    callOuts.push_back (std::make_unique<CallOut> (std::move (content), area, parent, ++nextSerial));
    auto* callOut = callOuts.back().get();

    callOut->box.setVisible (true);
    callOut->box.enterModalState (true, juce::ModalCallbackFunction::create (
        [keeper = juce::WeakReference<LvPopupKeeper> (this), serial = callOut->serial] (int)
        {
            // The box is still on the modal stack while this runs: delete it on
            // the next turn, unless the keeper went first and took it along.
            // The serial, not the address: a box closed with closeAll() can
            // have its memory reused by a newer box before this runs.
            juce::MessageManager::callAsync ([keeper, serial]
            {
                if (keeper != nullptr)
                    keeper->callOutFinished (serial);
            });
        }));

    return callOut->box;
}

void LvPopupKeeper::callOutFinished (juce::uint64 serial)
{
    callOuts.erase (std::remove_if (callOuts.begin(), callOuts.end(),
                                    [serial] (const auto& c) { return c->serial == serial; }),
                    callOuts.end());
}

void LvPopupKeeper::showMenuAsync (juce::PopupMenu menu, const juce::PopupMenu::Options& options,
                                   std::function<void (int)> callback)
{
    forgetClosedMenus();

    auto& modal = *juce::ModalComponentManager::getInstance();
    const auto before = modal.getNumModalComponents();

    menu.showMenuAsync (options, std::move (callback));

    // The menu's window enters the modal state as it opens: it is the front one now.
    if (modal.getNumModalComponents() > before)
        if (auto* window = modal.getModalComponent (0))
            menus.emplace_back (window);
}

void LvPopupKeeper::forgetClosedMenus()
{
    menus.erase (std::remove_if (menus.begin(), menus.end(),
                                 [] (const auto& m) { return m == nullptr || ! m->isCurrentlyModal (false); }),
                 menus.end());
}

void LvPopupKeeper::closeAll()
{
    if (menus.empty() && callOuts.empty())
        return;

    // A menu window belongs to the modal manager, which deletes it once it
    // has left the modal state.
    for (auto& menu : menus)
    {
        if (menu != nullptr)
        {
            menu->exitModalState (0);
            menu->setVisible (false);
        }
    }

    menus.clear();

    // Deleting a modal box is allowed: the modal manager sees it go.
    auto closing = std::move (callOuts);
    callOuts.clear();
    closing.clear();

    ModalCleanUp::runNow();
}

int LvPopupKeeper::getNumOpen() const
{
    const auto openMenus = std::count_if (menus.begin(), menus.end(),
                                          [] (const auto& m) { return m != nullptr && m->isCurrentlyModal (false); });
    const auto openBoxes = std::count_if (callOuts.begin(), callOuts.end(),
                                          [] (const auto& c) { return c->box.isCurrentlyModal (false); });
    return (int) (openMenus + openBoxes);
}

//==============================================================================
LvPopupKeeper* LvPopupKeeper::find (juce::Component& launcher)
{
    auto* editor = dynamic_cast<LvEditorServices*> (&launcher);

    if (editor == nullptr)
        editor = launcher.findParentComponentOfClass<LvEditorServices>();

    return editor != nullptr ? &editor->getPopupKeeper() : nullptr;
}

juce::CallOutBox& LvPopupKeeper::launchCallOutBox (juce::Component& launcher, std::unique_ptr<juce::Component> content,
                                                   juce::Rectangle<int> area, juce::Component* parent)
{
    if (auto* keeper = find (launcher))
        return keeper->launchCallOutBox (std::move (content), area, parent);

    return juce::CallOutBox::launchAsynchronously (std::move (content), area, parent);
}

void LvPopupKeeper::showMenuAsync (juce::Component& launcher, juce::PopupMenu menu,
                                   const juce::PopupMenu::Options& options, std::function<void (int)> callback)
{
    if (auto* keeper = find (launcher))
        keeper->showMenuAsync (menu, options, std::move (callback));
    else
        menu.showMenuAsync (options, std::move (callback));
}
