/*
 * Command-line entry point that loads one plug-in, applies state and parameter values, and reports
 * what it finds as records. main() parses the options, sets up logging and the JUCE runtime, and
 * leaves the work to runSession(). That function runs its steps in a fixed order: load, state,
 * assignments, a wait on the message loop, listings, editor, rendering, then saving. The first
 * failure prints an error and ends the session with a non-zero code, so the closing "done" record
 * appears only after a full run.
 */
#include "BlockRenderer.h"
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "RecordWriter.h"

#include <dlfcn.h>
#include <iostream>

namespace
{
// main() returns the second code when the options do not parse; the first covers failures inside
// runSession(). Success is 0.
constexpr int exitHostingFailed = 1;
constexpr int exitBadCommandLine = 2;

void printError (const juce::String& message)
{
    // Flushed first so that records already written appear before the error when both streams go
    // to the same place.
    std::cout.flush();
    std::cerr << "error: " << message.toStdString() << std::endl;
}

/** JUCE's hosting code narrates every VST2 load through the logger; the
    tool's stderr is kept for its own errors. */
class SilentLogger : public juce::Logger
{
public:
    void logMessage (const juce::String&) override {}
};

/** JUCE prepares Xlib for threads and installs a forgiving X error handler
    only inside its own applications. Plug-in editors touch X from more than
    one thread, and Xlib's default handler exits the process on the first
    harmless error, so a console host must do both before any window exists. */
void prepareXlibForEditors()
{
    // Loaded at run time, so a system without the library can still use the tool for work that
    // needs no window. The handle is never closed, since Xlib has to stay loaded after this
    // function returns.
    auto* xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);

    if (xlib == nullptr)
        return;

    using InitThreads = int (*)();
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    // Xlib requires this call before any other Xlib call in the process.
    if (auto initThreads = reinterpret_cast<InitThreads> (dlsym (xlib, "XInitThreads")))
        initThreads();

    // The handler ignores the error and returns, so the process carries on. A lambda without
    // captures converts to the plain function pointer Xlib expects.
    if (auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (xlib, "XSetErrorHandler")))
        setErrorHandler ([] (void*, void*) { return 0; });
}

