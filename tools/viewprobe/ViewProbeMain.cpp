#include "Vst2DragProbe.h"

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <dlfcn.h>
#include <cstdlib>
#include <cstring>
#include <iostream>

// Usage: lvqsx2_view_probe <bundle.vst3> [WIDTHxHEIGHT ...]
//        lvqsx2_view_probe --vst2-drag <plugin.so> <steps>   (see Vst2DragProbe.h)
//
// Creates the plug-in's edit controller and its view the way a host does and,
// before attaching the view to any window, prints
//   canresize <0|1>          the view's answer at once
// then waits (up to 30 s) for the editor to be set up and prints, for each
// proposed size,
//   constraint <w> <h> <w'> <h'>   the size checkSizeConstraint makes of it.
// Exit 0 on success, 1 when the plug-in could not be loaded or asked.

using namespace Steinberg;

namespace
{
int fail (const std::string& message)
{
    std::cout.flush();
    std::cerr << "error: " << message << std::endl;
    return 1;
}

juce::File findModule (const juce::File& bundle)
{
    if (bundle.existsAsFile())
        return bundle;

    for (const auto& entry : juce::RangedDirectoryIterator (bundle.getChildFile ("Contents"), true, "*.so"))
        return entry.getFile();

    return {};
}

/** The class IDs of the component and the controller among the factory's classes. */
bool findClasses (IPluginFactory& factory, TUID component, TUID controller)
{
    auto found = 0;

    for (int32 i = 0; i < factory.countClasses(); ++i)
    {
        PClassInfo info;

        if (factory.getClassInfo (i, &info) != kResultOk)
            continue;

        if (std::strcmp (info.category, "Audio Module Class") == 0)
            std::memcpy (component, info.cid, sizeof (TUID)), found |= 1;
        else if (std::strcmp (info.category, kVstComponentControllerClass) == 0)
            std::memcpy (controller, info.cid, sizeof (TUID)), found |= 2;
    }

    return found == 3;
}

template <class Interface>
Interface* create (IPluginFactory& factory, const TUID cid)
{
    void* object = nullptr;

    if (factory.createInstance (cid, Interface::iid, &object) != kResultOk)
        return nullptr;

    return static_cast<Interface*> (object);
}

ViewRect proposal (const juce::String& text)
{
    const auto w = text.upToFirstOccurrenceOf ("x", false, true).getIntValue();
    const auto h = text.fromFirstOccurrenceOf ("x", false, true).getIntValue();
    return { 0, 0, w, h };
}

int probe (const juce::File& module, const juce::StringArray& sizes)
{
    auto* library = dlopen (module.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
        return fail ("cannot load " + module.getFullPathName().toStdString());

    using EntryProc = bool (*) (void*);
    using FactoryProc = IPluginFactory* (*)();

    if (auto entry = reinterpret_cast<EntryProc> (dlsym (library, "ModuleEntry")); entry == nullptr || ! entry (library))
        return fail ("ModuleEntry failed");

    auto getFactory = reinterpret_cast<FactoryProc> (dlsym (library, "GetPluginFactory"));
    auto* factory = getFactory != nullptr ? getFactory() : nullptr;

    if (factory == nullptr)
        return fail ("no plug-in factory");

    TUID componentId {}, controllerId {};

    if (! findClasses (*factory, componentId, controllerId))
        return fail ("the factory lists no component and controller");

    auto* component = create<Vst::IComponent> (*factory, componentId);
    auto* controller = create<Vst::IEditController> (*factory, controllerId);

    if (component == nullptr || controller == nullptr
        || component->initialize (nullptr) != kResultOk || controller->initialize (nullptr) != kResultOk)
        return fail ("cannot create the component and controller");

    // The controller finds the processor through the connection, as in a host.
    FUnknownPtr<Vst::IConnectionPoint> componentPoint (component), controllerPoint (controller);

    if (componentPoint == nullptr || controllerPoint == nullptr)
        return fail ("no connection points");

    componentPoint->connect (controllerPoint);
    controllerPoint->connect (componentPoint);

    auto* view = controller->createView (Vst::ViewType::kEditor);

    if (view == nullptr)
        return fail ("the controller made no view");

    // Asked at once, as a host asks right after creating the view.
    std::cout << "canresize\t" << (view->canResize() == kResultTrue ? 1 : 0) << std::endl;

    // The editor sets its limits just after it opens; wait for a tiny size
    // to be refused, then ask for each proposal.
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    auto settled = false;

    while (! settled && juce::Time::getMillisecondCounter() < deadline)
    {
        ViewRect tiny { 0, 0, 10, 10 };
        settled = view->checkSizeConstraint (&tiny) == kResultTrue && tiny.getWidth() > 10;

        if (! settled)
            juce::Thread::sleep (10);
    }

    for (const auto& size : sizes)
    {
        auto rect = proposal (size);
        const auto asked = rect;

        if (view->checkSizeConstraint (&rect) != kResultTrue)
            return fail ("checkSizeConstraint refused " + size.toStdString());

        std::cout << "constraint\t" << asked.getWidth() << "\t" << asked.getHeight()
                  << "\t" << rect.getWidth() << "\t" << rect.getHeight() << std::endl;
    }

    view->release();
    controllerPoint->disconnect (componentPoint);
    componentPoint->disconnect (controllerPoint);
    controller->terminate();
    component->terminate();
    controller->release();
    component->release();
    factory->release();

    if (auto exitProc = reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")))
        exitProc();

    // The module stays loaded: its threads may still be winding down.
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
        return fail ("usage: lvqsx2_view_probe <bundle.vst3> [WIDTHxHEIGHT ...] | --vst2-drag <plugin.so> <steps>");

    if (std::strcmp (argv[1], "--vst2-drag") == 0)
        return argc == 4 ? runVst2DragProbe (argv[2], std::atoi (argv[3])) : fail ("--vst2-drag needs a plug-in and a number of steps");

    const auto module = findModule (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (module == juce::File())
        return fail ("no plug-in module in " + std::string (argv[1]));

    juce::StringArray sizes;

    for (int i = 2; i < argc; ++i)
        sizes.add (argv[i]);

    return probe (module, sizes);
}
