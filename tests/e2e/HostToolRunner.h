#pragma once

#include <juce_core/juce_core.h>

#include <ostream>
#include <string>
#include <vector>

/** What one run of the headless host printed, split into its records. */
struct HostToolResult
{
    int exitCode = -1;
    bool timedOut = false;
    juce::String out;
    juce::String err;

    /** Every stdout record of the given type, as its tab-separated fields
        without the type itself. */
    std::vector<juce::StringArray> records (const juce::String& type) const;

    /** The value of a "plugin KEY VALUE" identity record, or an empty string. */
    juce::String identity (const juce::String& key) const;

    /** The non-empty stderr lines. Debug builds of JUCE, in the tool and in
        the plug-in, add a "JUCE v..." banner of their own. */
    juce::StringArray stderrLines() const;

    /** The stderr lines the tool wrote about a failure. */
    juce::StringArray errorLines() const;

    /** One line describing the run, for failure messages. */
    juce::String describe() const;
};

// Column positions of a "param" record after its type.
enum ParamColumn
{
    colIndex,
    colName,
    colDefault,
    colValue,
    colDefaultText,
    colValueText,
    colSteps,
    colDiscrete,
    colAutomatable,
    colKind,
    colId
};

/** Runs the built host tool with the arguments and collects what it prints.
    A run that exceeds the timeout is killed and reported as timed out. */
HostToolResult runHostTool (const juce::StringArray& args, int timeoutMs = 120000);

/** Runs any program the same way; the first argument is the executable. */
HostToolResult runProgram (const juce::StringArray& command, int timeoutMs = 120000);

/** The built plug-in binaries and tool, as the build passes them in. */
juce::String vst3Path();
juce::String vst2Path();
juce::String hostToolPath();

/** One of the two plug-in binaries, for tests that run against both. */
struct PluginBinary
{
    const char* label;
    bool isVst3;

    juce::String path() const { return isVst3 ? vst3Path() : vst2Path(); }
};

inline constexpr PluginBinary vst3Binary { "Vst3", true };
inline constexpr PluginBinary vst2Binary { "Vst2", false };

inline void PrintTo (const PluginBinary& binary, std::ostream* os)
{
    *os << binary.label;
}

/** Names parameterised cases after the binary they run against. */
struct PluginBinaryName
{
    template <typename ParamInfo>
    std::string operator() (const ParamInfo& info) const
    {
        return info.param.label;
    }
};
