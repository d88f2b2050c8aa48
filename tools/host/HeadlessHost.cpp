/*
 * Finds a plug-in in a file, instantiates it through JUCE and wraps its parameters, state and
 * editor. load() has to succeed before the instance methods are used, since they dereference the
 * instance without testing it. It also records the starting parameter values, which
 * describeParameter() later reports as defaults for VST2. The two static state functions need no
 * instance: one vets a state before setState() passes it on, the other digs the XML out of a saved
 * chunk.
 */
#include "HeadlessHost.h"

#include "plugin/XmlDepthCheck.h"

#include <cstring>

namespace
{
/** JUCE's VST3 scanner asserts on bundles without a loadable factory; a
    bundle that fails this check is reported as no plug-in instead. The
    binary stays open in `library` so that loading it for real does not run
    its static initialisers a second time. */
bool looksLikeVst3Bundle (const juce::File& bundle, juce::DynamicLibrary& library)
{
    // The binary is expected to carry the bundle's name: Foo.vst3 is looked up as
    // Contents/<arch>-linux/Foo.so.
    const auto binaryName = bundle.getFileNameWithoutExtension() + ".so";

    for (const auto& archDir : bundle.getChildFile ("Contents").findChildFiles (juce::File::findDirectories, false, "*-linux"))
    {
        const auto binary = archDir.getChildFile (binaryName);

        // A binary that does not open, such as one for another architecture, is passed over. The
        // first one that opens decides the result, with or without the factory function.
        if (binary.existsAsFile() && library.open (binary.getFullPathName()))
            return library.getFunction ("GetPluginFactory") != nullptr;
    }

    return false;
}
} // namespace

HeadlessHost::HeadlessHost()
{
    // The format manager takes ownership of the formats added here.
    formatManager.addFormat (new juce::VST3PluginFormat());
    formatManager.addFormat (new juce::VSTPluginFormat());
}

HeadlessHost::~HeadlessHost() = default;

juce::Result HeadlessHost::load (const juce::File& file, PluginFormatChoice format, double sampleRate, int blockSize)
{
    if (! file.exists())
        return juce::Result::fail ("no such file or directory: " + file.getFullPathName());

    if (format == PluginFormatChoice::fromFileName)
        format = file.hasFileExtension ("vst3") ? PluginFormatChoice::vst3 : PluginFormatChoice::vst2;

    // This has to match the name JUCE's format object reports, which is "VST" for VST2. The second
    // name is used in messages.
    const juce::String formatName = format == PluginFormatChoice::vst3 ? "VST3" : "VST";
    const juce::String shownFormatName = format == PluginFormatChoice::vst3 ? "VST3" : "VST2";
    juce::AudioPluginFormat* pluginFormat = nullptr;

    for (auto* candidate : formatManager.getFormats())
        if (candidate->getName() == formatName)
            pluginFormat = candidate;

    jassert (pluginFormat != nullptr);

    juce::OwnedArray<juce::PluginDescription> found;
    // Declared at this level so that the binary stays open until load() returns, past the creation
    // of the instance below.
    juce::DynamicLibrary vst3Binary;

    if (pluginFormat->fileMightContainThisPluginType (file.getFullPathName())
        && (format == PluginFormatChoice::vst2 || looksLikeVst3Bundle (file, vst3Binary)))
        pluginFormat->findAllTypesForFile (found, file.getFullPathName());

    if (found.isEmpty())
        return juce::Result::fail ("not a " + shownFormatName + " plug-in: " + file.getFullPathName());

    // If the file holds several plug-ins, the first is the one used. isVst3() reads its answer
    // from this description.
    description = *found.getFirst();

    juce::String error;
    instance = formatManager.createPluginInstance (description, sampleRate, blockSize, error);

    if (instance == nullptr)
        return juce::Result::fail ("could not instantiate " + description.name + ": "
                                   + (error.isNotEmpty() ? error : juce::String ("unknown reason")));

    // VST2 has no way to ask for a parameter's default, so the values of a
    // fresh instance stand in for them.
    const auto& parameters = instance->getParameters();
    // Refilled in parameter order, so an index into these lists is a parameter index.
    initialValues.clear();
    initialTexts.clear();

    for (auto* parameter : parameters)
    {
        initialValues.push_back (parameter->getValue());
        initialTexts.add (parameter->getCurrentValueAsText());
    }

    return juce::Result::ok();
}

int HeadlessHost::getNumParameters() const
{
    return instance->getParameters().size();
}

juce::String HeadlessHost::getKindName (ParameterKind kind)
{
    switch (kind)
    {
        case ParameterKind::bypass:
            return "bypass";
        case ParameterKind::midiController:
            return "midi-cc";
        case ParameterKind::own:
        default:
            return "own";
    }
}

