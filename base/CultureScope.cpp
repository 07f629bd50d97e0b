/*
 * Saves the current culture as a copy and restores it on destruction.
 */
#include "base/CultureScope.h"

namespace Base {

CultureScope::CultureScope(const Culture& culture) : _previous(Culture::Current()) {
    Culture::SetCurrent(culture);
}

CultureScope::~CultureScope() {
    Culture::SetCurrent(_previous);
}

}  // namespace Base
