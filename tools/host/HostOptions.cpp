/*
 * Turns the host's command line, and the events files it names, into one HostOptions, or stops at
 * the first bad argument with a one-line error. parseHostOptions walks the arguments once, splits
 * off each option's value and passes it to the small parsers above it. Events given as options and
 * lines of an events file meet in addEvent, which appends them to the MIDI list or the transport
 * list in the order read. The small parsers write their output only after their checks pass, but
 * options is filled along the way, so after a failure it still holds what was read before. Rules
 * that combine several options are checked once the walk is over.
 */
#include "HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{
// Accepts an optional single sign followed by 1 to 15 decimal digits, with white space allowed
// around the whole. The result is written only on success, so callers can pass a variable that
// already holds a default.
bool parseInteger (const juce::String& text, juce::int64 minValue, juce::int64 maxValue, juce::int64& result)
{
    auto digits = text.trim();
    const auto negative = digits.startsWithChar ('-');

    // Only one sign is removed. A second one, as in "--5", stays in the text and fails the digits
    // test below, and a lone "-" becomes empty and fails too.
    if (negative || digits.startsWithChar ('+'))
        digits = digits.substring (1);

    // The length limit comes before the conversion: 15 digits give at most 999,999,999,999,999,
    // which fits in 64 bits with either sign, so neither the conversion nor the negation can
    // overflow. Leading zeros count towards the 15.
    if (digits.isEmpty() || digits.length() > 15 || ! digits.containsOnly ("0123456789"))
        return false;

    const auto value = negative ? -digits.getLargeIntValue() : digits.getLargeIntValue();

    if (value < minValue || value > maxValue)
        return false;

    result = value;
    return true;
}

// Runs the 64-bit version with int limits. The type of the result variable picks the overload,
// because an int cannot bind to a 64-bit reference or the other way round.
bool parseInteger (const juce::String& text, int minValue, int maxValue, int& result)
{
    juce::int64 value = 0;

    if (! parseInteger (text, (juce::int64) minValue, (juce::int64) maxValue, value))
        return false;

    // The value already lies between two int limits, so the narrowing loses nothing.
    result = (int) value;
    return true;
}

// Reads a finite decimal number that must fill the whole text. Exponents are accepted, so "1e3"
// gives 1000. The range is left to the caller, and the result is untouched on failure.
bool parseNumber (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty())
        return false;

    const auto utf8 = trimmed.toStdString();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would otherwise make a good number fail.
    errno = 0;
    const auto value = std::strtod (utf8.c_str(), &end);

    // The end pointer must reach the last byte, which rejects "12abc" and text with no number at
    // all. The finite test is needed because strtod also reads "inf" and "nan", and a NaN would
    // slip through callers' range checks, as comparisons with it are false.
    if (errno != 0 || end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
        return false;

    result = value;
    return true;
}

/** "1234" is a sample position, "b3" the start of block 3, "b3+17" sample 17 of block 3. */
bool parsePosition (const juce::String& text, TimelinePosition& position)
{
    const auto trimmed = text.trim();

    if (trimmed.startsWithIgnoreCase ("b"))
    {
        // For "b3+17" the body is "3+17" and the plus is at index 1, giving block 3 and offset 17.
        // For "b3" no plus is found and the offset keeps its default 0. "b+3" fails because the
        // block text is empty.
        const auto body = trimmed.substring (1);
        const auto plus = body.indexOfChar ('+');
        TimelinePosition result;

        if (! parseInteger (plus < 0 ? body : body.substring (0, plus), 0, 1 << 30, result.block))
            return false;

        // The offset is not compared with the block size, which may come later in the arguments.
        // With 512 samples per block, "b3+600" resolves to 3 * 512 + 600 = 2136, a sample inside
        // block 4.
        if (plus >= 0 && ! parseInteger (body.substring (plus + 1), 0, 1 << 30, result.offset))
            return false;

        position = result;
        return true;
    }

    // The block stays at -1 here, and that is how resolve() knows to use the sample field instead
    // of a block and offset.
    TimelinePosition result;

    // The cast applies before the shift. Shifting a plain int by 50 would be undefined.
    if (! parseInteger (trimmed, (juce::int64) 0, (juce::int64) 1 << 50, result.sample))
        return false;

    position = result;
    return true;
}