HeadlessHost::ParameterKind HeadlessHost::classify (juce::AudioProcessorParameter& parameter) const
{
    // Tested before the controller pattern, so the bypass parameter is reported as bypass whatever
    // its name.
    if (instance->getBypassParameter() == &parameter)
        return ParameterKind::bypass;

    // JUCE's VST3 wrapper stands in for MIDI controllers with hidden,
    // non-automatable parameters named "MIDI CC <channel>|<controller>".
    if (isVst3() && ! parameter.isAutomatable() && parameter.getName (64).startsWith ("MIDI CC ")
        && parameter.getName (64).containsChar ('|'))
        return ParameterKind::midiController;

    return ParameterKind::own;
}

HeadlessHost::ParameterInfo HeadlessHost::describeParameter (int index) const
{
    // The index must be below getNumParameters(); nothing here checks it. findParameter() returns
    // only indices from that range.
    auto& parameter = *instance->getParameters()[index];
    ParameterInfo info;
    info.index = index;
    info.name = parameter.getName (1024);
    info.value = parameter.getValue();
    info.valueText = parameter.getCurrentValueAsText();
    info.numSteps = parameter.getNumSteps();
    info.discrete = parameter.isDiscrete();
    info.automatable = parameter.isAutomatable();
    info.kind = classify (parameter);

    if (isVst3())
    {
        info.defaultValue = parameter.getDefaultValue();
        // Formats the default as text without changing the parameter's current value.
        info.defaultText = parameter.getText (info.defaultValue, 1024);
    }
    else
    {
        info.defaultValue = initialValues[(size_t) index];
        info.defaultText = initialTexts[index];
    }

    // The ID stays empty for a parameter that is not of the hosted type.
    if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter))
        info.id = hosted->getParameterID();

    return info;
}

juce::Result HeadlessHost::findParameter (const juce::String& spec, int& index) const
{
    const auto& parameters = instance->getParameters();

    // The forms are tried in a fixed order: digits, then "id:", then name. A parameter whose name
    // is "12" is therefore not found by that name, as the text is taken as an index. On failure
    // the caller's index is left as it was.
    if (spec.isNotEmpty() && spec.containsOnly ("0123456789"))
    {
        // Nine digits reach at most 999999999, which fits an int. Longer text becomes -1 and fails
        // the range check.
        const auto candidate = spec.length() <= 9 ? spec.getIntValue() : -1;

        if (! juce::isPositiveAndBelow (candidate, parameters.size()))
            return juce::Result::fail ("unknown parameter index " + spec + ": the plug-in has "
                                       + juce::String (parameters.size()) + " parameters");

        index = candidate;
        return juce::Result::ok();
    }

    if (spec.startsWith ("id:"))
    {
        const auto id = spec.substring (3);

        for (auto* parameter : parameters)
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
                if (hosted->getParameterID() == id)
                {
                    index = parameter->getParameterIndex();
                    return juce::Result::ok();
                }

        return juce::Result::fail ("unknown parameter ID: " + id);
    }

    juce::Array<int> matches;

    // Collects each exact, case-sensitive match instead of stopping at the first, so that a shared
    // name is reported with its indices rather than silently resolved to one of them.
    for (auto* parameter : parameters)
        if (parameter->getName (1024) == spec)
            matches.add (parameter->getParameterIndex());

    if (matches.isEmpty())
        return juce::Result::fail ("unknown parameter: " + spec);

    if (matches.size() > 1)
    {
        juce::StringArray indices;

        for (auto match : matches)
            indices.add (juce::String (match));

        return juce::Result::fail ("ambiguous parameter name '" + spec + "' (indices "
                                   + indices.joinIntoString (", ") + "): use an index");
    }

    index = matches.getFirst();
    return juce::Result::ok();
}

void HeadlessHost::setParameter (int index, float normalisedValue)
{
    instance->getParameters()[index]->setValue (normalisedValue);
}

juce::MemoryBlock HeadlessHost::getState() const
{
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    return state;
}

juce::Result HeadlessHost::setState (const juce::MemoryBlock& state)
{
    if (auto result = checkStateForHost (state); result.failed())
        return result;

    instance->setStateInformation (state.getData(), (int) state.getSize());
    return juce::Result::ok();
}