juce::File resolvePath (const juce::String& path)
{
    // getChildFile() returns an absolute path as it is and resolves a relative one against the
    // working directory.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

juce::String toHex (juce::int64 value, int digits)
{
    // Pads with zeros on the left: 0x1a2b with 8 digits becomes "00001a2b".
    return juce::String::toHexString (value).paddedLeft ('0', digits);
}

void printIdentity (const HeadlessHost& host, const RecordWriter& out)
{
    const auto& description = host.getDescription();
    auto& instance = host.getInstance();

    const auto field = [&out] (const char* key, const juce::var& value)
    {
        out.write ("plugin", { { "key", key }, { "value", value } });
    };

    // JUCE lists a VST2 plug-in under its file name; the name the plug-in
    // gives itself is the descriptive one.
    field ("name", host.isVst3() || description.descriptiveName.isEmpty() ? description.name
                                                                          : description.descriptiveName);
    field ("manufacturer", description.manufacturerName);
    field ("version", description.version);
    field ("format", host.isVst3() ? "VST3" : "VST2");
    field ("category", description.category);
    field ("isInstrument", description.isInstrument);
    field ("acceptsMidi", instance.acceptsMidi());
    field ("producesMidi", instance.producesMidi());
    field ("isMidiEffect", instance.isMidiEffect());
    field ("hasEditor", instance.hasEditor());
    // The ID is a signed int. Going through uint32 keeps a negative one from being sign-extended:
    // -1 is written as 4294967295, and as ffffffff in the hex field below.
    field ("uniqueId", (juce::int64) (juce::uint32) description.uniqueId);
    field ("uniqueIdHex", toHex ((juce::uint32) description.uniqueId, 8));
    field ("vst2UniqueId", (juce::int64) (juce::uint32) description.deprecatedUid);
    field ("vst2UniqueIdHex", toHex ((juce::uint32) description.deprecatedUid, 8));
    field ("path", description.fileOrIdentifier);

    const auto numInputs = instance.getBusCount (true);
    const auto numOutputs = instance.getBusCount (false);
    out.write ("buses", { { "inputs", numInputs }, { "outputs", numOutputs } });

    for (const auto isInput : { true, false })
    {
        // Disabled buses are listed too, with their state in the "enabled" field.
        for (int i = 0; i < instance.getBusCount (isInput); ++i)
        {
            const auto* bus = instance.getBus (isInput, i);
            out.write ("bus", { { "direction", isInput ? "input" : "output" },
                                { "index", i },
                                { "name", bus->getName() },
                                { "channels", bus->getNumberOfChannels() },
                                { "enabled", bus->isEnabled() } });
        }
    }

    // Validators and hosts list the programs by these names.
    const auto numPrograms = instance.getNumPrograms();
    out.write ("programs", { { "count", numPrograms }, { "current", instance.getCurrentProgram() } });

    for (int i = 0; i < numPrograms; ++i)
        out.write ("program", { { "index", i }, { "name", instance.getProgramName (i) } });
}

void printParameter (const HeadlessHost::ParameterInfo& info, const RecordWriter& out)
{
    out.write ("param", { { "index", info.index },
                          { "name", info.name },
                          { "default", (double) info.defaultValue },
                          { "value", (double) info.value },
                          { "defaultText", info.defaultText },
                          { "valueText", info.valueText },
                          { "steps", info.numSteps },
                          { "discrete", info.discrete },
                          { "automatable", info.automatable },
                          { "kind", HeadlessHost::getKindName (info.kind) },
                          { "id", info.id } });
}

void printParameters (const HeadlessHost& host, ParameterListing listing, const RecordWriter& out)
{
    // The descriptions are collected before anything is written, because the record with the
    // totals comes ahead of the parameters it counts.
    std::vector<HeadlessHost::ParameterInfo> infos;
    int numOwn = 0;

    for (int i = 0; i < host.getNumParameters(); ++i)
    {
        infos.push_back (host.describeParameter (i));

        if (infos.back().kind == HeadlessHost::ParameterKind::own)
            ++numOwn;
    }

    out.write ("params", { { "total", (int) infos.size() }, { "own", numOwn } });

    // The totals cover each kind, even when the listing leaves out bypass and MIDI controller
    // parameters.
    for (const auto& info : infos)
        if (listing == ParameterListing::all || info.kind == HeadlessHost::ParameterKind::own)
            printParameter (info, out);
}

void printEvent (const RenderedEvent& event, const RecordWriter& out)
{
    const auto& message = event.message;
    const auto* raw = message.getRawData();
    const auto size = message.getRawDataSize();
    juce::String kind = "other";
    // Short messages lack these bytes: a program change has two, so its value is reported as 0.
    // For kinds other than controllers these raw data bytes are what is printed.
    int number = size > 1 ? raw[1] : 0;
    int value = size > 2 ? raw[2] : 0;

    // By JUCE's defaults, a note-on with velocity 0 does not count as a note-on but as a note-off.
    // The bytes 90 3c 00 are therefore listed as "note-off", while the raw field keeps the 90.
    if (message.isNoteOn())
    {
        kind = "note-on";
    }
    else if (message.isNoteOff())
    {
        kind = "note-off";
    }
    else if (message.isController())
    {
        kind = "cc";
        number = message.getControllerNumber();
        value = message.getControllerValue();
    }

    out.write ("event", { { "sample", event.samplePosition },
                          { "kind", kind },
                          { "channel", message.getChannel() },
                          { "number", number },
                          { "value", value },
                          { "raw", juce::String::toHexString (raw, size, 1) } });
}

int runSession (HeadlessHost& host, const HostOptions& options, const RecordWriter& out)
{
    // Checked before the plug-in is loaded, so a missing display is reported at once.
    if (options.openEditor && juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
    {
        printError ("--open-editor needs an X display: DISPLAY is not set (try xvfb-run)");
        return exitHostingFailed;
    }

    if (auto result = host.load (resolvePath (options.pluginPath), options.format, options.sampleRate, options.blockSize);
        result.failed())
    {
        printError (result.getErrorMessage());
        return exitHostingFailed;
    }

    // The state goes in before the assignments, so that a value given on the command line
    // overrides the one in the file.
    if (options.loadStatePath.isNotEmpty())
    {
        const auto file = resolvePath (options.loadStatePath);
        juce::MemoryBlock state;

        if (! file.existsAsFile() || ! file.loadFileAsData (state))
        {
            printError ("cannot read state file: " + file.getFullPathName());
            return exitHostingFailed;
        }

        if (auto result = host.setState (state); result.failed())
        {
            printError ("cannot load state file " + file.getFileName() + ": " + result.getErrorMessage());
            return exitHostingFailed;
        }
    }

    // Applied in the order given, so a later assignment to the same parameter wins.
    for (const auto& assignment : options.assignments)
    {
        int index = -1;

        if (auto result = host.findParameter (assignment.parameter, index); result.failed())
        {
            printError (result.getErrorMessage());
            return exitHostingFailed;
        }

        host.setParameter (index, assignment.normalisedValue);
    }

    // Names are resolved before the first record is written, so a misspelt one fails without
    // leaving partial output.
    juce::Array<int> parametersToPrint;

    for (const auto& spec : options.parametersToPrint)
    {
        int index = -1;

        if (auto result = host.findParameter (spec, index); result.failed())
        {
            printError (result.getErrorMessage());
            return exitHostingFailed;
        }

        parametersToPrint.add (index);
    }

    // The plug-in's timers and the hosting code's own deferred work (VST3
    // parameter flushes among them) need the message loop running.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::roundToInt (options.getStartupWaitSeconds() * 1000.0));

    if (options.printInfo)
        printIdentity (host, out);

    if (options.listing != ParameterListing::none)
        printParameters (host, options.listing, out);

    // Described only now, so the values reflect the loaded state, the assignments and whatever the
    // plug-in did during the wait.
    for (auto index : parametersToPrint)
        printParameter (host.describeParameter (index), out);

    if (options.openEditor)
    {
        int width = 0, height = 0;

        if (auto result = host.measureEditor (width, height); result.failed())
        {
            printError (result.getErrorMessage());
            return exitHostingFailed;
        }

        out.write ("editor", { { "width", width }, { "height", height } });
    }

    // Declared outside the block because the "done" record reports the count, which is 0 when
    // nothing is rendered.
    std::vector<RenderedEvent> events;

    if (options.numBlocks > 0)
    {
        BlockRenderer renderer (host.getInstance(), options);
        events = renderer.render();

        // Empty unless a transport trace was asked for.
        for (const auto& entry : renderer.getPositions())
        {
            const auto& position = entry.position;
            // The play head's fields are optional. A missing time signature falls back to JUCE's
            // default of 4/4, and missing numbers below fall back to 0.
            const auto timeSignature = position.getTimeSignature().orFallback (juce::AudioPlayHead::TimeSignature {});
            out.write ("position", { { "block", entry.block },
                                     { "sample", entry.sample },
                                     { "ppq", position.getPpqPosition().orFallback (0.0) },
                                     { "playing", position.getIsPlaying() },
                                     { "looping", position.getIsLooping() },
                                     { "barStartPpq", position.getPpqPositionOfLastBarStart().orFallback (0.0) },
                                     { "timeInSamples", (juce::int64) position.getTimeInSamples().orFallback (0) },
                                     { "bpm", position.getBpm().orFallback (0.0) },
                                     { "timeSignature", juce::String (timeSignature.numerator) + "/" + juce::String (timeSignature.denominator) } });
        }

        for (const auto& event : events)
            printEvent (event, out);

        // The file is written after the events have been printed, so a write error does not lose
        // the records.
        if (options.midiFilePath.isNotEmpty())
        {
            if (auto result = writeStandardMidiFile (resolvePath (options.midiFilePath), events, options.transport, options.sampleRate);
                result.failed())
            {
                printError (result.getErrorMessage());
                return exitHostingFailed;
            }
        }
    }

    if (options.saveStatePath.isNotEmpty() || options.printState)
    {
        // Read after rendering, so it includes changes made during playback. The same snapshot
        // serves both the file and the record.
        const auto state = host.getState();

        if (options.saveStatePath.isNotEmpty())
        {
            const auto file = resolvePath (options.saveStatePath);

            if (! file.replaceWithData (state.getData(), state.getSize()))
            {
                printError ("cannot write state file: " + file.getFullPathName());
                return exitHostingFailed;
            }
        }

        if (options.printState)
        {
            const auto xml = HeadlessHost::extractPluginStateXml (state);
            // A single line without a header keeps the XML compact inside the record.
            const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
            // A state without readable XML still gets a record, with its size and an empty "xml"
            // field.
            out.write ("state", { { "bytes", (juce::int64) state.getSize() },
                                  { "xml", xml != nullptr ? xml->toString (format) : juce::String() } });
        }
    }

    out.write ("done", { { "blocks", options.numBlocks }, { "events", (int) events.size() } });
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;

    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    HostOptions options;

    if (auto result = parseHostOptions (args, options); result.failed())
    {
        printError (result.getErrorMessage());
        return exitBadCommandLine;
    }

    if (options.showHelp)
    {
        std::cout << getHostUsage().toStdString();
        return 0;
    }

    // Has to come before the JUCE runtime starts below, since that may already use Xlib.
    if (options.openEditor)
        prepareXlibForEditors();

    const RecordWriter out (options.json);
    // The logger must outlive the session: setCurrentLogger() keeps only a pointer and does not
    // take ownership.
    SilentLogger silentLogger;
    juce::Logger::setCurrentLogger (&silentLogger);

    auto exitCode = 0;

    {
        // Declared before the host so that it is destroyed after it: the plug-in is torn down
        // while the message manager still exists.
        juce::ScopedJuceInitialiser_GUI juceRuntime;
        HeadlessHost host;
        exitCode = runSession (host, options, out);
    }

    // Reset after the scope above, so that messages logged during teardown are also swallowed, and
    // before the logger itself goes away.
    juce::Logger::setCurrentLogger (nullptr);
    return exitCode;
}