juce::Result fail (const juce::String& message)
{
    // Messages quote user text and file names, which may contain line breaks. Each CR or LF
    // becomes one space, which keeps the error on a single line.
    return juce::Result::fail (message.replaceCharacters ("\r\n", "  "));
}

/** Builds the event from a kind and its fields, shared by the --note-on style
    options and the lines of an events file. */
juce::Result addEvent (const juce::String& kind, const juce::StringArray& fields,
                       const juce::String& context, HostOptions& options)
{
    const auto malformed = [&] (const juce::String& expected)
    {
        return fail ("malformed " + context + ": expected " + expected);
    };

    // Reached when an option gets an empty value, as in "--cc=", since splitting an empty text
    // yields no fields. Without this test fields[0] would not be a real field.
    if (fields.isEmpty())
        return malformed ("a position");

    TimelinePosition position;

    if (! parsePosition (fields[0], position))
        return fail ("bad position '" + fields[0] + "' in " + context + ": use SAMPLE, bBLOCK or bBLOCK+OFFSET");

    // No command-line option passes these two kinds, so they arrive only through events files.
    // They go to their own list because they change the transport and are not MIDI for the
    // plug-in.
    if (kind == "play" || kind == "stop")
    {
        if (fields.size() != 1)
            return malformed ("POS " + kind);

        options.transportChanges.push_back ({ position, kind == "play" });
        return juce::Result::ok();
    }

    int channel = 0, number = 0, value = 0;

    if (kind == "note-on" || kind == "note-off" || kind == "cc")
    {
        const auto isNoteOff = kind == "note-off";
        // Only a note-off may leave out its last field. With three fields, "b3:1:60" is accepted
        // and value keeps its initial 0 as the release velocity; with four fields the velocity is
        // parsed and checked like the others.
        const auto valueOptional = isNoteOff && fields.size() == 3;
        const auto expected = kind == "cc" ? juce::String ("POS CH CONTROLLER VALUE")
                                           : "POS CH NOTE " + juce::String (isNoteOff ? "[VELOCITY]" : "VELOCITY");

        if (fields.size() != 4 && ! valueOptional)
            return malformed (expected);

        // Channels stay 1-based from the text through to juce::MidiMessage, which also counts them
        // from 1, so no offset is applied.
        if (! parseInteger (fields[1], 1, 16, channel))
            return fail ("bad channel '" + fields[1] + "' in " + context + ": use 1..16");

        if (! parseInteger (fields[2], 0, 127, number))
            return fail ("bad " + juce::String (kind == "cc" ? "controller" : "note") + " '" + fields[2] + "' in " + context + ": use 0..127");

        if (! valueOptional && ! parseInteger (fields[3], 0, 127, value))
            return fail ("bad value '" + fields[3] + "' in " + context + ": use 0..127");

        // The cast selects JUCE's byte velocity overload, 0..127; there is also a float overload
        // that takes 0..1. Velocity 0 is accepted for a note-on, and MIDI receivers by convention
        // treat that as a note-off.
        if (kind == "note-on")
            options.midiInput.push_back ({ position, juce::MidiMessage::noteOn (channel, number, (juce::uint8) value) });
        else if (isNoteOff)
            options.midiInput.push_back ({ position, juce::MidiMessage::noteOff (channel, number, (juce::uint8) value) });
        else
            options.midiInput.push_back ({ position, juce::MidiMessage::controllerEvent (channel, number, value) });

        return juce::Result::ok();
    }

    return fail ("unknown event kind '" + kind + "' in " + context + ": use note-on, note-off, cc, play or stop");
}

// Handles one line of an events file. Blank lines and lines holding only a comment succeed without
// adding anything.
juce::Result parseEventLine (const juce::String& rawLine, const juce::String& context, HostOptions& options)
{
    const auto line = rawLine.upToFirstOccurrenceOf ("#", false, false).trim();

    if (line.isEmpty())
        return juce::Result::ok();

    auto tokens = juce::StringArray::fromTokens (line, " \t", {});
    // Runs of spaces or tabs produce empty tokens, which would shift the fields if they stayed.
    tokens.removeEmptyStrings();

    if (tokens.size() < 2)
        return fail ("malformed " + context + ": expected POS KIND [FIELDS...]");

    const auto kind = tokens[1].toLowerCase();
    // Removing the kind leaves the field order that addEvent expects, with the position first. "b3
    // cc 1 7 100" becomes kind "cc" with the fields b3, 1, 7 and 100, the same as "--cc
    // b3:1:7:100".
    tokens.remove (1);
    return addEvent (kind, tokens, context, options);
}

