#include "helper/ui/HelperUIRegistration.h"

namespace Bramble::Helper::UI {

void RegisterHelperUIComponents() {
    // Each widget registers here under its class name, with the methods scene files may wire.
}

}  // namespace Bramble::Helper::UI
