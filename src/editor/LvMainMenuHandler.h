#pragma once

/** The editor's base for the main menu and the preset browser, which hands
    the chosen item to handleMenuCommand. */
class LvMainMenuHandler
{
public:
    LvMainMenuHandler() = default;
    virtual ~LvMainMenuHandler() = default;

    /** A main-menu id (100000001 and up) or a preset-browser item number. */
    virtual void handleMenuCommand (int) {}
};