// Ignores case. The third choice, fromFileName, cannot be asked for here; it is the default that
// remains when --format is absent.
juce::Result parseFormat (const juce::String& text, PluginFormatChoice& format)
{
    const auto lower = text.toLowerCase();

    if (lower == "vst3")
        format = PluginFormatChoice::vst3;
    else if (lower == "vst2" || lower == "vst")
        format = PluginFormatChoice::vst2;
    else
        return fail ("bad --format '" + text + "': use vst3 or vst2");

    return juce::Result::ok();
}

juce::Result parseTimeSignature (const juce::String& text, TransportSettings& transport)
{
    const auto slash = text.indexOfChar ('/');
    int numerator = 0, denominator = 0;

    // The tests run from left to right, so the text is split only when a slash exists and the
    // denominator is tested only once it has been parsed. "7/8" passes, "7/6" fails the
    // power-of-two test, and "7/8/2" fails because "8/2" is not a whole number.
    if (slash < 0
        || ! parseInteger (text.substring (0, slash), 1, 64, numerator)
        || ! parseInteger (text.substring (slash + 1), 1, 64, denominator)
        || ! juce::isPowerOfTwo (denominator))
        return fail ("bad --time-sig '" + text + "': expected N/D with D a power of two, e.g. 7/8");

    transport.numerator = numerator;
    transport.denominator = denominator;
    return juce::Result::ok();
}

juce::Result parseLoop (const juce::String& text, TransportSettings& transport)
{
    const auto colon = text.indexOfChar (':');
    double start = 0.0, end = 0.0;

    // A loop of zero length is refused along with a reversed one, so whenever looping is set the
    // length END - START is above zero. "4:12" gives a loop of 8 quarter notes.
    if (colon < 0
        || ! parseNumber (text.substring (0, colon), start)
        || ! parseNumber (text.substring (colon + 1), end)
        || start < 0.0 || end <= start)
        return fail ("bad --loop '" + text + "': expected START:END in quarter notes with 0 <= START < END");

    transport.looping = true;
    transport.loopStartPpq = start;
    transport.loopEndPpq = end;
    return juce::Result::ok();
}

juce::Result parseAssignment (const juce::String& text, HostOptions& options)
{
    // Splitting at the last equals sign lets a parameter name contain one: "A=B=0.5" sets "A=B" to
    // 0.5. An index of 0 means an empty name and -1 means no sign at all; both are refused below.
    const auto equals = text.lastIndexOfChar ('=');
    double value = 0.0;

    if (equals <= 0)
        return fail ("malformed --set '" + text + "': expected PARAM=VALUE");

    if (! parseNumber (text.substring (equals + 1), value) || value < 0.0 || value > 1.0)
        return fail ("bad value in --set '" + text + "': use a normalised value 0..1");

    // Assignments are kept in the order given, and a parameter named twice gets two entries. The
    // name is stored as text and is not checked against a plug-in here.
    options.assignments.push_back ({ text.substring (0, equals).trim(), (float) value });
    return juce::Result::ok();
}
} // namespace

// Appends the events of a file to those already in options, in file order and without sorting by
// position. It stops at the first bad line, and events from the lines before it stay in options.
juce::Result parseEventsFile (const juce::File& file, HostOptions& options)
{
    if (! file.existsAsFile())
        return fail ("events file not found: " + file.getFullPathName());

    juce::StringArray lines;
    file.readLines (lines);

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto result = parseEventLine (lines[i], file.getFileName() + " line " + juce::String (i + 1), options);

        if (result.failed())
            return result;
    }

    return juce::Result::ok();
}

