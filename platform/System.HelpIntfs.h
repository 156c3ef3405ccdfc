// The platform's System.HelpIntfs unit: a pluggable help system. None is installed
// by default, so help requests answer false.
#pragma once

#include <memory>

#include "System.h"

namespace vcl {

// The help command that shows the topic of a context number (Hook's Command).
constexpr int HELP_CONTEXT = 1;

class IHelpSystem {
public:
    virtual ~IHelpSystem() = default;
    virtual bool ShowContextHelp(int ContextID, const String& HelpFileName) = 0;
    virtual bool ShowHelp(const String& HelpKeyword, const String& HelpFileName) = 0;
    virtual bool ShowTableOfContents(const String& HelpFileName) = 0;
    virtual bool Hook(intptr_t Handle, const String& HelpFile, int Command, intptr_t Data) { return false; }
};

// Installs (or, with nullptr, removes) the help system; answers the previous one.
std::shared_ptr<IHelpSystem> SetHelpSystem(std::shared_ptr<IHelpSystem> HelpSystem);
// The installed help system, or null.
IHelpSystem* GetHelpSystem();

} // namespace vcl
