// Makes a culture current for the lifetime of the scope and puts the previous one back afterwards, so
// a test or a conversion that needs other separators cannot leak them into later code.
#pragma once

#include "base/Culture.h"

namespace Base {

class CultureScope {
public:
    explicit CultureScope(const Culture& culture);
    ~CultureScope();

    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    Culture _previous;
};

}  // namespace Base