// Later options overwrite earlier ones where a single value is stored, while --set, --get and the
// event options add up. The caller should use options only if the result is ok.
juce::Result parseHostOptions (const juce::StringArray& args, HostOptions& options)
{
    for (int i = 0; i < args.size(); ++i)
    {
        // This is a copy because an inline value is cut off it below; the argument list itself
        // stays unchanged.
        auto arg = args[i];

        // Anything without two leading dashes counts as the plug-in path, including text with a
        // single dash.
        if (! arg.startsWith ("--"))
        {
            if (options.pluginPath.isNotEmpty())
                return fail ("unexpected argument '" + arg + "': only one plug-in path is allowed");

            options.pluginPath = arg;
            continue;
        }

        juce::String inlineValue;
        // Kept apart from the value itself so that "--write-midi=" counts as an empty value and
        // does not swallow the next argument.
        const auto hasInlineValue = arg.containsChar ('=');

        if (hasInlineValue)
        {
            // The split is at the first equals sign, so "--set=Gain=0.5" gives the option "--set"
            // and the value "Gain=0.5", which parseAssignment then splits again.
            inlineValue = arg.fromFirstOccurrenceOf ("=", false, false);
            arg = arg.upToFirstOccurrenceOf ("=", false, false);
        }

        // Result for options without a value. The branches below set their field even when this
        // fails, which has no effect on the outcome because the check after the chain returns the
        // error.
        const auto flag = [&]() -> juce::Result
        {
            if (hasInlineValue)
                return fail ("option " + arg + " takes no value");

            return juce::Result::ok();
        };

        juce::String value;
        // Fetches the option's value from the inline text or from the next argument. It may run
        // only once per option, since a second call would consume another argument.
        const auto takeValue = [&]() -> juce::Result
        {
            if (hasInlineValue)
            {
                value = inlineValue;
                return juce::Result::ok();
            }

            if (i + 1 >= args.size())
                return fail ("option " + arg + " needs a value");

            // Moves the loop's own counter, captured by reference, so the value is not read again
            // as an argument. The next argument is taken whatever it looks like, which lets "--ppq
            // -4" work.
            value = args[++i];
            return juce::Result::ok();
        };

        // Takes a value and checks it against limits that are both included. The target is written
        // only on success, so a default survives a bad value.
        const auto number = [&] (double minValue, double maxValue, double& target) -> juce::Result
        {
            if (auto r = takeValue(); r.failed())
                return r;

            double parsed = 0.0;

            if (! parseNumber (value, parsed) || parsed < minValue || parsed > maxValue)
                return fail ("bad value '" + value + "' for " + arg + ": use a number from "
                             + juce::String (minValue) + " to " + juce::String (maxValue));

            target = parsed;
            return juce::Result::ok();
        };

        const auto integer = [&] (int minValue, int maxValue, int& target) -> juce::Result
        {
            if (auto r = takeValue(); r.failed())
                return r;

            if (! parseInteger (value, minValue, maxValue, target))
                return fail ("bad value '" + value + "' for " + arg + ": use a whole number from "
                             + juce::String (minValue) + " to " + juce::String (maxValue));

            return juce::Result::ok();
        };

        const auto event = [&] (const juce::String& kind) -> juce::Result
        {
            if (auto r = takeValue(); r.failed())
                return r;

            // Empty fields are kept, unlike in events files: "100:1::64" still has four fields,
            // and the empty note is reported as a bad note, not as a missing field. The option and
            // its value form the context for errors.
            return addEvent (kind, juce::StringArray::fromTokens (value, ":", {}), arg + " '" + value + "'", options);
        };

        auto result = juce::Result::ok();

        if (arg == "--help")
        {
            result = flag();
            options.showHelp = true;
        }
        else if (arg == "--format")
        {
            result = takeValue();

            if (result.wasOk())
                result = parseFormat (value, options.format);
        }
        else if (arg == "--sample-rate")
        {
            result = number (8000.0, 768000.0, options.sampleRate);
        }
        else if (arg == "--block-size")
        {
            result = integer (1, 65536, options.blockSize);
        }
        else if (arg == "--json")
        {
            result = flag();
            options.json = true;
        }
        else if (arg == "--no-info")
        {
            result = flag();
            options.printInfo = false;
        }
        else if (arg == "--params")
        {
            result = flag();
            // Shares one field with --own-params, so the later of the two decides.
            options.listing = ParameterListing::all;
        }
        else if (arg == "--own-params")
        {
            result = flag();
            options.listing = ParameterListing::ownOnly;
        }
        else if (arg == "--get")
        {
            result = takeValue();
            options.parametersToPrint.add (value.trim());
        }
        else if (arg == "--print-state")
        {
            result = flag();
            options.printState = true;
        }
        else if (arg == "--open-editor")
        {
            result = flag();
            options.openEditor = true;
        }
        else if (arg == "--load-state")
        {
            result = takeValue();
            options.loadStatePath = value;
        }
        else if (arg == "--save-state")
        {
            result = takeValue();
            options.saveStatePath = value;
        }
        else if (arg == "--set")
        {
            result = takeValue();

            if (result.wasOk())
                result = parseAssignment (value, options);
        }
        else if (arg == "--blocks")
        {
            // With the largest count and the largest block size the run is 10,000,000 * 65,536 =
            // 655,360,000,000 samples, far past a 32-bit int, so positions need 64-bit arithmetic
            // as in resolve().
            result = integer (0, 10000000, options.numBlocks);
        }
        else if (arg == "--startup-wait")
        {
            // Zero is a real choice and means no wait. Negative input is refused, which keeps the
            // default -1 free to mean "not given", the case where getStartupWaitSeconds() picks
            // 2.2 or 0.2 from the block count.
            result = number (0.0, 600.0, options.startupWaitSeconds);
        }
        else if (arg == "--offline")
        {
            result = flag();
            options.offline = true;
        }
        else if (arg == "--realtime")
        {
            result = flag();
            options.realtimePacing = true;
        }
        else if (arg == "--trace-transport")
        {
            result = flag();
            options.traceTransport = true;
        }
        else if (arg == "--bpm")
        {
            result = number (1.0, 999.0, options.transport.bpm);
        }
        else if (arg == "--time-sig")
        {
            result = takeValue();

            if (result.wasOk())
                result = parseTimeSignature (value, options.transport);
        }
        else if (arg == "--ppq")
        {
            // Negative starts are accepted at this point, because a --loop that forbids them may
            // still follow.
            result = number (-1.0e6, 1.0e9, options.transport.ppqStart);
        }
        else if (arg == "--stopped")
        {
            result = flag();
            options.transport.playing = false;
        }
        else if (arg == "--loop")
        {
            result = takeValue();

            if (result.wasOk())
                result = parseLoop (value, options.transport);
        }
        else if (arg == "--note-on")
        {
            result = event ("note-on");
        }
        else if (arg == "--note-off")
        {
            result = event ("note-off");
        }
        else if (arg == "--cc")
        {
            result = event ("cc");
        }
        else if (arg == "--events")
        {
            result = takeValue();

            // A relative path is resolved against the working directory and an absolute one is
            // used as it is. The file is read right away, so its events land between those of the
            // options before and after it.
            if (result.wasOk())
                result = parseEventsFile (juce::File::getCurrentWorkingDirectory().getChildFile (value), options);
        }
        else if (arg == "--write-midi")
        {
            result = takeValue();
            options.midiFilePath = value;
        }
        else
        {
            result = fail ("unknown option " + arg + " (see --help)");
        }

        // The single exit for errors from every branch above, so a new branch only has to assign
        // result.
        if (result.failed())
            return result;
    }

    // Comes before the path check so that --help works alone. A bad option anywhere in the
    // arguments still wins, since the loop has already returned its error.
    if (options.showHelp)
        return juce::Result::ok();

    if (options.pluginPath.isEmpty())
        return fail ("no plug-in path given (see --help)");

    // Checked after the loop because the two options may come in either order: "--ppq -2 --loop
    // 4:8" and the reverse are both refused.
    if (options.transport.looping && options.transport.ppqStart < 0.0)
        return fail ("--ppq must not be negative while looping");

    return juce::Result::ok();
}

