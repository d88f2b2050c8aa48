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
    writes through the special locations land inside it too. */
class ScopedTestFolder
{
public:
    enum class Home { keep, redirect };

    explicit ScopedTestFolder (const char* stem = "lvqsx2-test", Home home = Home::keep)
    {
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile (juce::String (stem) + "-XXXXXX")
                           .getFullPathName()
                           .toStdString();

        if (::mkdtemp (pattern.data()) != nullptr)
            root = juce::File (pattern);

        if (home == Home::redirect && root != juce::File())
        {
            savedHome = EnvironmentVariables::get ("HOME");
            savedConfigHome = EnvironmentVariables::get ("XDG_CONFIG_HOME");
            homeFolder().getChildFile (".config").createDirectory();
            ::setenv ("HOME", homeFolder().getFullPathName().toRawUTF8(), 1);
            ::setenv ("XDG_CONFIG_HOME", configFolder().getFullPathName().toRawUTF8(), 1);
            redirected = true;
        }
    }

    ~ScopedTestFolder()
    {
        if (redirected)
        {
            EnvironmentVariables::restore ("HOME", savedHome);
            EnvironmentVariables::restore ("XDG_CONFIG_HOME", savedConfigHome);
        }

        if (root != juce::File())
            root.deleteRecursively();
    }

    /** False only when the folder could not be made; every path is then empty. */
    bool isValid() const                { return root != juce::File(); }

    const juce::File& folder() const    { return root; }
    juce::File homeFolder() const       { return root.getChildFile ("home"); }
    juce::File configFolder() const     { return homeFolder().getChildFile (".config"); }

private:
    juce::File root;
    std::optional<std::string> savedHome, savedConfigHome;
    bool redirected = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedTestFolder)
};
