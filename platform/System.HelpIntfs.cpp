// The help system slot: empty until a program installs one.
#include "System.HelpIntfs.h"

namespace vcl {

namespace {
std::shared_ptr<IHelpSystem>& Installed() {
    static std::shared_ptr<IHelpSystem> Help;
    return Help;
}
}

std::shared_ptr<IHelpSystem> SetHelpSystem(std::shared_ptr<IHelpSystem> HelpSystem) {
    std::shared_ptr<IHelpSystem> Previous = std::move(Installed());
    Installed() = std::move(HelpSystem);
    return Previous;
}

IHelpSystem* GetHelpSystem() { return Installed().get(); }

} // namespace vcl