juce::String getHostUsage()
{
    // A raw string, so spacing and line breaks are printed exactly as typed. The defaults and
    // option names in it are plain text, so a change to HostOptions, TransportSettings or the
    // option chain has to be repeated here by hand.
    return R"(Usage: lvqsx2_host [options] PLUGIN

Loads a VST3 bundle or a VST2 shared object, prints what it reports and, if
asked, plays it for a number of blocks while JUCE's message loop runs.
PLUGIN is the .vst3 bundle directory or the VST2 .so file.

Loading
  --format vst3|vst2        plug-in format (default: .vst3 means VST3, anything else VST2)
  --sample-rate HZ          sample rate (default 48000)
  --block-size N            samples per block (default 512)

Output (tab-separated fields, one record per line, first field the record type)
  plugin  KEY  VALUE                       identity: name, manufacturer, version, format,
                                           category, isInstrument, acceptsMidi, producesMidi,
                                           isMidiEffect, hasEditor, uniqueId, uniqueIdHex,
                                           vst2UniqueId, vst2UniqueIdHex, path
  buses   INPUT_BUSES  OUTPUT_BUSES
  bus     input|output  INDEX  NAME  CHANNELS  ENABLED
  programs  COUNT  CURRENT
  program INDEX  NAME                      as the host lists them (the framework's VST3 host
                                           lists none for a plug-in with one program)
  params  TOTAL  OWN
  param   INDEX  NAME  DEFAULT  VALUE  DEFAULT_TEXT  VALUE_TEXT  STEPS  DISCRETE  AUTOMATABLE  KIND  ID
  editor  WIDTH  HEIGHT
  state   BYTES  XML                       the plug-in's own state, decoded from the host chunk
  position  BLOCK  SAMPLE  PPQ  PLAYING  LOOPING  BAR_START_PPQ  TIME_IN_SAMPLES  BPM  TIME_SIG
                                           what the play-head showed at each block start
                                           (with --trace-transport)
  event   SAMPLE  KIND  CHANNEL  NUMBER  VALUE  RAW
  done    BLOCKS  EVENTS
  --json                    one JSON object per line instead, fields named as above
  --no-info                 leave out the plugin, bus and program records

  Values are normalised 0..1. VST2 cannot report defaults, so for VST2 the
  DEFAULT column holds the value read right after instantiation. KIND is own
  for the plug-in's parameters, bypass for a bypass parameter the wrapper adds,
  and midi-cc for the VST3 wrapper's MIDI controller stand-ins. ID is the
  host-side parameter ID (VST3 parameter ID, VST2 index).
  Event KIND is note-on, note-off, cc or other; CHANNEL is 1..16; NUMBER is
  the note or controller number; VALUE the velocity or controller value; for
  other events NUMBER and VALUE are the first two data bytes. SAMPLE counts
  from the start of the first block.

Inspecting
  --params                  list every parameter the host sees
  --own-params              list only the plug-in's own parameters
  --get PARAM               print one parameter; repeatable
  --print-state             print the plug-in's own state after playing
  --open-editor             create the editor, print its size, destroy it
                            (needs an X display, e.g. under xvfb-run)

Parameters and state, applied in this order before the start-up wait
  --load-state FILE         setStateInformation with the file's bytes
  --set PARAM=VALUE         set a parameter to a NORMALISED value 0..1; repeatable
  --save-state FILE         getStateInformation into FILE after playing
  PARAM is a parameter index, an exact display name, or id:ID.

Playing
  --blocks N                blocks to process (default 0)
  --startup-wait SECONDS    run the message loop this long after loading before
                            printing and playing (default 2.2 when --blocks is
                            given, else 0.2)
  --offline                 render offline (setNonRealtime (true))
  --realtime                pace the blocks at real time instead of as fast as possible
  --bpm BPM                 tempo (default 120)
  --time-sig N/D            time signature (default 4/4)
  --ppq POS                 transport position of the first block in quarter notes (default 0)
  --stopped                 start with the transport stopped (default playing)
  --loop START:END          loop on, from START to END in quarter notes; after a block
                            that crosses END the next one starts as far past START
                            (blocks are not split at the loop end)
  --note-on POS:CH:NOTE:VEL
  --note-off POS:CH:NOTE[:VEL]
  --cc POS:CH:CONTROLLER:VALUE
  --events FILE             events, one per line: POS note-on CH NOTE VEL, POS note-off CH NOTE [VEL],
                            POS cc CH CONTROLLER VALUE, POS play, POS stop; # starts a comment
                            play and stop apply from the block holding POS onwards
  --trace-transport         print a position record for every block
  --write-midi FILE         write the plug-in's MIDI output as a standard MIDI file
                            (format 1, one track, 960 ticks per quarter note, tempo from --bpm,
                            tick 0 at the start of the first block)
  POS is a sample position (1234), a block (b3) or a block and offset (b3+17).
  Channels are 1..16.

  --help                    print this text

Errors print one line starting with "error:" on stderr; the exit code is 2 for
a bad command line and 1 for anything that fails while hosting.
)";
}
