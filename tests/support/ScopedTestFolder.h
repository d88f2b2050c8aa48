#pragma once

#include "support/EnvironmentVariables.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

/** A folder that belongs to one test alone, removed when the test ends.

    ctest runs tests in parallel and another run of the suite may share the
    machine, so a name picked by looking for a free one races: two tests see
    it free and take the same folder. mkdtemp creates the folder and picks
    its name in one step, so no two tests ever share one.

    With Home::redirect, HOME and XDG_CONFIG_HOME point into the folder while
    it lives ("home" and "home/.config"), so settings and anything else a test
    writes through the special locations land inside it too. The desktop
    settings that JUCE asks gsettings about (scale factor, theme) are read
    from GLib's in-memory store for the same time: the on-disk store writes a
    file under home, and a gsettings that outlives its 200 ms wait would write
    it after the folder is gone, leaving a stray folder behind. With
    Temp::redirect, TMPDIR points at "tmp" inside it, so files the code under
    test puts in the temporary folder (recorded takes), and those of child
    processes, land inside it as well; a test main uses both for the whole run,
    so that folders made by later fixtures nest inside the run's own. */
class ScopedTestFolder
{
public:
    enum class Home { keep, redirect };
    enum class Temp { keep, redirect };

    explicit ScopedTestFolder (const char* stem = "lvqsx2-test", Home home = Home::keep, Temp temp = Temp::keep)
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile (juce::String (stem) + "-XXXXXX")
                           .getFullPathName()
                           .toStdString();

        if (::mkdtemp (pattern.data()) != nullptr)
            root = juce::File (pattern);

        if (root == juce::File())
            return;

        if (home == Home::redirect)
        {
            savedHome = EnvironmentVariables::get ("HOME");
            savedConfigHome = EnvironmentVariables::get ("XDG_CONFIG_HOME");
            savedSettingsBackend = EnvironmentVariables::get ("GSETTINGS_BACKEND");
            configFolder().createDirectory();
            ::setenv ("HOME", homeFolder().getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_CONFIG_HOME", configFolder().getFullPathName().toRawUTF8(), 1);
            ::setenv ("GSETTINGS_BACKEND", "memory", 1);
            homeRedirected = true;
        }

        if (temp == Temp::redirect)
        {
            savedTemp = EnvironmentVariables::get ("TMPDIR");
            tempFolder().createDirectory();
            ::setenv ("TMPDIR", tempFolder().getFullPathName().toRawUTF8(), 1);
            tempRedirected = true;
        }
    }

    ~ScopedTestFolder()
    {
        if (homeRedirected)
        {
            EnvironmentVariables::restore ("HOME", savedHome);
            EnvironmentVariables::restore ("XDG_CONFIG_HOME", savedConfigHome);
            EnvironmentVariables::restore ("GSETTINGS_BACKEND", savedSettingsBackend);
        }

        if (tempRedirected)
            EnvironmentVariables::restore ("TMPDIR", savedTemp);

        if (root != juce::File())
            root.deleteRecursively();
    }

    /** False only when the folder could not be made; every path is then empty. */
    bool isValid() const                { return root != juce::File(); }

    const juce::File& folder() const    { return root; }
    juce::File homeFolder() const       { return child ("home"); }
    juce::File configFolder() const     { return child ("home/.config"); }
    juce::File tempFolder() const       { return child ("tmp"); }

private:
    juce::File child (const char* path) const { return isValid() ? root.getChildFile (path) : juce::File(); }

    juce::File root;
    std::optional<std::string> savedHome, savedConfigHome, savedSettingsBackend, savedTemp;
    bool homeRedirected = false, tempRedirected = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedTestFolder)
};
