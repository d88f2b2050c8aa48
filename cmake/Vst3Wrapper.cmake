# JUCE 7.0.5's VST3 wrapper finds its own private block at the end of a state
# chunk by a 64-bit size stored just before the block's marker, and subtracts
# that size from the chunk's size without checking it. A crafted chunk whose
# size field exceeds the chunk makes the wrapper read before the host's buffer
# and hand the plug-in a wrapped-around size: a host crash from a project or a
# shared preset. We compile a copy of the wrapper in which a block that does
# not fit inside the chunk counts as no block at all, so the whole chunk goes
# to the plug-in, which checks its own framing.
# Uses lvqsx2_replace_checked from Vst2Interface.cmake.
function(lvqsx2_patch_vst3_wrapper destination)
    set(client "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
    file(READ "${client}/VST3/juce_VST3_Wrapper.cpp" wrapper)

    set(unchecked [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);
                size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                if (privateDataSize > 0)
                    setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                size -= sizeof (uint64);
]=])
    set(checked [=[
                privateDataSize = ByteOrder::swapIfBigEndian (privateDataSize);

                // LV-QSX2: the block, its two size fields and the marker must
                // fit inside the chunk; a size that does not is no block.
                const auto framing = (uint64) jucePrivDataIdentifierSize + 2 * sizeof (uint64);

                if (size >= framing && privateDataSize <= size - framing)
                {
                    size -= privateDataSize + jucePrivDataIdentifierSize + sizeof (uint64);

                    if (privateDataSize > 0)
                        setJucePrivateStateInformation (buffer + size, static_cast<int> (privateDataSize));

                    size -= sizeof (uint64);
                }
]=])

    lvqsx2_replace_checked(wrapper "${unchecked}" "${checked}"
        "juce_VST3_Wrapper.cpp no longer reads the private state block as expected; check the VST3 wrapper fix")

    # The private block is read by the framework's value tree reader, which
    # recurses once per nesting level of the block and reserves room for as
    # many children as the block claims before reading any: 200,000 levels
    # overflow the host's stack, a claim of 10^9 children exhausts its memory
    # and one of 2^31-1 overflows a signed size. The wrapper itself only ever
    # writes one node with one property, so a block is read only when a walk
    # over its bytes, without recursion into the reader, finds it well formed,
    # at most 16 levels deep, with no count larger than the bytes left to hold
    # it and at most 1024 entries in all. Any other block is ignored, as a
    # block without the property is; the plug-in's own state still loads.
    set(unbounded_private_read [=[
                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
]=])
    set(bounded_private_read [=[
                // LV-QSX2: the block is read only when it is well formed and small.
                struct PrivateBlockWalk
                {
                    PrivateBlockWalk (const void* block, size_t numBytes) : in (block, numBytes, false) {}

                    enum { maxDepth = 16, maxEntries = 1024 };

                    MemoryInputStream in;
                    int entries = 0;

                    bool readCount (int& result)
                    {
                        result = 0;

                        if (in.getNumBytesRemaining() < 1)
                            return false;

                        const auto sizeByte = (uint8) in.readByte();
                        const auto numBytes = (int) (sizeByte & 0x7f);

                        if (sizeByte == 0)
                            return true;

                        if (numBytes > 4 || in.getNumBytesRemaining() < numBytes)
                            return false;

                        char bytes[4] = {};
                        in.read (bytes, numBytes);
                        const auto magnitude = ByteOrder::littleEndianInt (bytes);

                        if (magnitude > (uint32) std::numeric_limits<int>::max())
                            return false;

                        result = (sizeByte >> 7) != 0 ? -(int) magnitude : (int) magnitude;
                        return true;
                    }

                    bool readEntryCount (int& result)
                    {
                        if (! readCount (result) || result < 0 || result > in.getNumBytesRemaining())
                            return false;

                        entries += result;
                        return entries <= maxEntries;
                    }

                    bool skip (int64 numBytes)
                    {
                        if (numBytes < 0 || in.getNumBytesRemaining() < numBytes)
                            return false;

                        in.skipNextBytes (numBytes);
                        return true;
                    }

                    bool skipName()
                    {
                        const auto* start = static_cast<const char*> (in.getData()) + in.getPosition();
                        const auto* end = static_cast<const char*> (std::memchr (start, 0, (size_t) in.getNumBytesRemaining()));
                        return end != nullptr && end != start && skip (end - start + 1);
                    }

                    bool value (int depth)
                    {
                        int numBytes = 0;

                        if (depth > maxDepth || ! readCount (numBytes) || numBytes < 0 || numBytes > in.getNumBytesRemaining())
                            return false;

                        if (numBytes == 0)
                            return true;

                        switch (in.readByte())
                        {
                            case 1:  return skip (4);
                            case 2:
                            case 3:  return true;
                            case 4:
                            case 6:  return skip (8);
                            case 7:
                            {
                                int numElements = 0;

                                if (! readEntryCount (numElements))
                                    return false;

                                for (int i = 0; i < numElements; ++i)
                                    if (! value (depth + 1))
                                        return false;

                                return true;
                            }
                            default: return skip (numBytes - 1);
                        }
                    }

                    bool tree (int depth)
                    {
                        int numProperties = 0, numChildren = 0;

                        if (depth > maxDepth || ! skipName() || ! readEntryCount (numProperties))
                            return false;

                        for (int i = 0; i < numProperties; ++i)
                            if (! skipName() || ! value (depth + 1))
                                return false;

                        if (! readEntryCount (numChildren))
                            return false;

                        for (int i = 0; i < numChildren; ++i)
                            if (! tree (depth + 1))
                                return false;

                        return true;
                    }
                };

                PrivateBlockWalk walk (data, static_cast<size_t> (sizeInBytes));

                if (! walk.tree (1))
                    return;

                auto privateData = ValueTree::readFromData (data, static_cast<size_t> (sizeInBytes));
]=])

    lvqsx2_replace_checked(wrapper "${unbounded_private_read}" "${bounded_private_read}"
        "juce_VST3_Wrapper.cpp no longer reads the private block with ValueTree::readFromData; check the VST3 private block fix")

    # Hosts ask whether the view can be resized as soon as they have created
    # it, before it is attached; the wrapper answered from the editor, which
    # makes itself resizable only just after it opens, so such hosts gave the
    # editor a window of fixed size. The copy answers from the same knowledge
    # the editor sets itself up from, whether or not the editor exists yet.
    # The size limits and aspect ratio then still come from the editor's
    # constrainer, as the host checks each size it proposes.
    set(resize_from_editor [=[
        tresult PLUGIN_API canResize() override
        {
            if (component != nullptr)
                if (auto* editor = component->pluginEditor.get())
                    if (editor->isResizable())
                        return kResultTrue;

            return kResultFalse;
        }
]=])
    set(resize_from_plugin [=[
        tresult PLUGIN_API canResize() override
        {
            // LV-QSX2: the editor's own flag is set only once it has opened.
            return lvqsx2HostMayResizeEditor() ? kResultTrue : kResultFalse;
        }
]=])
    lvqsx2_replace_checked(wrapper "${resize_from_editor}" "${resize_from_plugin}"
        "juce_VST3_Wrapper.cpp no longer answers canResize from the editor; check the VST3 resize fix")
    lvqsx2_replace_checked(wrapper
        "#include <juce_audio_processors/utilities/juce_FlagCache.h>\n"
        "#include <juce_audio_processors/utilities/juce_FlagCache.h>\n#include <plugin/EditorHostResize.h>\n"
        "juce_VST3_Wrapper.cpp no longer includes the flag cache; check the VST3 resize fix")

    # After every block the wrapper asks which parameters the plug-in changed.
    # The framework's cache answers by exchanging each word of its flags and
    # testing each parameter's flag in turn: with our thousand parameters that
    # is more work per block than an idle sequencer does. The copy's cache
    # keeps one flag bit per parameter, passes over a word with no flag set
    # without writing it, and visits only the flags that are set, in the same
    # order as before.
    set(framework_cache_declaration [=[
    CachedParamValues cachedParamValues;
]=])
    set(sparse_cache_declaration [=[
    // LV-QSX2: a cache whose scan costs next to nothing when nothing changed.
    class ChangedParamValues
    {
    public:
        ChangedParamValues() = default;

        explicit ChangedParamValues (std::vector<Vst::ParamID> ids)
            : paramIds (std::move (ids)), values (paramIds.size()), flags ((paramIds.size() + 31) / 32)
        {
            for (auto& value : values)
                value.store (0.0f, std::memory_order_relaxed);

            for (auto& word : flags)
                word.store (0, std::memory_order_relaxed);
        }

        Vst::ParamID getParamID (Steinberg::int32 index) const noexcept { return paramIds[(size_t) index]; }

        void set (Steinberg::int32 index, float value)
        {
            const auto i = (size_t) index;
            values[i].store (value, std::memory_order_relaxed);
            flags[i / 32].fetch_or ((uint32) 1 << (i % 32), std::memory_order_acq_rel);
        }

        template <typename Callback>
        void ifSet (Callback&& callback)
        {
            for (size_t w = 0; w < flags.size(); ++w)
            {
                if (flags[w].load (std::memory_order_relaxed) == 0)
                    continue;

                for (auto bits = flags[w].exchange (0, std::memory_order_acq_rel); bits != 0; bits &= bits - 1)
                {
                    const auto index = w * 32 + (size_t) countNumberOfBits ((bits & (~bits + 1)) - 1);
                    callback ((Steinberg::int32) index, values[index].load (std::memory_order_relaxed));
                }
            }
        }

    private:
        std::vector<Vst::ParamID> paramIds;
        std::vector<std::atomic<float>> values;
        std::vector<std::atomic<uint32>> flags;
    };

    ChangedParamValues cachedParamValues;
]=])
    lvqsx2_replace_checked(wrapper "${framework_cache_declaration}" "${sparse_cache_declaration}"
        "juce_VST3_Wrapper.cpp no longer declares its CachedParamValues; check the VST3 parameter cache fix")
    lvqsx2_replace_checked(wrapper
        "cachedParamValues = CachedParamValues { { vstParamIDs.begin(), vstParamIDs.end() } };"
        "cachedParamValues = ChangedParamValues { { vstParamIDs.begin(), vstParamIDs.end() } };"
        "juce_VST3_Wrapper.cpp no longer builds its CachedParamValues from the parameter IDs; check the VST3 parameter cache fix")

    # The copy lives outside the module, so its includes relative to the
    # module folder name the module instead.
    string(REPLACE "#include \"../utility/" "#include <juce_audio_plugin_client/utility/" wrapper "${wrapper}")
    string(REGEX REPLACE "(#include <juce_audio_plugin_client/utility/[A-Za-z_]+\\.h)\"" "\\1>" wrapper "${wrapper}")

    set(out "${destination}/VST3")
    file(MAKE_DIRECTORY "${out}")
    file(WRITE "${out}/juce_VST3_Wrapper.cpp.new" "${wrapper}")
    file(COPY_FILE "${out}/juce_VST3_Wrapper.cpp.new" "${out}/juce_VST3_Wrapper.cpp" ONLY_IF_DIFFERENT)
    file(REMOVE "${out}/juce_VST3_Wrapper.cpp.new")

    file(WRITE "${destination}/juce_audio_plugin_client_VST3.cpp.new" "#include \"VST3/juce_VST3_Wrapper.cpp\"\n")
    file(COPY_FILE "${destination}/juce_audio_plugin_client_VST3.cpp.new" "${destination}/juce_audio_plugin_client_VST3.cpp" ONLY_IF_DIFFERENT)
    file(REMOVE "${destination}/juce_audio_plugin_client_VST3.cpp.new")

    # The VST3 target takes the wrapper from the format's interface library.
    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FIND sources "${client}/juce_audio_plugin_client_VST3.cpp" original)
    if(original EQUAL -1)
        message(FATAL_ERROR "the VST3 wrapper library no longer lists juce_audio_plugin_client_VST3.cpp; check the VST3 wrapper fix")
    endif()
    list(REMOVE_AT sources ${original})
    list(INSERT sources ${original} "${destination}/juce_audio_plugin_client_VST3.cpp")
    set_target_properties(juce_audio_plugin_client_VST3 PROPERTIES INTERFACE_SOURCES "${sources}")
endfunction()