juce::Result HeadlessHost::checkStateForHost (const juce::MemoryBlock& state)
{
    // A state that is not recognised as the framework's binary XML passes with ok(), because a
    // plug-in may use a format of its own. Failure is kept for recognised states that break one of
    // the two limits.
    const auto* bytes = static_cast<const char*> (state.getData());
    const auto size = state.getSize();

    // The framework's binary XML: "VC2!", the text's length, the text.
    if (size < 8 || std::memcmp (bytes, "VC2!", 4) != 0)
        return juce::Result::ok();

    const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);

    // The size is at least 8 here, so the subtraction cannot wrap. A state of 100 bytes can
    // declare up to 92 bytes of text.
    if (length == 0 || length > size - 8)
        return juce::Result::ok();

    const auto text = juce::String::fromUTF8 (bytes + 8, (int) length);

    // This works on the raw text and has to come before parseXML, whose recursion it limits.
    if (! XmlDepthCheck::nestsWithin (text))
        return juce::Result::fail ("state XML nests deeper than " + juce::String (XmlDepthCheck::maxDepth) + " levels");

    const auto xml = juce::parseXML (text);

    if (xml == nullptr || ! xml->hasTagName ("VST3PluginState"))
        return juce::Result::ok();

    for (const auto* name : { "IComponent", "IEditController" })
    {
        const auto* block = xml->getChildByName (name);

        if (block == nullptr)
            continue;

        const auto encoded = block->getAllSubText();
        const auto dot = encoded.indexOfChar ('.');

        // Without a dot there is no size prefix to check.
        if (dot < 0)
            continue;

        // Six bits per character after the dot, as the framework decodes.
        const auto prefix = encoded.substring (0, dot);
        // Forty characters give 40 * 6 / 8 + 1 = 31, so a prefix of 31 passes and 32 fails. The
        // extra one allows for the division rounding down.
        const auto capacity = (juce::int64) (encoded.length() - dot - 1) * 6 / 8 + 1;

        // Eighteen digits always fit a signed 64-bit integer, so the conversion at the end cannot
        // overflow. The digits-only test also turns away a minus sign.
        if (prefix.isEmpty() || prefix.length() > 18 || ! prefix.containsOnly ("0123456789")
            || prefix.getLargeIntValue() > capacity)
            return juce::Result::fail ("bad base64 size prefix '" + prefix.substring (0, 24) + "' in the state's " + name
                                       + ": it must be a byte count its " + juce::String (encoded.length() - dot - 1)
                                       + " characters can hold");
    }

    return juce::Result::ok();
}

std::unique_ptr<juce::XmlElement> HeadlessHost::extractPluginStateXml (const juce::MemoryBlock& chunk)
{
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize()))
    {
        // Any other root tag is taken as the plug-in's own state and returned as it is.
        if (! xml->hasTagName ("VST3PluginState"))
            return xml;

        if (auto* component = xml->getChildByName ("IComponent"))
        {
            juce::MemoryBlock componentState;

            // The decoded component state goes through the same search again, so it may itself
            // carry bytes in front of its XML.
            if (componentState.fromBase64Encoding (component->getAllSubText()))
                return extractPluginStateXml (componentState);
        }

        // A wrapper without a decodable component ends the search; the byte scan below is for
        // chunks that do not start with binary XML.
        return {};
    }

    // A VST2 bank wraps the plug-in's chunk after its own header; JUCE's
    // binary XML starts with the bytes "VC2!".
    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto size = (int) chunk.getSize();

    // Offset 0 was already tried above. The bound keeps the eight header bytes inside the chunk,
    // and a chance match that does not parse lets the scan go on.
    for (int offset = 1; offset + 8 <= size; ++offset)
        if (bytes[offset] == 'V' && bytes[offset + 1] == 'C' && bytes[offset + 2] == '2' && bytes[offset + 3] == '!')
            if (auto xml = juce::AudioProcessor::getXmlFromBinary (bytes + offset, size - offset))
                return xml;

    return {};
}

juce::Result HeadlessHost::measureEditor (int& width, int& height)
{
    if (! instance->hasEditor())
        return juce::Result::fail ("the plug-in has no editor");

    // The caller of createEditorIfNeeded() owns the editor, hence the unique_ptr.
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());

    if (editor == nullptr)
        return juce::Result::fail ("the plug-in did not create an editor");

    // The hosted view learns its size once it is attached to a window.
    editor->addToDesktop (0);
    editor->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    // Read after the half second of message handling, when resizes requested during attachment
    // have had time to arrive. On failure the caller's values stay untouched.
    width = editor->getWidth();
    height = editor->getHeight();

    editor->setVisible (false);
    editor->removeFromDesktop();
    // The editor is destroyed before the loop runs once more, which gives messages posted during
    // its closing a chance to be handled while the instance still exists.
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    return juce::Result::ok();
}
